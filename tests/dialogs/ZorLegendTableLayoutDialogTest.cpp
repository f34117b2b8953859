// The legend table layout as a dialog of its own, and its page as its style sheet builds it:
// editors, no-overload checks and a lock button per option, bound to the component.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZorClassDictionary.h"
#include "ZorCommand.h"
#include "ZorDbsAlignFlyoutWithNoOverload.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbsDoubleEditorWithNoOverload.h"
#include "ZorDbsLegendTableLayoutVID.h"
#include "ZorDbsLockButtonVID.h"
#include "ZorDrwLegendTableLayoutVID.h"
#include "ZorMsgCatalog.h"
#include "ZorPavLegendTableLayoutVID.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"
#include "ZorVidCtlButton.h"
#include "ZorVidCtlCheckButton.h"
#include "ZorVidCtlLabel.h"
#include "ZorVidCtlLineEditor.h"
#include "ZorVidFraDialog.h"

namespace {

// Exercises the legend table layout settings in two forms: the panel inside a dialog made by a
// factory call, and the page whose template creates its widgets. A test writes a value by one
// route, such as a property set by name, a setter or a widget, and reads it back by another, such
// as the stored number, a second page or a lock button. The settings repositories are the state
// these routes share. The page fixture adds a typed widget lookup to the dialog fixture. The
// option names are also stems: "TitleHeight" gives the widget names "TitleHeightLabel",
// "TitleHeightEditor" and "TitleHeightLock".
const char* const kOptions[] = {
    "TitleHeight",           "TitleAlignment",  "ImageWidth",          "ImageHeight",
    "ImageAlignment",        "LegendWidth",     "LegendAlignment",     "CountPerViewWidth",
    "CountPerViewAlignment", "TotalCountWidth", "TotalCountAlignment", "HeadersHeight",
    "ReportedItemsHeight"};

void RegisterModuleOnce() {
  // A function-local static is initialised once per process, so later calls from other tests do
  // not register the module again.
  static const bool registered =
      ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo()) > 0;
  (void)registered;
}

class ZorLegendDialog : public ZorSettingsTest {
 protected:
  // The module has to be registered before a test asks for its classes. The last call empties the
  // queue of delayed destructions, so controls queued earlier do not go in the middle of this
  // test.
  void SetUp() override {
    RegisterModuleOnce();
    ZorSettingsTest::SetUp();
    ZorVidCtl::ProcessDelayedDestructions();
  }
  // The reverse order of SetUp: waiting controls are destroyed while the base fixture's part is
  // still up.
  void TearDown() override {
    ZorVidCtl::ProcessDelayedDestructions();
    ZorSettingsTest::TearDown();
  }

  // ZorAdopt takes over the reference that the factory hands out, so the dialog ends with the
  // returned variable unless something else holds it.
  static ZorVidFraDialog_var Create(const char* iRepository, ZorCommand* ipParent = nullptr) {
    return ZorAdopt(
        ZorDbsLegendTableLayoutVID::CreateLegendTableLayoutDialog(ipParent, iRepository));
  }
  // A failed read marks the test as failed but still returns the value as constructed.
  // GoogleTest's ASSERT macros need a function returning void, hence EXPECT here and in the
  // helpers below.
  static ZorSYPValue Get(ZorBaseUnknown* ipObject, const char* iProperty) {
    ZorSYPValue value;
    EXPECT_EQ(S_OK, ZorSYPIntrospection::GetProperty(ipObject, iProperty, value)) << iProperty;
    return value;
  }
  static double Stored(const char* iRepository, const char* iKey) {
    // Start value that no length in these tests uses; it is what a read that writes nothing would
    // return.
    double value = -1;
    EXPECT_EQ(1, ZorSysSettingRepository::GetRepository(iRepository)->ReadAttr(iKey, &value));
    return value;
  }
};

TEST_F(ZorLegendDialog, IsAModalCompactDialogWithOneClosingDefaultButton) {
  // The dialog holds its parent command weakly, so the test keeps the command in a variable of its
  // own; a temporary would leave GetParentCommand returning null.
  ZorCommand_var command = ZorAdopt(new ZorCommand(nullptr, "LegendCommand"));
  ZorVidFraDialog_var dialog = Create("DraftingOptions", command);
  ASSERT_NE(nullptr, dialog.Get());
  EXPECT_EQ("LegendTableLayoutDialog", dialog->GetName().Std());
  EXPECT_EQ(command.Get(), dialog->GetParentCommand());
  // With the window's close button off and no escape button, the standard button 32, which is also
  // the default, is what remains for the user to close with.
  EXPECT_EQ(0, dialog->GetCloseButtonFlag());
  EXPECT_EQ(32, dialog->GetStandardButtons());
  EXPECT_EQ(32, dialog->GetDefaultButton());
  EXPECT_EQ(0, dialog->GetEscapeButton());
  EXPECT_EQ(1, dialog->GetCompact());
  EXPECT_EQ(0, dialog->GetResizable());
  EXPECT_EQ(1, dialog->GetModal());
  EXPECT_EQ("Legend Table Layout", dialog->GetTitle().Std());
  EXPECT_EQ(0, dialog->GetVisible());  // showing it is the caller's

  ZorVidCtl* panel = dialog->GetApplicativeWidget();
  ASSERT_NE(nullptr, panel);
  EXPECT_TRUE(panel->IsA("ZorDbsLegendTableLayoutVID"));
  EXPECT_EQ("LegendTableLayoutPanel", panel->GetName().Std());
  EXPECT_EQ(1, dialog->GetChildCount());
  EXPECT_TRUE(checks.Texts().empty());
}

// The value is set before the close and read after it: closing raises the reject event, yet the
// edit stays stored.
TEST_F(ZorLegendDialog, CloseHidesItAndUndoesNothing) {
  ZorVidFraDialog_var dialog = Create("DraftingOptions");
  std::vector<int> rejected;
  dialog->AddHandler(
      ZorVidFraDialog::RejectButtonClicked(),
      ZorSYPEventHandler([&](ZorBaseUnknown*, ZorSYPEventArgs* ipArgs) {
        rejected.push_back(
            static_cast<ZorVidFraDialogButtonClickedEventArgs*>(ipArgs)->GetButton());
      }));
  dialog->Show();
  ASSERT_EQ(std::vector<ZorVidFraDialog*>{dialog.Get()}, ZorVidFraDialog::VisibleDialogs());
  ASSERT_EQ(S_OK, ZorSYPIntrospection::SetProperty(dialog->GetApplicativeWidget(), "TitleHeight",
                                                   ZorUnicodeString("8")));
  // The default button is 32, so this press hides the dialog and raises the reject event once with
  // that code.
  EXPECT_EQ(S_OK, dialog->PressDefaultButton());
  EXPECT_EQ(0, dialog->GetVisible());
  EXPECT_EQ(std::vector<int>{32}, rejected);
  // The text counts thousandths of the stored unit: "8" is stored as 0.008.
  EXPECT_DOUBLE_EQ(0.008, Stored("DraftingOptions", "DrwLegendTableTitleHeight"));
  EXPECT_TRUE(checks.Texts().empty());
}

// Two separate objects work on the drafting options. Each write is read through the other object
// with no refresh call between them, in both directions and for a length, an alignment and a
// no-overload flag.
TEST_F(ZorLegendDialog, EditsTheSameValuesAsTheDraftingPage) {
  ZorVidFraDialog_var dialog = Create("DraftingOptions");
  ZorVidCtl* panel = dialog->GetApplicativeWidget();
  ZorVar<ZorDrwLegendTableLayoutVID> page = ZorAdopt(new ZorDrwLegendTableLayoutVID);

  ASSERT_EQ(S_OK, ZorSYPIntrospection::SetProperty(panel, "LegendWidth", ZorUnicodeString("12")));
  EXPECT_EQ("12", page->GetLegendWidth().Std());
  page->SetTitleAlignment(3);
  EXPECT_EQ(3, Get(panel, "TitleAlignment").ToInt());
  page->SetImageHeightNoOverload(1);
  EXPECT_EQ(1, Get(panel, "ImageHeightNoOverload").ToInt());
  EXPECT_TRUE(checks.Texts().empty());
}

// Both repositories hold a key of the same name, so the repository passed to the factory decides
// which one is written. Text "4" becomes 0.004 in the tools options, and the drafting value must
// differ from it.
TEST_F(ZorLegendDialog, EditsTheRepositoryItIsGiven) {
  ZorVidFraDialog_var dialog = Create("ZorPavToolsOptions");
  ASSERT_EQ(S_OK, ZorSYPIntrospection::SetProperty(dialog->GetApplicativeWidget(), "HeadersHeight",
                                                   ZorUnicodeString("4")));
  EXPECT_DOUBLE_EQ(0.004, Stored("ZorPavToolsOptions", "DrwLegendTableHeadersHeight"));
  EXPECT_NE(0.004, Stored("DraftingOptions", "DrwLegendTableHeadersHeight"));
}

// ---------------------------------------------------------------------------------------------
// The page of its style sheet

class ZorLegendPage : public ZorLegendDialog {
 protected:
  template <class T>
  T* Named(ZorVidCtl* ipPage, const std::string& iName) {
    // A missing widget gives null, and so does the cast of a widget of another type, so both fail
    // the same expectation. The failure does not stop the test, so callers assert on the result
    // before using it.
    ZorVidCtl* found = ipPage->RetrieveSypNamedObject(iName);
    T* typed = dynamic_cast<T*>(found);
    EXPECT_NE(nullptr, typed) << iName;
    return typed;
  }
};

TEST_F(ZorLegendPage, EveryOptionHasItsLabelEditorCheckAndBoundLockButton) {
  ZorVar<ZorDrwLegendTableLayoutVID> page = ZorAdopt(new ZorDrwLegendTableLayoutVID);
  // Comes before the lookups, which need the widgets that the template creates.
  ASSERT_EQ(S_OK, page->EnsureTemplate());
  ZorSettingRepository* drafting = ZorSettingRepository::GetRepository("DraftingOptions");
  // Copying each name into a std::string allows the suffixes to be added with +. A failed ASSERT
  // inside the loop ends the whole test, and the trace then tells which option it had reached.
  for (const std::string option : kOptions) {
    SCOPED_TRACE(option);
    ZorUnicodeString label;
    // The same text, such as "TitleHeightLabel", is both the key in the message catalog and the
    // name of the widget.
    ASSERT_TRUE(ZorMsgCatalog::Lookup("ZorDbsLegendTableLayoutVID", option + "Label", label));
    ZorVidCtlLabel* shown = Named<ZorVidCtlLabel>(page, option + "Label");
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(label, shown->GetText());

    // Lengths in a double editor, alignments in a flyout, each with the option's no-overload
    // check inside; the image height is a check beside its own check.
    if (option == "ImageHeight") {
      // Chosen by exact name first, since "ImageHeight" would otherwise fall to the double editor
      // branch. Of the 13 options, this one is a check, five are alignments and seven are lengths.
      // Its no-overload check is found from the page under the full name, not inside an editor.
      EXPECT_NE(nullptr, Named<ZorVidCtlCheckButton>(page, option + "Editor"));
      EXPECT_NE(nullptr, Named<ZorVidCtlCheckButton>(page, option + "NoOverloadCheck"));
    } else if (option.find("Alignment") != std::string::npos) {
      auto* editor = Named<ZorDbsAlignFlyoutWithNoOverload>(page, option + "Editor");
      ASSERT_NE(nullptr, editor);
      // The property read by name and the editor must agree, which shows that the page's value has
      // reached the widget.
      EXPECT_EQ(Get(page, option.c_str()).ToInt(), editor->GetAlignment());
      EXPECT_NE(nullptr, Named<ZorVidCtlCheckButton>(editor, "NoOverloadCheck"));
    } else {
      auto* editor = Named<ZorDbsDoubleEditorWithNoOverload>(page, option + "Editor");
      ASSERT_NE(nullptr, editor);
      EXPECT_EQ(Get(page, option.c_str()).ToUnicodeString(), editor->GetText());
      EXPECT_NE(nullptr, Named<ZorVidCtlCheckButton>(editor, "NoOverloadCheck"));
    }

    ZorDbsLockButtonVID* lock = Named<ZorDbsLockButtonVID>(page, option + "Lock");
    ASSERT_NE(nullptr, lock);
    // The getter hands over a reference, so it is adopted to be released at the end of each turn.
    ZorVar<ZorSettingRepository> repository = ZorAdopt(lock->GetSettingRepository());
    EXPECT_EQ(drafting, repository.Get());
    // A user's free options: the editors may be used.
    EXPECT_EQ(1, lock->GetAssocWidgetEnableFlag());
  }
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorLegendPage, LockButtonsOfTheToolsPageLookTheirKeysUpInItsRepository) {
  // Bound in the order repository, then keys: a lock set in the tools options shows, one in the
  // drafting options does not.
  AddAdminLevel();
  ZorSettingEnvironment::SetAdminLevel(0);
  ZorSettingInfo info;
  ASSERT_EQ(S_OK, ZorSettingRepository::GetRepository("ZorPavToolsOptions")
                      ->GetInfo("DrwLegendTableLegendWidth", &info, 0));
  // Locked before the page is created, so the button has to find the state by itself rather than
  // be told of a change.
  ASSERT_EQ(S_OK, info.Lock());
  ZorVar<ZorPavLegendTableLayoutVID> page = ZorAdopt(new ZorPavLegendTableLayoutVID);
  ASSERT_EQ(S_OK, page->EnsureTemplate());

  ZorDbsLockButtonVID* legendWidth = Named<ZorDbsLockButtonVID>(page, "LegendWidthLock");
  ASSERT_NE(nullptr, legendWidth);
  EXPECT_EQ(1, legendWidth->GetCheckState());
  ZorVar<ZorSettingRepository> repository = ZorAdopt(legendWidth->GetSettingRepository());
  EXPECT_EQ(ZorSettingRepository::GetRepository("ZorPavToolsOptions"), repository.Get());
  // The counterpart: this option was not locked, so its button stays unchecked while its neighbour
  // shows 1.
  ZorDbsLockButtonVID* title = Named<ZorDbsLockButtonVID>(page, "TitleHeightLock");
  ASSERT_NE(nullptr, title);
  EXPECT_EQ(0, title->GetCheckState());
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorLegendPage, WidgetsWriteTheOptionsAndLockButtonsLockBothKeys) {
  AddAdminLevel();
  // Set before the page is built, as in the test above, because this test locks settings too.
  ZorSettingEnvironment::SetAdminLevel(0);
  ZorVar<ZorDrwLegendTableLayoutVID> page = ZorAdopt(new ZorDrwLegendTableLayoutVID);
  ASSERT_EQ(S_OK, page->EnsureTemplate());

  auto* heightEditor = Named<ZorDbsDoubleEditorWithNoOverload>(page, "TitleHeightEditor");
  ASSERT_NE(nullptr, heightEditor);
  ZorVidCtlLineEditor* height = Named<ZorVidCtlLineEditor>(heightEditor, "edtDouble");
  ASSERT_NE(nullptr, height);
  // The text goes in first and Commit hands it on; after that "6" is stored as 0.006.
  ASSERT_EQ(S_OK, height->SetEditText("6"));
  ASSERT_EQ(S_OK, height->Commit());
  EXPECT_DOUBLE_EQ(0.006, Stored("DraftingOptions", "DrwLegendTableTitleHeight"));
  ZorVidCtlCheckButton* noOverload = Named<ZorVidCtlCheckButton>(heightEditor, "NoOverloadCheck");
  ASSERT_NE(nullptr, noOverload);
  // From the inner check to the page: one press on a fresh check turns the option's flag to 1.
  noOverload->Press();
  EXPECT_EQ(1, page->GetTitleHeightNoOverload());

  ZorDbsLockButtonVID* lock = Named<ZorDbsLockButtonVID>(page, "TitleHeightLock");
  ASSERT_NE(nullptr, lock);
  // A single press has to lock two keys, the value and its no-overload flag, so the loop looks at
  // both.
  lock->Press();
  for (const char* key : {"DrwLegendTableTitleHeight", "DrwLegendTableTitleHeightNoOverload"}) {
    ZorSettingInfo info;
    ASSERT_EQ(S_OK, ZorSettingRepository::GetRepository("DraftingOptions")->GetInfo(key, &info));
    // Starts at 0 so that the 'O' expected below can come only from GetLock.
    char code = 0;
    info.GetLock(code);
    EXPECT_EQ('O', code) << key;
  }
  EXPECT_TRUE(checks.Texts().empty());
}

}  // namespace

// Dialog frames and message boxes: buttons and their events, closing, life cycle, content and
// the list of what is shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZorCheck.h"
#include "ZorCommand.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorVidFraDialog.h"
#include "ZorVidFraMessageBox.h"

namespace {

// What the dialog's two events delivered, in order: 'A' or 'R' and the button code.
struct Clicks {
  // Registers one handler per event. The accept flag is captured by value because it changes with
  // the loop, while this object and the dialog are captured as plain pointers that keep neither
  // alive. Both must therefore exist whenever a button is pressed.
  void Watch(ZorVidFraDialog* ipDialog) {
    for (bool accept : {true, false}) {
      ipDialog->AddHandler(
          accept ? ZorVidFraDialog::AcceptButtonClicked() : ZorVidFraDialog::RejectButtonClicked(),
          ZorSYPEventHandler(
              [this, accept, ipDialog](ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs) {
                EXPECT_EQ(ipDialog, ipSender);
                auto* args = dynamic_cast<ZorVidFraDialogButtonClickedEventArgs*>(ipArgs);
                // Inside a handler a failed ASSERT leaves only the handler, so nothing is recorded
                // and the test's comparison of the lists fails as well.
                ASSERT_NE(nullptr, args);
                // An accept event of button 2 is recorded as "A2", and a close from the window as
                // "R0".
                seen.push_back((accept ? "A" : "R") + std::to_string(args->GetButton()));
                visibleWhenRaised.push_back(ipDialog->GetVisible());
              }));
    }
  }
  std::vector<std::string> seen;
  // Runs parallel to seen, one entry per event. It is taken while the handler runs, so it tells
  // whether the dialog was hidden before or after its event.
  std::vector<int> visibleWhenRaised;
};

// Members are built in the order of their declaration and before SetUp, so command has to stand
// above dialog, whose constructor takes it. The dialog is created hidden and without standard
// buttons, so a test sets buttons and shows it before pressing.
struct ZorDialogTest : ::testing::Test {
  void SetUp() override { ZorVidCtl::ProcessDelayedDestructions(); }
  void TearDown() override { ZorVidCtl::ProcessDelayedDestructions(); }

  ZorCommand_var command = ZorAdopt(new ZorCommand(nullptr, "Owner"));
  // Adopts the creation reference, which leaves the fixture as the one owner; a test below counts
  // on a reference count of 1.
  ZorVidFraDialog_var dialog = ZorAdopt(new ZorVidFraDialog(command, "TestDialog"));
  Clicks clicks;
  // Gathers the texts of refused calls. Tests compare the whole list, so an unexpected report
  // fails them too.
  ZorCheckCapture checks;
};

// Other tests rely on these defaults: no standard buttons and no roles, a working close button on
// the window, and a life that its owner ends.
TEST_F(ZorDialogTest, FreshDialogIsHiddenWithItsCloseButton) {
  EXPECT_EQ("TestDialog", dialog->GetName().Std());
  EXPECT_EQ(command.Get(), dialog->GetParentCommand());
  EXPECT_EQ(0, dialog->GetVisible());
  EXPECT_EQ(1, dialog->GetCloseButtonFlag());
  EXPECT_EQ(0, dialog->GetStandardButtons());
  EXPECT_EQ(0, dialog->GetDefaultButton());
  EXPECT_EQ(0, dialog->GetEscapeButton());
  EXPECT_EQ(0, dialog->GetCompact());
  EXPECT_EQ(1, dialog->GetResizable());
  EXPECT_EQ(0, dialog->GetModal());
  EXPECT_EQ(ZorVidFraDialog::LifeCycleOwnerEnds, dialog->GetLifeCycle());
  EXPECT_EQ(nullptr, dialog->GetApplicativeWidget());
  EXPECT_TRUE(ZorVidFraDialog::VisibleDialogs().empty());
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorDialogTest, ParentCommandIsHeldWeakly) {
  // Drops the last reference to the command. The dialog must then answer null, not a pointer to a
  // destroyed object.
  command = nullptr;
  EXPECT_EQ(nullptr, dialog->GetParentCommand());
}

// ---------------------------------------------------------------------------------------------
// Presses

struct PressCase {
  // A set of bits, one per button: 18 is 2 + 16, 34 is 2 + 32, and 63 is the six buttons from 1 to
  // 32.
  int buttons;
  int pressed;
  // The one entry expected in Clicks::seen, a letter for the event followed by the button code.
  const char* raised;
  int visibleAfter;
};

// ZorDialogTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ZorDialogPress : public ZorDialogTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ZorDialogPress, RaisesTheButtonsEventAndOnlyCloseCloses) {
  dialog->SetStandardButtons(GetParam().buttons);
  clicks.Watch(dialog);
  dialog->Show();
  EXPECT_EQ(S_OK, dialog->PressButton(GetParam().pressed));
  // Comparing the whole list also rules out a second event, or both events for one press.
  EXPECT_EQ(std::vector<std::string>{GetParam().raised}, clicks.seen);
  EXPECT_EQ(GetParam().visibleAfter, dialog->GetVisible());
  // A closing button hides the dialog before its handlers run.
  EXPECT_EQ(std::vector<int>{GetParam().visibleAfter}, clicks.visibleWhenRaised);
  EXPECT_TRUE(checks.Texts().empty());
}

// Buttons 1, 2 and 4 accept, while 8, 16 and 32 reject. Rejecting is not closing: 8 and 16 leave
// the dialog shown and 32 alone hides it, whichever other buttons are in the set.
INSTANTIATE_TEST_SUITE_P(Cases, ZorDialogPress,
                         ::testing::Values(PressCase{63, 1, "A1", 1}, PressCase{63, 2, "A2", 1},
                                           PressCase{63, 4, "A4", 1}, PressCase{63, 8, "R8", 1},
                                           PressCase{63, 16, "R16", 1}, PressCase{18, 2, "A2", 1},
                                           PressCase{18, 16, "R16", 1}, PressCase{32, 32, "R32", 0},
                                           PressCase{34, 32, "R32", 0}));

struct RefusedPress {
  int buttons;
  // Serves twice: whether the dialog is shown before the press, and the visibility expected after
  // it, since a refused press changes nothing.
  int shown;
  int pressed;
  HRESULT result;
  const char* report;
};

class ZorDialogRefusedPress : public ZorDialogTest,
                              public ::testing::WithParamInterface<RefusedPress> {};

// A refusal has three signs: the error code, exactly one report, and no event for either handler.
TEST_P(ZorDialogRefusedPress, IsReportedAndRaisesNothing) {
  dialog->SetStandardButtons(GetParam().buttons);
  clicks.Watch(dialog);
  if (GetParam().shown) dialog->Show();
  EXPECT_EQ(GetParam().result, dialog->PressButton(GetParam().pressed));
  EXPECT_EQ(std::vector<std::string>{GetParam().report}, checks.Texts());
  EXPECT_TRUE(clicks.seen.empty());
  EXPECT_EQ(GetParam().shown, dialog->GetVisible());
}

// A hidden dialog gives E_FAIL even for a button it has; a wrong button on a shown one gives
// E_INVALIDARG. Button 32 is not in 18. The value 3 is 1 + 2, and both bits are in 63, so testing
// bits alone would let it pass: a press must name one single button. 0 names none.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZorDialogRefusedPress,
    ::testing::Values(
        RefusedPress{32, 0, 32, E_FAIL,
                     "button 32 pressed on dialog \"TestDialog\", which is not shown"},
        RefusedPress{18, 1, 32, E_INVALIDARG,
                     "button 32 refused for dialog \"TestDialog\": it is not one of its standard "
                     "buttons (18)"},
        RefusedPress{63, 1, 3, E_INVALIDARG,
                     "button 3 refused for dialog \"TestDialog\": it is not one of its standard "
                     "buttons (63)"},
        RefusedPress{63, 1, 0, E_INVALIDARG,
                     "button 0 refused for dialog \"TestDialog\": it is not one of its standard "
                     "buttons (63)"}));

TEST_F(ZorDialogTest, EnterAndEscapePressTheirButtons) {
  ASSERT_EQ(S_OK, dialog->SetStandardButtons(18));
  clicks.Watch(dialog);
  dialog->Show();
  // With no role assigned the press does nothing and returns S_FALSE, which is not an error: the
  // check at the end finds no report.
  EXPECT_EQ(S_FALSE, dialog->PressDefaultButton());
  EXPECT_EQ(S_FALSE, dialog->PressEscapeButton());
  ASSERT_EQ(S_OK, dialog->SetDefaultButton(2));
  ASSERT_EQ(S_OK, dialog->SetEscapeButton(16));
  // Button 2 does not close the dialog, so it is still shown for the escape press that follows.
  EXPECT_EQ(S_OK, dialog->PressDefaultButton());
  EXPECT_EQ(S_OK, dialog->PressEscapeButton());
  EXPECT_EQ((std::vector<std::string>{"A2", "R16"}), clicks.seen);
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorDialogTest, ButtonSettingsOutsideTheSetAreRefused) {
  // 64 is the first bit beyond 63, and -1 has every bit set, so both contain unknown buttons.
  EXPECT_EQ(E_INVALIDARG, dialog->SetStandardButtons(64));
  EXPECT_EQ(E_INVALIDARG, dialog->SetStandardButtons(-1));
  ASSERT_EQ(S_OK, dialog->SetStandardButtons(32));
  EXPECT_EQ(E_INVALIDARG, dialog->SetDefaultButton(2));
  // 33 is 32 + 1. It includes the standard button 32 but is not that button, so it is refused as a
  // role.
  EXPECT_EQ(E_INVALIDARG, dialog->SetEscapeButton(33));
  EXPECT_EQ(
      (std::vector<std::string>{
          "standard buttons 64 refused for dialog \"TestDialog\": the known buttons are the bits "
          "of 63",
          "standard buttons -1 refused for dialog \"TestDialog\": the known buttons are the bits "
          "of 63",
          "default button 2 refused for dialog \"TestDialog\": it is not one of its standard "
          "buttons (32)",
          "escape button 33 refused for dialog \"TestDialog\": it is not one of its standard "
          "buttons (32)"}),
      checks.Texts());
  // The refused calls left no trace: the set is still 32 and both roles are still empty.
  EXPECT_EQ(32, dialog->GetStandardButtons());
  EXPECT_EQ(0, dialog->GetDefaultButton());
  EXPECT_EQ(0, dialog->GetEscapeButton());
}

TEST_F(ZorDialogTest, RemovingAButtonDropsItsDefaultAndEscapeRoles) {
  dialog->SetStandardButtons(18);
  dialog->SetDefaultButton(2);
  dialog->SetEscapeButton(16);
  // Going from 18 to 2 keeps button 2 and removes 16. The default role survives, the escape role
  // falls back to 0, and this counts as a normal change with no report.
  dialog->SetStandardButtons(2);
  EXPECT_EQ(2, dialog->GetDefaultButton());
  EXPECT_EQ(0, dialog->GetEscapeButton());
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorDialogTest, WindowCloseButtonClosesUnlessSwitchedOff) {
  clicks.Watch(dialog);
  // Still hidden, so this is refused for not being shown, although the close button is on by
  // default.
  EXPECT_EQ(E_FAIL, dialog->CloseWindow());
  dialog->Show();
  dialog->SetCloseButtonFlag(0);
  EXPECT_EQ(E_FAIL, dialog->CloseWindow());
  EXPECT_EQ(1, dialog->GetVisible());
  EXPECT_EQ((std::vector<std::string>{
                "dialog \"TestDialog\" cannot be closed from its window: it is not shown",
                "dialog \"TestDialog\" cannot be closed from its window: it has no close button"}),
            checks.Texts());
  // With the flag back on the same call succeeds. It raises the reject event with code 0, as no
  // standard button was pressed, and the single entry shows that the two refused attempts raised
  // nothing.
  dialog->SetCloseButtonFlag(1);
  EXPECT_EQ(S_OK, dialog->CloseWindow());
  EXPECT_EQ(0, dialog->GetVisible());
  EXPECT_EQ(std::vector<std::string>{"R0"}, clicks.seen);
}

// The handler clears the fixture's own reference while PressButton is still running. The dialog
// therefore has to keep itself alive until the call has returned its result.
TEST_F(ZorDialogTest, HandlerMayDropTheLastReferenceToTheDialog) {
  dialog->SetStandardButtons(32);
  ZorVidFraDialog_WR watch(dialog.Get());
  dialog->AddHandler(
      ZorVidFraDialog::RejectButtonClicked(),
      ZorSYPEventHandler([this](ZorBaseUnknown*, ZorSYPEventArgs*) { dialog = nullptr; }));
  // A plain pointer is needed because dialog is null once the handler has run. It must not be used
  // after the press, when the object is gone.
  ZorVidFraDialog* raw = dialog;
  raw->Show();
  EXPECT_EQ(S_OK, raw->PressButton(32));
  // Gone as soon as the press is over, without waiting for delayed destructions.
  EXPECT_EQ(nullptr, watch.Get());
}

// ---------------------------------------------------------------------------------------------
// Life cycle, content, what is shown

TEST_F(ZorDialogTest, DialogThatEndsItselfGoesAtTheIdlePointAfterClosing) {
  auto* ending = new ZorVidFraDialog(nullptr, "Ending");  // its creator keeps no reference
  ZorVidFraDialog_WR watch(ending);
  // Set before the dialog is shown and closed, because this life cycle makes closing the step that
  // leads to its end.
  ASSERT_EQ(S_OK, ending->SetLifeCycle(ZorVidFraDialog::LifeCycleEndsItself));
  ending->SetStandardButtons(32);
  ending->Show();
  ending->PressButton(32);
  EXPECT_NE(nullptr, watch.Get());  // handlers still see it after the press
  // Stands for the idle point: the closed dialog waits in the queue until this call destroys it.
  ZorVidCtl::ProcessDelayedDestructions();
  EXPECT_EQ(nullptr, watch.Get());
}

TEST_F(ZorDialogTest, DialogOfItsOwnerOnlyHidesWhenClosed) {
  dialog->SetStandardButtons(32);
  dialog->Show();
  dialog->PressButton(32);
  // Run so that a destruction wrongly queued by the close would take effect before the count is
  // read.
  ZorVidCtl::ProcessDelayedDestructions();
  EXPECT_EQ(1u, dialog->RefCount());  // still the test's own
  // The life cycle has no zero value: 1 and 2 are the accepted ones, and anything outside them is
  // reported.
  EXPECT_EQ(E_INVALIDARG, dialog->SetLifeCycle(0));
  EXPECT_EQ(std::vector<std::string>{"life cycle 0 refused for dialog \"TestDialog\": 1 (ends "
                                     "itself) or 2 (its owner ends it) is expected"},
            checks.Texts());
}

TEST_F(ZorDialogTest, ApplicativeWidgetIsTheOwnedContent) {
  ZorVidCtl_var first = ZorAdopt(new ZorVidCtl);
  ZorVidCtl_var second = ZorAdopt(new ZorVidCtl);
  dialog->SetApplicativeWidget(first);
  EXPECT_EQ(first.Get(), dialog->GetApplicativeWidget());
  EXPECT_EQ(dialog.Get(), first->GetParent());
  // Replacing the content detaches the old widget, which loses its parent but lives on through the
  // test's reference. The child count stays at 1.
  dialog->SetApplicativeWidget(second);
  EXPECT_EQ(second.Get(), dialog->GetApplicativeWidget());
  EXPECT_EQ(nullptr, first->GetParent());
  EXPECT_EQ(1, dialog->GetChildCount());
  // Taken away from the dialog, it is no longer its content.
  ZorVidCtl_var elsewhere = ZorAdopt(new ZorVidCtl);
  // AddChild moves the widget from its former parent, and the dialog must notice this although its
  // own setter was not called.
  elsewhere->AddChild(second);
  EXPECT_EQ(nullptr, dialog->GetApplicativeWidget());
  dialog->SetApplicativeWidget(first);
  // Null is a valid argument: it takes the content out and leaves the dialog without children.
  dialog->SetApplicativeWidget(nullptr);
  EXPECT_EQ(nullptr, dialog->GetApplicativeWidget());
  EXPECT_EQ(0, dialog->GetChildCount());
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorDialogTest, VisibleDialogsListsWhatIsShownInCreationOrder) {
  ZorVidFraDialog_var second = ZorAdopt(new ZorVidFraDialog(nullptr, "Second"));
  // Shown first but created second, since the fixture made its dialog before the test began. The
  // list below must therefore start with the fixture's dialog.
  second->Show();
  dialog->Show();
  EXPECT_EQ((std::vector<ZorVidFraDialog*>{dialog.Get(), second.Get()}),
            ZorVidFraDialog::VisibleDialogs());
  dialog->Hide();
  EXPECT_EQ(std::vector<ZorVidFraDialog*>{second.Get()}, ZorVidFraDialog::VisibleDialogs());
  // Destroys a dialog that is still shown. It must leave the list without Hide being called, or
  // the list would keep a dangling pointer.
  second = nullptr;
  EXPECT_TRUE(ZorVidFraDialog::VisibleDialogs().empty());
}

TEST_F(ZorDialogTest, PropertiesByNameAnnounceTheirChanges) {
  std::vector<std::string> announced;
  // The listener writes to a local list, so it must not be called after this test has returned.
  dialog->GetIntrospectableAdapter()->AddPropertyListener(
      [&](ZorBaseUnknown&, const char* iName) { announced.push_back(iName); });
  ASSERT_EQ(S_OK, ZorSYPIntrospection::SetProperty(dialog, "Title", ZorUnicodeString("Layout")));
  ASSERT_EQ(S_OK, ZorSYPIntrospection::SetProperty(dialog, "Modal", 1));
  // Writing the value already held succeeds but is no change, so "Modal" appears once in the list
  // of announcements.
  ASSERT_EQ(S_OK, ZorSYPIntrospection::SetProperty(dialog, "Modal", 1));
  ASSERT_EQ(S_OK, ZorSYPIntrospection::SetProperty(dialog, "StandardButtons", 32));
  EXPECT_EQ("Layout", dialog->GetTitle().Std());
  EXPECT_EQ(1, dialog->GetModal());
  EXPECT_EQ((std::vector<std::string>{"Title", "Modal", "StandardButtons"}), announced);
}

// ---------------------------------------------------------------------------------------------
// Message boxes

struct ZorMessageBoxTest : ZorDialogTest {
  // Created as the module does: with new, and forgotten.
  ZorVidFraMessageBox* box = new ZorVidFraMessageBox(nullptr, "TestBox");
  // Tells whether the box still exists without holding it, which the plain pointer above cannot.
  // It is initialised from box and so has to follow it.
  ZorWeakRef<ZorVidFraMessageBox> watch{box};
};

TEST_F(ZorMessageBoxTest, RestartNoticeIsShownUntilItsButtonEndsIt) {
  // The order in which the options pages raise their restart notice.
  box->SetStandardButtons(32);
  // The set of buttons comes first: a role given to a button that is not yet in the set is
  // refused.
  box->SetEscapeButton(32);
  box->SetDefaultButton(32);
  box->SetActionIcon(ZorVidFraMessageBox::IconInformation);
  box->SetActive(1);
  box->SetCompact(0);
  box->SetAutoClose(1);
  // The box is on screen from here, so the modal state, title and text that follow have to take
  // effect on a box already shown.
  box->SetVisible(1);
  box->SetModal(1);
  box->SetTitle("Restart");
  box->SetInformativeText("Restart to apply.");

  ASSERT_EQ(std::vector<ZorVidFraDialog*>{box}, ZorVidFraDialog::VisibleDialogs());
  // The list holds the base type, so the cast also proves that the entry is a message box. The
  // fixture's plain dialog is never shown and does not appear.
  auto* shown = dynamic_cast<ZorVidFraMessageBox*>(ZorVidFraDialog::VisibleDialogs()[0]);
  ASSERT_NE(nullptr, shown);
  EXPECT_EQ("Restart", shown->GetTitle().Std());
  EXPECT_EQ("Restart to apply.", shown->GetInformativeText().Std());
  EXPECT_EQ(3, shown->GetActionIcon());
  EXPECT_EQ(1, shown->GetModal());
  EXPECT_EQ(1, shown->GetActive());

  clicks.Watch(box);
  // Escape has the role of button 32, so the event carries 32 just as a direct press would.
  EXPECT_EQ(S_OK, box->PressEscapeButton());
  EXPECT_EQ(std::vector<std::string>{"R32"}, clicks.seen);
  EXPECT_TRUE(ZorVidFraDialog::VisibleDialogs().empty());
  ZorVidCtl::ProcessDelayedDestructions();
  // No test code released the box or set its life cycle: closing it and reaching the idle point
  // were enough to end it.
  EXPECT_EQ(nullptr, watch.Get());
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorMessageBoxTest, AutoCloseMakesEveryButtonCloseTheBox) {
  box->SetStandardButtons(18);
  clicks.Watch(box);
  box->Show();
  box->PressButton(2);  // without auto-close the box stays for its owner to decide
  EXPECT_EQ(1, box->GetVisible());
  box->SetAutoClose(1);
  // The same button as before now closes the box. Auto-close changes what happens to the box but
  // not the event, so both presses are recorded as "A2".
  box->PressButton(2);
  EXPECT_EQ(0, box->GetVisible());
  EXPECT_EQ((std::vector<std::string>{"A2", "A2"}), clicks.seen);
  ZorVidCtl::ProcessDelayedDestructions();
  EXPECT_EQ(nullptr, watch.Get());
}

TEST_F(ZorMessageBoxTest, UnknownActionIconIsRefused) {
  EXPECT_EQ(S_OK, box->SetActionIcon(ZorVidFraMessageBox::IconWarning));
  EXPECT_EQ(E_INVALIDARG, box->SetActionIcon(5));
  // The refused 5 leaves the icon set before it in place, and 4 is the value of IconWarning.
  EXPECT_EQ(4, box->GetActionIcon());
  EXPECT_EQ(std::vector<std::string>{"action icon 5 refused for message box \"TestBox\": 0 to 4 "
                                     "is expected"},
            checks.Texts());
  box->Release();  // never shown, so never closed: its creator ends it
}

}  // namespace

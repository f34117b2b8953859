// The render style: picks in the flyout (stored at once, or through the view-mode panel for the
// style of value 0), the panel's OK and Cancel, and the preference command's OK and close.

#include <gtest/gtest.h>

#include "VisViewModeDlg.h"
#include "Zor3DViewer.h"
#include "ZorApplicationFrame.h"
#include "ZorCallbackManager.h"
#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbsOptRenderStyleFlyoutVID.h"
#include "ZorDbsOptRenderStylePanel.h"
#include "ZorDbsPrefRenderStyleManager.h"
#include "ZorDbuFlyoutDataItemIcon.h"
#include "ZorDbuVIDFlyout.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"
#include "ZorViewModePanel.h"

namespace {

// Names the one settings group that the flyout, the panel, the manager and the Rep() helper share.
// They have to agree on it, because Stored() sees a write by one of them only when it reads the
// same group.
const char kRepository[] = "DrawingRenderStyle";

// A host's render style flyout: four styles at indexes 1 to 4; the first (value 0) opens the
// panel, the others are the values 1, 3 and 5.
class ZorTestRenderStyleFlyout : public ZorDbsOptRenderStyleFlyoutVID {
 public:
  // Builds the flyout without a page. The append order matters: item positions run from 0 to 3,
  // while the style indexes of the two mapping methods run from 1 to 4, so position 2 ("Edges") is
  // index 3 and style 3.
  ZorTestRenderStyleFlyout() : ZorDbsOptRenderStyleFlyoutVID(kRepository) {
    ZorDbuVIDFlyout_var flyout = ZorAdopt(new ZorDbuVIDFlyout);
    _spFlyout = flyout;
    ZorISYPCollection_var items = flyout->GetItems();
    AppendDataItemIcon(items, "Custom", "RenderStyleCustom.png", "RenderStyleCustom");
    AppendDataItemIcon(items, "Shading", "RenderStyleShading.png", "RenderStyleShading");
    AppendDataItemIcon(items, "Edges", "RenderStyleShadingWithEdges.png",
                       "RenderStyleShadingWithEdges");
    AppendDataItemIcon(items, "Wire", "RenderStyleWireframe.png", "RenderStyleWireframe");
    // Comes after the appends because it runs Initialize, which selects an item from the stored
    // style. With 3 stored, the flyout is constructed with "Edges" already selected.
    SetRenderStyleCollection(items);
  }
  // Runs Initialize on each call, so passing the same collection a second time makes the flyout
  // read the stored style again. UnmatchedSelectionGivesIndexZeroAndBaseClassReports depends on
  // that.
  void SetRenderStyleCollection(ZorISYPCollection_var ispCollection) override {
    _spRenderStyleCollection = ispCollection;
    Initialize();
  }
  // Index 0 means that no item matched and gives -1, as does anything outside the table. The range
  // test runs before the lookup, so a bad index does not read past the array. Index 4 gives 5.
  int GetRenderStyleFromIndex(int iIndex) override {
    static const int kValues[] = {-1, 0, 1, 3, 5};
    return iIndex >= 0 && iIndex <= 4 ? kValues[iIndex] : -1;
  }
  // Inverse of GetRenderStyleFromIndex. The search starts at 1, so a style of -1 does not match
  // the entry at index 0. Examples: 5 gives 4, 0 gives 1, 7 is not in the table but positive and
  // gives 1, and -7 gives -1.
  int GetIndexFromRenderStyle(int iRenderStyle) override {
    for (int i = 1; i <= 4; ++i)
      if (GetRenderStyleFromIndex(i) == iRenderStyle) return i;
    // Any other mode chosen in the panel is a customised one; a negative one is unknown.
    return iRenderStyle > 0 ? 1 : -1;
  }
  // As a page's binding does: the flyout's pick becomes the selection, then OnStyleChange runs.
  void Pick(int iPosition) {
    // The selection has to be set before OnStyleChange, which takes the style from the selected
    // item and not from its arguments; both are null here. Position 3 becomes index 4 and so style
    // 5.
    SetSelectedRenderStyle(_spFlyout->GetDataItemAt(iPosition));
    OnStyleChange(nullptr, nullptr);
  }
  // Kept so that Pick can fetch items by position and a test can hand the same collection in
  // again.
  ZorDbuVIDFlyout_var _spFlyout;
};

class ZorRenderStyle : public ZorSettingsTest {
 protected:
  // The base fixture goes first because the settings must exist before Store writes to them. The
  // module is registered through a static, once per process, since the dictionary is a singleton
  // that outlives each test.
  void SetUp() override {
    ZorSettingsTest::SetUp();
    static const bool registered =
        ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo()) > 0;
    (void)registered;
    ZorApplicationFrame::CreateApplicationFrame();
    // Each test starts from style 3, the "Edges" item. A test that expects nothing to be written
    // therefore compares with 3.
    Store(3);
    // Drops reports made during the set-up, because the tests compare the complete list of texts.
    checks.Clear();
  }
  // The first pass ends what the test queued while the frame still exists; the second takes what
  // destroying the frame may have queued. Both run before the base fixture is torn down.
  void TearDown() override {
    ZorVidCtl::ProcessDelayedDestructions();
    ZorApplicationFrame::DestroyApplicationFrame();
    ZorVidCtl::ProcessDelayedDestructions();
    ZorSettingsTest::TearDown();
  }
  static ZorSysSettingRepository* Rep() {
    return ZorSysSettingRepository::GetRepository(kRepository, 0);
  }
  // Starts from -100, which no test stores, so a read that fails and leaves the variable alone
  // cannot pass for a stored style.
  static int Stored() {
    int value = -100;
    Rep()->ReadAttr("RenderStyle", &value, 1);
    return value;
  }
  static void Store(int iValue) { Rep()->WriteAttr("RenderStyle", &iValue, 1); }
  // The panel the flyout opened under the main window, or null.
  static ZorDbsOptRenderStylePanel* OpenPanel() {
    ZorVidCtl* main = ZorApplicationFrame::GetApplicationFrame()->GetMainWindow();
    // Searches from the last child backwards. The visibility test matters because a closed panel
    // may remain a child until the delayed destructions run, and such a panel must not count as
    // open.
    for (int i = main->GetChildCount() - 1; i >= 0; --i)
      if (auto* panel = dynamic_cast<ZorDbsOptRenderStylePanel*>(main->GetChild(i)))
        if (panel->GetVisibility() == 2) return panel;
    return nullptr;
  }
};

// The stored 3 maps to index 3 and so to the third item. The label is display text, different both
// from the ID "Edges" and from the string "RenderStyleShadingWithEdges" given when the item was
// appended.
TEST_F(ZorRenderStyle, SelectionFollowsTheStoredStyle) {
  ZorVar<ZorTestRenderStyleFlyout> flyout = ZorAdopt(new ZorTestRenderStyleFlyout);
  ASSERT_NE(nullptr, flyout->GetSelectedRenderStyle());
  EXPECT_EQ(ZorString("Edges"), flyout->GetSelectedRenderStyle()->GetID());
  EXPECT_EQ(ZorUnicodeString("Shading with edges"),
            static_cast<ZorDbuFlyoutDataItemIcon*>(flyout->GetSelectedRenderStyle())->GetLabel());
  // The streamed front() is evaluated only when the expectation fails, that is, when the list has
  // an entry, so it is not called on an empty list.
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

TEST_F(ZorRenderStyle, NonZeroStyleIsWrittenAtOnceAndOpensNothing) {
  ZorVar<ZorTestRenderStyleFlyout> flyout = ZorAdopt(new ZorTestRenderStyleFlyout);
  // Position 3 is index 4 and style 5, which differs from the stored 3, so the write can be seen.
  flyout->Pick(3);
  EXPECT_EQ(5, Stored());
  EXPECT_EQ(nullptr, OpenPanel());
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorRenderStyle, StyleZeroOpensThePanelWhoseCancelRestoresTheSelection) {
  ZorVar<ZorTestRenderStyleFlyout> flyout = ZorAdopt(new ZorTestRenderStyleFlyout);
  flyout->Pick(0);
  // Style 0 is not itself written. It only asks for the panel, and the setting stays at 3 until OK
  // is pressed.
  EXPECT_EQ(3, Stored());
  ZorDbsOptRenderStylePanel* panel = OpenPanel();
  ASSERT_NE(nullptr, panel);
  Zor3DViewer* viewer = panel->GetViewerToEdit();
  ASSERT_NE(nullptr, viewer);
  EXPECT_EQ(ZorString("tmpRenderingModeViewerPav"), viewer->GetName());
  EXPECT_EQ(0x40000, viewer->GetStyle());
  EXPECT_EQ(4, viewer->GetVisibility());
  // The panel starts from the stored mode 3, not from the 0 that opened it.
  EXPECT_EQ(3, panel->GetStartingViewMode());
  EXPECT_EQ(ZorString("Custom"), flyout->GetSelectedRenderStyle()->GetID());
  // Gives the viewer a mode other than the stored one; otherwise a Cancel that stored the mode by
  // mistake would go unnoticed.
  viewer->GetSupport().SetViewMode(7);
  panel->PressCancel();
  EXPECT_EQ(3, Stored());
  EXPECT_EQ(ZorString("Edges"), flyout->GetSelectedRenderStyle()->GetID());
  // Cancel leaves the panel queued, so the pointer is still valid up to this pass and must not be
  // used after it.
  EXPECT_GT(ZorVidCtl::ProcessDelayedDestructions(), 0);  // the framework ends the panel
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

TEST_F(ZorRenderStyle, PanelOkStoresTheViewersModeAndTheFlyoutFollows) {
  ZorVar<ZorTestRenderStyleFlyout> flyout = ZorAdopt(new ZorTestRenderStyleFlyout);
  flyout->Pick(0);
  ZorDbsOptRenderStylePanel* panel = OpenPanel();
  ASSERT_NE(nullptr, panel);
  // Mode 1 maps to index 2, "Shading". That is neither the "Custom" item picked above nor the
  // initial "Edges", so the last expectation shows a real reselection.
  panel->GetViewerToEdit()->GetSupport().SetViewMode(1);
  panel->PressOk();
  EXPECT_EQ(1, Stored());
  // The panel's own callback ran first: the flyout reselected the new style.
  EXPECT_EQ(ZorString("Shading"), flyout->GetSelectedRenderStyle()->GetID());
}

TEST_F(ZorRenderStyle, PanelWithoutViewerStoresNothingOnOk) {
  // Passes no viewer, so OK has no mode to read. The report's text is the expression that was
  // found null.
  ZorVar<ZorDbsOptRenderStylePanel> panel =
      ZorAdopt(new ZorDbsOptRenderStylePanel(nullptr, kRepository));
  panel->PressOk();
  EXPECT_EQ(3, Stored());
  EXPECT_EQ(std::vector<std::string>{"_pViewer"}, checks.Texts());
}

TEST_F(ZorRenderStyle, UnmatchedSelectionGivesIndexZeroAndBaseClassReports) {
  ZorVar<ZorTestRenderStyleFlyout> flyout = ZorAdopt(new ZorTestRenderStyleFlyout);
  ZorDbuFlyoutDataItemIcon_var stranger = ZorAdopt(new ZorDbuFlyoutDataItemIcon);
  stranger->SetID("Shading");  // the same ID is not the same object
  flyout->SetSelectedRenderStyle(stranger);
  flyout->OnStyleChange(nullptr, nullptr);  // index 0 maps to -1: a failure, nothing stored
  EXPECT_EQ(3, Stored());
  EXPECT_EQ(std::vector<std::string>{"renderStyle >= 0"}, checks.Texts());
  // Each step compares the whole list of texts, so the reports of the step before have to go
  // first.
  checks.Clear();
  // A stored mode the mapping does not know keeps the selection, with a report.
  ZorDbuFlyoutDataItem* before = flyout->GetSelectedRenderStyle();
  // -7 is neither in the table nor positive, so it maps to index -1 and no item can be chosen. The
  // selection made before must survive.
  Store(-7);
  flyout->SetRenderStyleCollection(flyout->_spFlyout->GetItems());
  EXPECT_EQ(before, flyout->GetSelectedRenderStyle());
  EXPECT_EQ(std::vector<std::string>{"_spSelectedRenderStyle"}, checks.Texts());
  checks.Clear();

  // Creates the base class by name through the dictionary and reads its property by introspection.
  // The read succeeds with a null object, yet leaves one report.
  ZorBaseUnknown_var base =
      ZorAdopt(ZorClassDictionary::Instance().Create("ZorDbsOptRenderStyleFlyoutVID"));
  ASSERT_TRUE(base);
  ZorSYPValue collection;
  EXPECT_EQ(S_OK, ZorSYPIntrospection::GetProperty(base, "RenderStyleCollection", collection));
  EXPECT_EQ(nullptr, collection.ToObject());
  EXPECT_EQ(std::vector<std::string>{""}, checks.Texts());
  checks.Clear();
  // No collection bound and a pick: reported, nothing written.
  auto* bare = static_cast<ZorDbsOptRenderStyleFlyoutVID*>(base.Get());
  bare->SetSelectedRenderStyle(stranger);
  // The setting still holds -7 from the step above. It goes back to 3 so that the check after the
  // pick means something.
  Store(3);
  bare->OnStyleChange(nullptr, nullptr);
  EXPECT_EQ(3, Stored());
  EXPECT_EQ(std::vector<std::string>{"_spRenderStyleCollection"}, checks.Texts());
  checks.Clear();
  bare->SetSelectedRenderStyle(nullptr);
  EXPECT_EQ(std::vector<std::string>{"pItem"}, checks.Texts());
}

TEST_F(ZorRenderStyle, WithoutAFrameStyleZeroReportsAndOpensNothing) {
  // Takes away the frame that SetUp made, and with it the main window under which the panel would
  // open.
  ZorApplicationFrame::DestroyApplicationFrame();
  ZorVar<ZorTestRenderStyleFlyout> flyout = ZorAdopt(new ZorTestRenderStyleFlyout);
  flyout->Pick(0);
  EXPECT_EQ(std::vector<std::string>{"pAppFrame"}, checks.Texts());
  EXPECT_EQ(3, Stored());
  // TearDown destroys a frame, so one is put back for it.
  ZorApplicationFrame::CreateApplicationFrame();
}

TEST_F(ZorRenderStyle, ManagerStoresOnOkAndEndsItself) {
  // Not adopted, unlike the flyouts: the manager ends itself once its dialog is done, and the weak
  // reference lets the test see that without touching a dead object.
  auto* manager = new ZorDbsPrefRenderStyleManager(kRepository);
  ZorWeakRef<ZorDbsPrefRenderStyleManager> alive(manager);
  VisViewModeDlg* dialog = manager->GetDialog();
  ASSERT_NE(nullptr, dialog);
  ZorWeakRef<VisViewModeDlg> dialogAlive(dialog);
  EXPECT_EQ(3, dialog->GetViewMode());
  EXPECT_EQ(manager, dialog->GetParentCommand());
  dialog->SetViewMode(5);
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
  EXPECT_EQ(5, Stored());
  // OK only queues the manager and its dialog. The weak references turn null after this pass, so
  // the order of these lines matters.
  ZorVidCtl::ProcessDelayedDestructions();
  EXPECT_EQ(nullptr, alive.Get());
  EXPECT_EQ(nullptr, dialogAlive.Get());
  EXPECT_TRUE(checks.Texts().empty());
}

// Round 0 closes the window and round 1 presses Cancel, each with a new manager. Mode 1 is set
// first so that a wrong write would show, and the streamed number tells which round failed.
TEST_F(ZorRenderStyle, ManagerClosedOrCancelledStoresNothing) {
  for (int how = 0; how < 2; ++how) {
    auto* manager = new ZorDbsPrefRenderStyleManager(kRepository);
    ZorWeakRef<ZorDbsPrefRenderStyleManager> alive(manager);
    manager->GetDialog()->SetViewMode(1);
    if (how == 0) {
      manager->GetDialog()->CloseByWindow();
    } else {
      manager->GetDialog()->PressButton(ZorVidFraDialog::ButtonCancel);
    }
    EXPECT_EQ(3, Stored()) << how;
    ZorVidCtl::ProcessDelayedDestructions();
    EXPECT_EQ(nullptr, alive.Get()) << how;
  }
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorRenderStyle, ManagerWithoutRepositoryLogsAndMakesNoDialog) {
  // Adopted by the test because without a dialog there is no button or close event that would end
  // the manager.
  ZorVar<ZorDbsPrefRenderStyleManager> manager =
      ZorAdopt(new ZorDbsPrefRenderStyleManager("NoSuchRenderStyleRepository"));
  EXPECT_EQ(nullptr, manager->GetDialog());
  // The platform names the missing repository; the manager adds its assertion line.
  ASSERT_EQ(2u, checks.Reports().size());
  const ZorCheckReport& line = checks.Reports()[1];
  EXPECT_EQ(ZorCheckKind::Assertion, line.kind);
  // A position of 0 means that the text starts with this prefix. The file part in between depends
  // on the build, so only the start and the last four characters are compared.
  EXPECT_EQ(0u, line.text.find(">> ASSERTION FAILED ON POINTER :  [File: ")) << line.text;
  EXPECT_EQ(".<<\n", line.text.substr(line.text.size() - 4));
  checks.Clear();
  // Calls the handler directly, as there is no dialog whose button could be pressed. The ASSERT
  // after it protects back() from an empty list.
  manager->CBOnOk(nullptr, nullptr);  // nothing to accept: logged again, nothing ends
  ASSERT_FALSE(checks.Reports().empty());
  EXPECT_EQ(ZorCheckKind::Assertion, checks.Reports().back().kind);
}

}  // namespace

// The Display page's render style: each style's entry carries its pictures, and the preview
// beside the face shows the selected style, from the stored value when the page is built and
// after each pick.

#include <gtest/gtest.h>

#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbuVIDFlyout.h"
#include "ZorHostDraftingModule.h"
#include "ZorResources.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"
#include "ZorVidCtlLabel.h"
#include "ZorVidGPNinePatchSquare.h"

namespace {

// Builds the render style component through the class dictionary and keeps typed pointers to its
// flyout and preview label, so a test can compare the component's properties with what the label
// really holds.
class ZorRenderStylePreview : public ZorSettingsTest {
 protected:
  void SetUp() override {
    ZorSettingsTest::SetUp();
    // A function-local static is initialised once, so the modules are registered at the first
    // SetUp in the process and not again for later tests. The && skips the second module unless
    // the first call returned more than zero.
    static const bool registered =
        ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo()) > 0 &&
        ZorClassDictionary::Instance().RegisterModule(*ZorHostDrafting_GetModuleInfo()) > 0;
    (void)registered;
    // Drops what was recorded during set-up, so a test that expects no texts sees only its own.
    checks.Clear();
  }
  void TearDown() override {
    // The component is let go first and the delayed destructions are run next, so both come before
    // the base class's teardown.
    component = nullptr;
    ZorVidCtl::ProcessDelayedDestructions();
    ZorSettingsTest::TearDown();
  }
  // Can be called repeatedly in one test: each call replaces the component and looks both children
  // up again, so pointers taken from an earlier call must not be kept.
  void Open() {
    component = ZorAdopt(dynamic_cast<ZorVidCtl*>(
        ZorClassDictionary::Instance().Create("ZorHostRenderStyleFlyoutVID")));
    ASSERT_TRUE(component);
    ASSERT_EQ(S_OK, component->EnsureTemplate());
    flyout =
        dynamic_cast<ZorDbuVIDFlyout*>(component->TryRetrieveSypNamedObject("RenderStyleFlyout"));
    preview =
        dynamic_cast<ZorVidCtlLabel*>(component->TryRetrieveSypNamedObject("RenderStylePreview"));
    ASSERT_TRUE(flyout && preview);
  }
  static ZorSysSettingRepository& Rep() {
    return *ZorSysSettingRepository::GetRepository("DrawingRenderStyle");
  }
  // A failed read is recorded under the property's name and the test carries on with whatever the
  // value then holds.
  std::string Text(const char* iProperty) const {
    ZorSYPValue value;
    EXPECT_EQ(S_OK, ZorSYPIntrospection::GetProperty(component, iProperty, value)) << iProperty;
    return value.ToUnicodeString().Std();
  }

  ZorVar<ZorVidCtl> component;
  ZorDbuVIDFlyout* flyout = nullptr;  // the component's child; not owned
  ZorVidCtlLabel* preview = nullptr;  // likewise
};

TEST_F(ZorRenderStylePreview, EachStyleCarriesItsIconPictureAndPreview) {
  Open();
  // The order matters: row i is compared with the flyout's data item i.
  const struct {
    const char* id;
    const char* icon;
    const char* picture;
  } styles[] = {
      {"Shading", "RenderStyleShading.png", "RenderStyleShading48.png"},
      {"Edges", "RenderStyleShadingWithEdges.png", "RenderStyleShadingWithEdges48.png"},
      {"Wireframe", "RenderStyleWireframe.png", "RenderStyleWireframe48.png"},
  };
  ASSERT_EQ(3, flyout->GetCount());
  auto text = [](ZorBaseUnknown* ipItem, const char* iProperty) {
    ZorSYPValue value;
    EXPECT_EQ(S_OK, ZorSYPIntrospection::GetProperty(ipItem, iProperty, value)) << iProperty;
    return value.ToUnicodeString().Std();
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(styles[i].id);
    ZorDbuFlyoutDataItem* item = flyout->GetDataItemAt(i);
    ASSERT_NE(nullptr, item);
    EXPECT_TRUE(item->IsAKindOf("ZorDbuFlyoutDataItemIcon"));
    EXPECT_EQ(ZorString(styles[i].id), item->GetID());
    // The picture reaches the popup's entry through the item's own template.
    EXPECT_EQ(styles[i].icon, text(item, "IconName"));
    EXPECT_EQ(styles[i].picture, text(item, "Picture"));
    // Matching names alone would not show that the pictures exist, so each must also be found
    // among the resources.
    for (const char* name : {styles[i].icon, styles[i].picture})
      EXPECT_NE("", ZorResources::Find(std::string("icons/") + name)) << name;
  }
  EXPECT_EQ(std::vector<std::string>{}, checks.Texts());
}

TEST_F(ZorRenderStylePreview, ShowsTheStoredStyle) {
  const struct {
    int stored;
    const char* face;
    const char* preview;
    const char* words;
  } cases[] = {
      {1, "Shading", "RenderStyleShading96.png", "Drawings in Shading"},
      {2, "Edges", "RenderStyleShadingWithEdges96.png", "Drawings in Shading with edges"},
      {3, "Wireframe", "RenderStyleWireframe96.png", "Drawings in Wireframe"},
      // Another host's style: the first is shown.
      {7, "Shading", "RenderStyleShading96.png", "Drawings in Shading"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Written before Open, because the case is what a newly built component shows. A stored 2, for
    // example, must give the Edges face and the words "Drawings in Shading with edges".
    Rep().WriteAttr("RenderStyle", &c.stored, 1);
    Open();
    EXPECT_EQ(ZorString(c.face), flyout->GetSelectedItem()->GetID());
    // Picture and words are each checked twice, on the component's property and on the label, so a
    // broken link between the two is noticed.
    EXPECT_EQ(c.preview, Text("StylePreview"));
    EXPECT_EQ(c.preview, preview->GetIconName().Std());
    EXPECT_EQ(c.words, Text("StylePreviewText"));
    EXPECT_EQ(c.words, preview->GetToolTip().Std());
    EXPECT_NE("", ZorResources::Find(std::string("icons/") + c.preview));
  }
}

// A pick in the popup is stored and the preview follows it at once; so it does when the
// selection follows the stored style again.
TEST_F(ZorRenderStylePreview, FollowsEveryChangeOfTheSelection) {
  Open();
  int announced = 0;
  component->GetIntrospectableAdapter()->AddPropertyListener(
      [&](ZorBaseUnknown&, const char* iName) {
        // The comparison adds 1 for StylePreview and 0 for other properties.
        announced += std::string(iName) == "StylePreview";
      });
  ZorVidCtl* list = flyout->TryRetrieveSypNamedObject("List");
  ASSERT_NE(nullptr, list);
  // Children count from 0 and stored styles from 1, so child 2 is Wireframe, stored as 3.
  ZorVidCtl* wireframe = list->GetChild(2);
  auto* mark =
      dynamic_cast<ZorVidGPNinePatchSquare*>(wireframe->TryRetrieveSypNamedObject("SmartGP"));
  ASSERT_NE(nullptr, mark);
  flyout->SetPopupVisibleFlag(1);
  // Pressing the entry's own part, not setting the selection, takes the pick through the popup's
  // handling down to the stored value.
  mark->RaisePointerPress();
  int stored = 0;
  Rep().ReadAttr("RenderStyle", &stored);
  EXPECT_EQ(3, stored);
  EXPECT_EQ("RenderStyleWireframe96.png", preview->GetIconName().Std());
  EXPECT_EQ("Drawings in Wireframe", preview->GetToolTip().Std());
  // At least one, since the number of announcements per change is not fixed here.
  EXPECT_GE(announced, 1);

  // Starts the count afresh, so the pick's announcements cannot satisfy the last check.
  announced = 0;
  // Item 1 is Edges; the property takes the data item itself, passed as its base type, not an
  // index or id.
  auto* edges = dynamic_cast<ZorDbuFlyoutDataItem*>(flyout->GetDataItemAt(1));
  ZorSYPIntrospection::SetProperty(component, "SelectedRenderStyle",
                                   ZorSYPValue(static_cast<ZorBaseUnknown*>(edges)));
  // The window's own refresh announces every value again; the preview then says the selection.
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(component, "SelectedRenderStyle", 1);
  EXPECT_EQ("RenderStyleShadingWithEdges96.png", preview->GetIconName().Std());
  EXPECT_GE(announced, 1);
}

}  // namespace

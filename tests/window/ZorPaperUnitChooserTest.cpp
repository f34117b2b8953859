// The paper length unit on the drafting page: the chooser lists the units lengths convert
// with, shows the one in force, writes a pick at once (so an open legend table page shows its
// lengths in it at once, stored lengths unchanged), and shows the stored unit again when the
// pick is refused or the unit changes elsewhere.

#include <gtest/gtest.h>

#include <fstream>

#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorHostDraftingModule.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSettingEnvironment.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"
#include "ZorVidCtlComboBox.h"
#include "ZorVidMdlStandardList.h"

namespace {

class ZorPaperUnitChooser : public ZorSettingsTest {
 protected:
  void SetUp() override {
    ZorSettingsTest::SetUp();
    static const bool registered =
        ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo()) > 0 &&
        ZorClassDictionary::Instance().RegisterModule(*ZorHostDrafting_GetModuleInfo()) > 0;
    (void)registered;
    checks.Clear();
  }
  void TearDown() override {
    chooser = nullptr;
    ZorSettingsTest::TearDown();
  }
  void Open() {
    chooser = ZorAdopt(dynamic_cast<ZorVidCtl*>(
        ZorClassDictionary::Instance().Create("ZorHostPaperLengthUnitVID")));
    ASSERT_TRUE(chooser);
    ASSERT_EQ(S_OK, chooser->EnsureTemplate());
    combo = dynamic_cast<ZorVidCtlComboBox*>(chooser->TryRetrieveSypNamedObject("UnitCombo"));
    ASSERT_NE(nullptr, combo);
  }
  static ZorSysSettingRepository& Rep() {
    return *ZorSysSettingRepository::GetRepository("DraftingOptions", 0);
  }
  static int Stored() {
    int code = -100;
    EXPECT_EQ(1, Rep().ReadAttr("DrwPaperLengthUnit", &code, 1));
    return code;
  }

  ZorVar<ZorVidCtl> chooser;
  ZorVidCtlComboBox* combo = nullptr;  // the chooser's child; not owned
};

TEST_F(ZorPaperUnitChooser, ListsTheUnitsAndShowsTheOneInForce) {
  struct Case {
    int stored;
    int row;
  };
  // Codes outside the table are shown as millimetres, as the lengths are.
  for (const Case& c : {Case{1, 0}, Case{3, 1}, Case{5, 2}, Case{2, 0}, Case{0, 0}}) {
    ASSERT_EQ(1, Rep().WriteAttr("DrwPaperLengthUnit", &c.stored, 1));
    Open();
    ZorVidMdlStandardList* model = combo->GetSourceModel();
    ASSERT_NE(nullptr, model);
    ASSERT_EQ(3, model->GetRowCount());
    EXPECT_EQ("Millimetres (mm)", model->GetValue(ZorVidMdlIndex(0, 0)).ToUnicodeString().Std());
    EXPECT_EQ("Centimetres (cm)", model->GetValue(ZorVidMdlIndex(1, 0)).ToUnicodeString().Std());
    EXPECT_EQ("Inches (in)", model->GetValue(ZorVidMdlIndex(2, 0)).ToUnicodeString().Std());
    EXPECT_EQ(c.row, combo->GetSelectedRow()) << "stored " << c.stored;
  }
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

TEST_F(ZorPaperUnitChooser, PickIsWrittenAtOnceAndTheLegendPageFollows) {
  double stored = 0.0254;
  ASSERT_EQ(1, Rep().WriteAttr("DrwLegendTableTitleHeight", &stored, 1));
  ZorVar<ZorVidCtl> page = ZorAdopt(dynamic_cast<ZorVidCtl*>(
      ZorClassDictionary::Instance().Create("ZorDrwLegendTableLayoutVID")));
  ASSERT_TRUE(page);
  ASSERT_EQ(S_OK, page->EnsureTemplate());
  Open();
  struct Case {
    int row;
    int code;
    const char* shown;
  };
  for (const Case& c : {Case{2, 5, "1"}, Case{1, 3, "2.54"}, Case{0, 1, "25.4"}}) {
    combo->SetSelectedRow(c.row);
    EXPECT_EQ(c.code, Stored());
    ZorSYPValue text;
    ASSERT_EQ(S_OK, ZorSYPIntrospection::GetProperty(page, "TitleHeight", text));
    EXPECT_EQ(c.shown, text.ToUnicodeString().Std());
  }
  double after = 0.0;
  ASSERT_EQ(1, Rep().ReadAttr("DrwLegendTableTitleHeight", &after, 1));
  EXPECT_EQ(0.0254, after);
  // Changed elsewhere, the chooser follows.
  int inches = 5;
  ASSERT_EQ(1, Rep().WriteAttr("DrwPaperLengthUnit", &inches, 1));
  EXPECT_EQ(2, combo->GetSelectedRow());
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

TEST_F(ZorPaperUnitChooser, PickOfALockedUnitIsRefusedAndTheStoredUnitShows) {
  const std::string level = AddAdminLevel();
  std::ofstream(level + "/DraftingOptions.json")
      << R"({"locked": ["DrwPaperLengthUnit"], "values": {"DrwPaperLengthUnit": [3]}})";
  Reload();
  Open();
  EXPECT_EQ(1, combo->GetSelectedRow());
  combo->SetSelectedRow(2);
  EXPECT_EQ(3, Stored());
  EXPECT_EQ(1, combo->GetSelectedRow());
}

}  // namespace

// The legend table preview, headless: the table the options lay out, in the paper unit the page
// shows, following every write of an option and every change of the unit, for both
// repositories a legend table page edits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorLegendTablePreview.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"

namespace {

using Alignment = ZorLegendTablePreview::Alignment;

struct PageCase {
  const char* pageClass;
  const char* repository;
};

const PageCase kPages[] = {{"ZorDrwLegendTableLayoutVID", "DraftingOptions"},
                           {"ZorPavLegendTableLayoutVID", "ZorPavToolsOptions"}};

class ZorLegendTablePreviewTest : public ZorSettingsTest,
                                  public ::testing::WithParamInterface<PageCase> {
 protected:
  void SetUp() override {
    ZorSettingsTest::SetUp();
    static const bool registered =
        ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo()) > 0;
    (void)registered;
    page = ZorAdopt(
        dynamic_cast<ZorVidCtl*>(ZorClassDictionary::Instance().Create(GetParam().pageClass)));
    ASSERT_TRUE(page);
    ASSERT_EQ(S_OK, page->EnsureTemplate());
    checks.Clear();
  }
  void TearDown() override {
    page = nullptr;
    ZorSettingsTest::TearDown();
  }
  static ZorSysSettingRepository& Rep(const char* iName) {
    return *ZorSysSettingRepository::GetRepository(iName, 0);
  }
  void Write(const char* iKey, double iMetres) {
    ASSERT_EQ(1, Rep(GetParam().repository).WriteAttr(iKey, &iMetres, 1)) << iKey;
  }
  void WriteCode(const char* iKey, unsigned iCode) {
    ASSERT_EQ(1, Rep(GetParam().repository).WriteAttr(iKey, &iCode, 1)) << iKey;
  }
  static void SetUnit(int iCode) {
    ASSERT_EQ(1, Rep("DraftingOptions").WriteAttr("DrwPaperLengthUnit", &iCode, 1));
  }
  static std::vector<double> Widths(const ZorLegendTablePreview& iPreview) {
    std::vector<double> widths;
    for (const auto& c : iPreview.Columns()) widths.push_back(c.width);
    return widths;
  }

  ZorVar<ZorVidCtl> page;
};

// The declared defaults, as a page opened on a fresh machine shows them.
TEST_P(ZorLegendTablePreviewTest, DefaultsAreDrawnInMillimetres) {
  ZorLegendTablePreview preview(page);
  ASSERT_EQ(4u, preview.Columns().size());
  const char* kHeadings[] = {"Image", "Legend", "Count per view", "Total count"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(kHeadings[i], preview.Columns()[i].heading);
    EXPECT_EQ(Alignment::Left, preview.Columns()[i].alignment) << i;
  }
  EXPECT_EQ((std::vector<double>{20, 30, 15, 15}), Widths(preview));
  EXPECT_DOUBLE_EQ(10, preview.TitleHeight());
  EXPECT_DOUBLE_EQ(7, preview.HeadersHeight());
  EXPECT_DOUBLE_EQ(5, preview.ReportedItemsHeight());
  EXPECT_FALSE(preview.ImageFitsRow());
  EXPECT_EQ("mm", preview.Unit());
  EXPECT_DOUBLE_EQ(80, preview.Width());
  EXPECT_DOUBLE_EQ(10 + 7 + 3 * 5, preview.Height());
  EXPECT_EQ(
      "Legend table preview, 80 by 32 mm: title 10 mm high, left; headers 7 mm; rows 5 mm; "
      "Image 20 mm wide, left; Legend 30 mm wide, left; Count per view 15 mm wide, left; Total "
      "count 15 mm wide, left.",
      preview.Description());
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

// Each option written (as the page's fields do, or anything else) is in the preview at once,
// with one change told per write that changes what it shows.
TEST_P(ZorLegendTablePreviewTest, FollowsEveryOptionAsItIsWritten) {
  ZorLegendTablePreview preview(page);
  int changes = 0;
  preview.SetOnChanged([&] { ++changes; });
  struct Edit {
    const char* key;
    double metres;  // or the alignment code
    bool isCode;
  };
  const Edit kEdits[] = {{"DrwLegendTableImageWidth", 0.025, false},
                         {"DrwLegendTableLegendWidth", 0.04, false},
                         {"DrwLegendTableCountPerViewWidth", 0.012, false},
                         {"DrwLegendTableTotalCountWidth", 0.018, false},
                         {"DrwLegendTableTitleHeight", 0.012, false},
                         {"DrwLegendTableHeadersHeight", 0.008, false},
                         {"DrwLegendTableReportedItemsHeight", 0.006, false},
                         {"DrwLegendTableImageAlignment", 2, true},
                         {"DrwLegendTableLegendAlignment", 3, true},
                         {"DrwLegendTableTotalCountAlignment", 7, true},  // no such entry: left
                         {"DrwLegendTableTitleAlignment", 2, true}};
  for (const Edit& e : kEdits) {
    if (e.isCode)
      WriteCode(e.key, static_cast<unsigned>(e.metres));
    else
      Write(e.key, e.metres);
  }
  EXPECT_EQ(10, changes) << "the unknown code draws as the default did";
  EXPECT_EQ((std::vector<double>{25, 40, 12, 18}), Widths(preview));
  EXPECT_DOUBLE_EQ(12, preview.TitleHeight());
  EXPECT_DOUBLE_EQ(8, preview.HeadersHeight());
  EXPECT_DOUBLE_EQ(6, preview.ReportedItemsHeight());
  EXPECT_EQ(Alignment::Center, preview.Columns()[0].alignment);
  EXPECT_EQ(Alignment::Right, preview.Columns()[1].alignment);
  EXPECT_EQ(Alignment::Left, preview.Columns()[2].alignment);
  EXPECT_EQ(Alignment::Left, preview.Columns()[3].alignment);
  EXPECT_EQ(Alignment::Center, preview.TitleAlignment());
  int one = 1;
  ASSERT_EQ(1, Rep(GetParam().repository).WriteAttr("DrwLegendTableImageHeight", &one, 1));
  EXPECT_TRUE(preview.ImageFitsRow());
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

// The unit comes from the drafting options whichever repository holds the options.
TEST_P(ZorLegendTablePreviewTest, RedrawsInTheNewUnitWhenItChanges) {
  ZorLegendTablePreview preview(page);
  int changes = 0;
  preview.SetOnChanged([&] { ++changes; });
  SetUnit(3);
  EXPECT_EQ(1, changes);
  EXPECT_EQ("cm", preview.Unit());
  EXPECT_EQ((std::vector<double>{2, 3, 1.5, 1.5}), Widths(preview));
  EXPECT_DOUBLE_EQ(1, preview.TitleHeight());
  SetUnit(5);
  EXPECT_EQ("in", preview.Unit());
  EXPECT_NEAR(30 / 25.4, preview.Columns()[1].width, 1e-5);
  EXPECT_NEAR(80 / 25.4, preview.Width(), 1e-4);
  // A write that does not change the unit redraws nothing.
  SetUnit(5);
  EXPECT_EQ(2, changes);
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

// The page may go before its preview (the window closes its pages first): the preview then
// shows an empty table and is told of no further change.
TEST_P(ZorLegendTablePreviewTest, OutlivesItsPage) {
  auto preview = std::make_unique<ZorLegendTablePreview>(page);
  page = nullptr;
  preview->Refresh();
  EXPECT_DOUBLE_EQ(0, preview->Width());
  Write("DrwLegendTableLegendWidth", 0.05);
  EXPECT_DOUBLE_EQ(0, preview->Width());
  preview.reset();
  Write("DrwLegendTableLegendWidth", 0.06);  // no callback of the gone preview runs
}

INSTANTIATE_TEST_SUITE_P(Pages, ZorLegendTablePreviewTest, ::testing::ValuesIn(kPages),
                         [](const auto& iInfo) { return std::string(iInfo.param.repository); });

}  // namespace

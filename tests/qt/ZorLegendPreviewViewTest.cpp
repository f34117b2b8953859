// The legend table preview on screen, offscreen: the picture keeps the table's proportions in
// any size, places each column where its widths put it, draws each column's text where its
// alignment puts it, and redraws when a person types a new width on the page or the paper unit
// changes. A screenshot of it is kept for a person to look at.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cmath>
#include <cstdlib>

#include "ZorClassDictionary.h"
#include "ZorQtLegendPreviewView.h"
#include "ZorQtTestSupport.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSysSettingRepository.h"

namespace {

class ZorLegendPreviewView : public ZorQtTest {
 protected:
  void SetUp() override {
    ZorQtTest::SetUp();
    page = ZorAdopt(dynamic_cast<ZorVidCtl*>(
        ZorClassDictionary::Instance().Create("ZorDrwLegendTableLayoutVID")));
    ASSERT_TRUE(page);
    ASSERT_EQ(S_OK, page->EnsureTemplate());
    view = std::make_unique<ZorQtLegendPreviewView>(page);
    view->resize(400, 200);
    view->show();
    Settle();
  }
  void TearDown() override {
    view.reset();
    page = nullptr;
    ZorQtTest::TearDown();
  }
  static ZorSysSettingRepository& Rep() {
    return *ZorSysSettingRepository::GetRepository("DraftingOptions", 0);
  }
  // The page's property, as its field commits it.
  void SetLength(const char* iProperty, const char* iText) {
    ASSERT_EQ(S_OK, ZorSYPIntrospection::SetProperty(page, iProperty,
                                                     ZorSYPValue(ZorUnicodeString(iText))));
  }
  // The leftmost and rightmost x of dark pixels in a cell's inner band, text included.
  static std::pair<int, int> InkSpan(const QImage& iShot, const QRectF& iCell) {
    int first = -1, last = -1;
    const QRect inner = iCell.toRect().adjusted(3, 3, -3, -3);
    for (int x = inner.left(); x <= inner.right(); ++x)
      for (int y = inner.top(); y <= inner.bottom(); ++y)
        if (qGray(iShot.pixel(x, y)) < 128) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    return {first, last};
  }

  ZorVar<ZorVidCtl> page;
  std::unique_ptr<ZorQtLegendPreviewView> view;
};

TEST_F(ZorLegendPreviewView, ColumnsAreDrawnToScaleSideBySide) {
  const double scale = view->PixelsPerUnit();
  ASSERT_GT(scale, 0.0);
  const double kWidths[] = {20, 30, 15, 15};  // the declared defaults, in mm
  for (int c = 0; c < 4; ++c) {
    const QRectF cell = view->CellRect(1, c);
    EXPECT_NEAR(kWidths[c] * scale, cell.width(), 1e-9) << c;
    if (c > 0) {
      EXPECT_DOUBLE_EQ(view->CellRect(1, c - 1).right(), cell.left()) << c;
    }
    for (int r = 2; r < 2 + ZorLegendTablePreview::kItemRows; ++r)
      EXPECT_DOUBLE_EQ(cell.left(), view->CellRect(r, c).left()) << r;
  }
  EXPECT_NEAR(10 * scale, view->CellRect(0, 0).height(), 1e-9);
  EXPECT_NEAR(7 * scale, view->CellRect(1, 0).height(), 1e-9);
  EXPECT_NEAR(5 * scale, view->CellRect(2, 0).height(), 1e-9);
  // The table fits the view in both directions.
  EXPECT_LE(view->CellRect(0, 0).width(), view->width());
  EXPECT_LE(view->CellRect(2 + ZorLegendTablePreview::kItemRows - 1, 3).bottom(), view->height());
  EXPECT_EQ("Legend table preview", view->accessibleName().toStdString());
  EXPECT_EQ(view->Preview().Description(), view->accessibleDescription().toStdString());
}

// Typed on the page: the preview changes at once, the other columns keep their widths.
TEST_F(ZorLegendPreviewView, TypedWidthRedrawsThePreview) {
  SetLength("LegendWidth", "60");
  Settle();
  const double scale = view->PixelsPerUnit();
  EXPECT_NEAR(60 * scale, view->CellRect(1, 1).width(), 1e-9);
  EXPECT_NEAR(20 * scale, view->CellRect(1, 0).width(), 1e-9);
  EXPECT_NE(std::string::npos,
            view->accessibleDescription().toStdString().find("Legend 60 mm wide"));
  int unit = 3;
  ASSERT_EQ(1, Rep().WriteAttr("DrwPaperLengthUnit", &unit, 1));
  Settle();
  EXPECT_NE(std::string::npos,
            view->accessibleDescription().toStdString().find("Legend 6 cm wide"));
  // The proportions do not depend on the unit.
  EXPECT_NEAR(3.0, view->CellRect(1, 1).width() / view->CellRect(1, 0).width(), 1e-9);
}

// The size under the picture reads as plain decimals, however wide the table is typed.
TEST_F(ZorLegendPreviewView, CaptionShowsTheSizeInPlainDecimals) {
  const struct {
    const char* property;
    const char* typed;  // in mm
    const char* caption;
  } cases[] = {
      {"LegendWidth", "30", "80 \u00d7 32 mm"},
      {"LegendWidth", "12.5", "62.5 \u00d7 32 mm"},
      {"ImageWidth", "100000", "100060 \u00d7 32 mm"},
      {"TitleHeight", "123456", "80 \u00d7 123478 mm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SetLength("LegendWidth", "30");
    SetLength("ImageWidth", "20");
    SetLength("TitleHeight", "10");
    SetLength(c.property, c.typed);
    Settle();
    EXPECT_EQ(c.caption, view->Preview().Caption());
    EXPECT_EQ(std::string::npos, view->accessibleDescription().toStdString().find("e+"));
  }
}

// Left, centred and right, as a person sees them: where the ink of the header text sits in its
// cell.
TEST_F(ZorLegendPreviewView, HeaderTextSitsWhereItsColumnAligns) {
  SetLength("LegendWidth", "60");
  struct Case {
    unsigned code;
    const char* where;
  };
  for (const Case& c : {Case{1, "left"}, Case{2, "centre"}, Case{3, "right"}}) {
    ASSERT_EQ(1, Rep().WriteAttr("DrwLegendTableLegendAlignment", &c.code, 1));
    Settle();
    const QImage shot = view->grab().toImage();
    const QRectF cell = view->CellRect(1, 1);
    const auto [first, last] = InkSpan(shot, cell);
    ASSERT_GE(first, 0) << c.where << ": no text drawn";
    const double leftGap = first - cell.left();
    const double rightGap = cell.right() - last;
    switch (c.code) {
      case 1:
        EXPECT_LT(leftGap, rightGap / 4) << c.where;
        break;
      case 2:
        EXPECT_NEAR(leftGap, rightGap, 4.0) << c.where;
        break;
      default:
        EXPECT_LT(rightGap, leftGap / 4) << c.where;
    }
  }
  if (const char* dir = std::getenv("ZOR_SCREENSHOT_DIR"))
    view->grab().save(QString(dir) + "/legend-table-preview.png");
}

}  // namespace

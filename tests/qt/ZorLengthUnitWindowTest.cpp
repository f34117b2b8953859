// Lengths and their unit in the options window, as a person sees them: the unit beside each
// length field, its tooltip, the range shown beside a field whose typed text cannot be taken,
// and every open length shown in a new paper unit as soon as it is picked on the drafting page.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>

#include "ZorQtTestSupport.h"
#include "ZorSysSettingRepository.h"

namespace {

const char* const kLegend = "ZorDrwLegendTableLayoutVID";

class ZorLengthUnitWindow : public ZorQtTest {};

TEST_F(ZorLengthUnitWindow, PickedPaperUnitConvertsTheOpenLegendPageAtOnce) {
  auto window = OpenWindow();
  auto* field = FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble");
  auto* unit = FindIn<QLabel>(*window, kLegend, "TitleHeightEditor", "UnitLabel");
  ASSERT_TRUE(field && unit);
  EXPECT_EQ("10", field->text());
  EXPECT_EQ("mm", unit->text());
  EXPECT_EQ("Title height, in mm: from 0 to 100000; 10 by default.", field->toolTip());

  window->SelectPage("Drafting");
  auto* chooser = window->Tabs()->currentWidget()->findChild<QComboBox*>("UnitCombo");
  ASSERT_NE(nullptr, chooser);
  EXPECT_EQ("Millimetres (mm)", chooser->currentText());
  // Two steps down the closed chooser, as with the keyboard.
  QTest::keyClick(chooser, Qt::Key_Down);
  QTest::keyClick(chooser, Qt::Key_Down);
  Settle(&window->Renderer());
  EXPECT_EQ("Inches (in)", chooser->currentText());

  window->SelectPage("Legend table");
  Settle(&window->Renderer());
  EXPECT_EQ("0.393701", field->text());
  EXPECT_EQ("in", unit->text());
  EXPECT_EQ("Title height, in in: from 0 to 3937; 0.393701 by default.", field->toolTip());
  auto* legendWidth = FindIn<QLineEdit>(*window, kLegend, "LegendWidthEditor", "edtDouble");
  ASSERT_NE(nullptr, legendWidth);
  EXPECT_EQ("1.1811", legendWidth->text());  // the default 30 mm
  int code = 0;
  ZorSysSettingRepository::GetRepository("DraftingOptions")->ReadAttr("DrwPaperLengthUnit", &code);
  EXPECT_EQ(5, code);
}

TEST_F(ZorLengthUnitWindow, TypedLengthBeyondTheRangeShowsTheRangeBesideTheField) {
  auto window = OpenWindow();
  auto* field = FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble");
  auto* message = FindIn<QLabel>(*window, kLegend, "TitleHeightEditor", "RefusalLabel");
  ASSERT_TRUE(field && message);
  EXPECT_TRUE(message->isHidden());
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, "200000");
  Settle(&window->Renderer());
  EXPECT_FALSE(message->isHidden());
  EXPECT_EQ("Enter a length between 0 and 100000 mm.", message->text());
  // In the colour of every refusal in the window, the custom lists' faults as well.
  EXPECT_EQ(ZorQtWarningColour(), message->palette().color(message->foregroundRole()));
  EXPECT_TRUE(message->wordWrap());
  if (const char* dir = std::getenv("ZOR_SCREENSHOT_DIR"))
    window->grab().save(QString(dir) + "/legend-table-refused-length.png");
  field->selectAll();
  QTest::keyClicks(field, "20");
  Settle(&window->Renderer());
  EXPECT_TRUE(message->isHidden()) << "gone once the text can be taken";
}

}  // namespace

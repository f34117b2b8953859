// The options window where its user left it: size, position and page kept across sessions, a
// minimum size below which its pages scroll, a status line that shortens with its window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "ZorQtTestSupport.h"
#include "ZorSysSettingRepository.h"

namespace {

class ZorOptionsWindowPlace : public ZorQtTest {
 protected:
  static QString Current(ZorQtOptionsWindow& iWindow) {
    return iWindow.Tabs()->tabText(iWindow.Tabs()->currentIndex());
  }
};

// Closed by OK, by Cancel or by Escape, the window opens next time as it was left.
TEST_F(ZorOptionsWindowPlace, SizePositionAndPageAreKeptAcrossSessions) {
  const struct {
    const char* how;
    QDialogButtonBox::StandardButton button;  // NoButton: Escape
    QRect geometry;
    const char* page;
  } cases[] = {
      {"OK", QDialogButtonBox::Ok, QRect(40, 30, 640, 500), "Standards"},
      {"Cancel", QDialogButtonBox::Cancel, QRect(100, 60, 700, 560), "Sheet templates"},
      {"Escape", QDialogButtonBox::NoButton, QRect(20, 20, 600, 450), "Drafting"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    {
      auto window = OpenWindow();
      window->resize(c.geometry.size());
      window->move(c.geometry.topLeft());
      ASSERT_TRUE(window->SelectPage(c.page));
      Settle(&window->Renderer());
      if (c.button != QDialogButtonBox::NoButton)
        QTest::mouseClick(window->Buttons()->button(c.button), Qt::LeftButton);
      else
        QTest::keyClick(window.get(), Qt::Key_Escape);
      Settle(&window->Renderer());
      ASSERT_FALSE(window->isVisible());
    }
    Reload();  // as the next session reads it from disk
    auto window = OpenWindow();
    EXPECT_EQ(c.geometry.size(), window->size());
    EXPECT_EQ(c.geometry.topLeft(), window->pos());
    EXPECT_EQ(QString(c.page), Current(*window));
    window->reject();
  }
  EXPECT_NE(std::string::npos,
            ZorReadFile(userDir.File("DraftingOptionsWindow.json")).find("WindowGeometry"));
}

// A place no screen shows any more (a monitor unplugged) gives a window on the screen.
TEST_F(ZorOptionsWindowPlace, PlaceOffEveryScreenIsNotUsed) {
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository("DraftingOptionsWindow");
  const int offScreen[4] = {5000, 4000, 700, 500};
  ASSERT_EQ(1, rep->WriteAttr("WindowGeometry", offScreen, 4));
  auto window = OpenWindow();
  EXPECT_TRUE(window->screen()->availableGeometry().intersects(window->geometry()));
  window->reject();
}

// Made as small as it goes, the window keeps its rows whole and scrolls; the status line
// shortens and its tooltip has the whole text.
TEST_F(ZorOptionsWindowPlace, SmallestWindowScrollsItsPageAndElidesItsStatus) {
  auto window = OpenWindow();
  window->SelectPage("Legend table");
  window->resize(100, 100);
  Settle(&window->Renderer());
  EXPECT_EQ(window->minimumSize(), window->size());
  auto* scroll = qobject_cast<QScrollArea*>(window->Tabs()->currentWidget());
  ASSERT_NE(nullptr, scroll);
  EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
  EXPECT_GE(scroll->widget()->height(), scroll->widget()->minimumSizeHint().height())
      << "the rows are not crushed";
  const QString full = window->StatusLine()->toolTip();
  EXPECT_TRUE(full.startsWith("Settings: ")) << full.toStdString();
  EXPECT_NE(full, window->StatusLine()->text());
  EXPECT_TRUE(window->StatusLine()->text().contains(QChar(0x2026)));
  EXPECT_LE(window->StatusLine()->width(), window->width());
  if (const char* shot = getenv("ZOR_TEST_SCREENSHOT_DIR"))
    window->grab().save(QString(shot) + "/options-smallest.png");
  window->resize(1400, 700);
  Settle(&window->Renderer());
  EXPECT_EQ(full, window->StatusLine()->text()) << "with room, the whole text";
}

}  // namespace

// The frame template chooser in the options window, through the real Qt widgets: Add opens the
// PLM object chooser's dialog, the user selects two rows and presses OK, the combo lists them.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "ZorPLMObjectChooser.h"
#include "ZorPLMStore.h"
#include "ZorQtTestSupport.h"
#include "ZorSysSettingRepository.h"

namespace {

// Drives the frame template picker of an options window with synthetic mouse clicks and checks
// what reaches the combo and the stored setting. The fixture fills a fresh database with three
// objects, which the chooser then lists. Each test opens the window, clicks its add button and
// gets the Qt dialog by asking the window's renderer for the widget of the running chooser's own
// dialog. Settle has to run between a click and the checks on its outcome.
const char* const kFrames = "ZorDrwFrameTemplateVID";

class ZorPLMChooserWindow : public ZorQtTest {
 protected:
  void SetUp() override {
    ZorQtTest::SetUp();
    const std::string path = userDir.File("objects.sqlite");
    // Set only for the test's length; TearDown removes it so that later tests in the same process
    // do not inherit this path.
    setenv("ZOR_PLM_DATABASE", path.c_str(), 1);
    std::string error;
    auto store = ZorPLMStore::Open(path, ZorPLMOpenMode::Create, error);
    // A fatal failure here makes gtest skip the test body, so no test runs against a half-filled
    // store.
    ASSERT_TRUE(store) << error;
    // The tests pick by row number and count on this order: A0 is row 0, A3 row 1, A4 row 2.
    for (const char* id : {"A0", "A3", "A4"}) {
      ZorPLMObjectRecord r;
      r.type = "OskRepReference";
      r.alias = std::string(id) + " frame";
      r.externalId = std::string("FRM-") + id;
      r.attributes = {{"V_discipline", "Drafting"}, {"V_usage", "DraftingRepresentation"}};
      ASSERT_EQ(ZorPLMStatus::Ok, store->Add(r, error)) << error;
    }
  }
  void TearDown() override {
    unsetenv("ZOR_PLM_DATABASE");
    ZorQtTest::TearDown();
  }
  // The chooser as its dialog shows it over the options window.
  static QDialog* OpenChooser(ZorQtOptionsWindow& iWindow) {
    auto* add = Find<QAbstractButton>(iWindow, kFrames, "AddPLMButton");
    if (!add) return nullptr;
    QTest::mouseClick(add, Qt::LeftButton);
    Settle(&iWindow.Renderer());
    // Exactly one chooser must be running, so one left open by an earlier step gives null here and
    // stops the caller at its ASSERT.
    if (ZorPLMObjectChooser::Running().size() != 1) return nullptr;
    return dynamic_cast<QDialog*>(
        iWindow.Renderer().WidgetOf(ZorPLMObjectChooser::Running()[0]->GetDialog()));
  }
};

TEST_F(ZorPLMChooserWindow, AddOpensTheChooserDialogAndTheTwoPickedTemplatesFillTheCombo) {
  auto window = OpenWindow();
  auto* add = Find<QAbstractButton>(*window, kFrames, "AddPLMButton");
  auto* combo = Find<QComboBox>(*window, kFrames, "RepresentationsCombo");
  ASSERT_NE(nullptr, add);
  ASSERT_NE(nullptr, combo);
  // One entry is there before any pick, so the two picked templates land at indexes 1 and 2 and
  // the count becomes 3.
  EXPECT_EQ(1, combo->count());
  QTest::mouseClick(add, Qt::LeftButton);
  Settle(&window->Renderer());

  ASSERT_EQ(1u, ZorPLMObjectChooser::Running().size());
  ZorPLMObjectChooser* chooser = ZorPLMObjectChooser::Running()[0];
  auto* dialog = dynamic_cast<QDialog*>(window->Renderer().WidgetOf(chooser->GetDialog()));
  ASSERT_NE(nullptr, dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ("PLM Object Chooser", dialog->windowTitle());
  auto* list = dialog->findChild<QListWidget*>();
  ASSERT_NE(nullptr, list);
  ASSERT_EQ(3, list->count());
  list->item(1)->setSelected(true);
  list->item(2)->setSelected(true);
  // The picture has to be taken before OK, which ends the chooser.
  if (const char* shot = getenv("ZOR_TEST_SCREENSHOT_DIR"))
    dialog->grab().save(QString(shot) + "/plm-chooser-dialog.png");
  auto* buttons = dialog->findChild<QDialogButtonBox*>();
  ASSERT_NE(nullptr, buttons);
  QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
  Settle(&window->Renderer());

  EXPECT_TRUE(ZorPLMObjectChooser::Running().empty());
  ASSERT_EQ(3, combo->count());
  EXPECT_EQ("A3 frame", combo->itemText(1));
  EXPECT_EQ("A4 frame", combo->itemText(2));
  // Of the two picks the first becomes current, and the setting holds that one as type, external
  // ID and a last part: OskRepReference, FRM-A3, A.
  EXPECT_EQ("A3 frame", combo->currentText());
  ZorUnicodeString current;
  ZorSysSettingRepository::GetRepository("DraftingOptions")->ReadAttr("FrameTemplate", &current);
  EXPECT_EQ("OskRepReference/FRM-A3/A", current.Std());
  auto* remove = Find<QAbstractButton>(*window, kFrames, "RemovePLMButton");
  ASSERT_NE(nullptr, remove);
  EXPECT_TRUE(remove->isEnabled());
}

TEST_F(ZorPLMChooserWindow, DoubleClickPicksTheRowAndClosesTheChooser) {
  auto window = OpenWindow();
  QDialog* dialog = OpenChooser(*window);
  ASSERT_NE(nullptr, dialog);
  auto* list = dialog->findChild<QListWidget*>();
  ASSERT_NE(nullptr, list);
  ASSERT_EQ(3, list->count());
  // visualItemRect answers in viewport coordinates, which is why the mouse events go to the
  // viewport and not to the list itself.
  const QPoint row = list->visualItemRect(list->item(2)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
  Settle(&window->Renderer());
  EXPECT_TRUE(ZorPLMObjectChooser::Running().empty());
  auto* combo = Find<QComboBox>(*window, kFrames, "RepresentationsCombo");
  ASSERT_EQ(2, combo->count());
  EXPECT_EQ("A4 frame", combo->currentText());
}

// Wherever the options window stands, the chooser opens over it and wholly on the screen.
TEST_F(ZorPLMChooserWindow, ChooserOpensCentredOnTheWindowAndOnTheScreen) {
  auto window = OpenWindow();
  const QRect screen = window->screen()->availableGeometry();
  struct Case {
    const char* where;
    QPoint topLeft;
    bool centred;
  };
  // The second case leaves a corner of about 100 by 80 pixels on the screen, the third a strip 60
  // pixels wide. Centring there would push the chooser off the screen, so only the first case
  // checks it.
  const Case cases[] = {
      {"in the middle", screen.center() - QPoint(window->width() / 2, window->height() / 2), true},
      {"half off the right and bottom", screen.bottomRight() - QPoint(100, 80), false},
      {"half off the left and top", screen.topLeft() - QPoint(window->width() - 60, 300), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    window->move(c.topLeft);
    Settle(&window->Renderer());
    window->activateWindow();
    QDialog* dialog = OpenChooser(*window);
    ASSERT_NE(nullptr, dialog);
    const QRect shown = dialog->frameGeometry();
    EXPECT_TRUE(screen.contains(shown))
        << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    if (c.centred) {
      // The horizontal and vertical offsets are added: 2 and 2 pass, 3 and 2 do not.
      EXPECT_LE((shown.center() - window->frameGeometry().center()).manhattanLength(), 4);
    }
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    // Cancel ends this chooser so that the next round again finds exactly one running.
    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    Settle(&window->Renderer());
    ASSERT_TRUE(ZorPLMObjectChooser::Running().empty());
  }
}

}  // namespace

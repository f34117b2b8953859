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
#include <QTest>

#include "ZorPLMObjectChooser.h"
#include "ZorPLMStore.h"
#include "ZorQtTestSupport.h"
#include "ZorSysSettingRepository.h"

namespace {

const char* const kFrames = "ZorDrwFrameTemplateVID";

class ZorPLMChooserWindow : public ZorQtTest {
 protected:
  void SetUp() override {
    ZorQtTest::SetUp();
    const std::string path = userDir.File("objects.sqlite");
    setenv("ZOR_PLM_DATABASE", path.c_str(), 1);
    std::string error;
    auto store = ZorPLMStore::Open(path, ZorPLMOpenMode::Create, error);
    ASSERT_TRUE(store) << error;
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
};

TEST_F(ZorPLMChooserWindow, AddOpensTheChooserDialogAndTheTwoPickedTemplatesFillTheCombo) {
  auto window = OpenWindow();
  auto* add = Find<QAbstractButton>(*window, kFrames, "AddPLMButton");
  auto* combo = Find<QComboBox>(*window, kFrames, "RepresentationsCombo");
  ASSERT_NE(nullptr, add);
  ASSERT_NE(nullptr, combo);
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
  EXPECT_EQ("A3 frame", combo->currentText());
  ZorUnicodeString current;
  ZorSysSettingRepository::GetRepository("DraftingOptions")->ReadAttr("FrameTemplate", &current);
  EXPECT_EQ("OskRepReference/FRM-A3/A", current.Std());
  auto* remove = Find<QAbstractButton>(*window, kFrames, "RemovePLMButton");
  ASSERT_NE(nullptr, remove);
  EXPECT_TRUE(remove->isEnabled());
}

}  // namespace

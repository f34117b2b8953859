// The drafting options window as people use it: typing, locking, searching, resetting, saving
// and cancelling, through the real Qt widgets.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "ZorQtTestSupport.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorVidCtlButton.h"

namespace {

const char* const kLegend = "ZorDrwLegendTableLayoutVID";

double ReadDouble(const char* iKey) {
  double value = -1;
  ZorSysSettingRepository::GetRepository("DraftingOptions")->ReadAttr(iKey, &value);
  return value;
}

class ZorOptionsWindow : public ZorQtTest {};

TEST_F(ZorOptionsWindow, TitleHeightTypedInInchesIsStoredInMetres) {
  const int inches = 5;
  ASSERT_EQ(1, ZorSysSettingRepository::GetRepository("DraftingOptions")
                   ->WriteAttr("DrwPaperLengthUnit", &inches));
  auto window = OpenWindow();
  auto* editor = FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble");
  ASSERT_NE(nullptr, editor);
  EXPECT_EQ("0.393701", editor->text());  // the default 0.01 m, in inches
  Type(editor, "2");
  EXPECT_DOUBLE_EQ(2 / 39.370078740157, ReadDouble("DrwLegendTableTitleHeight"));
  Settle(&window->Renderer());
  EXPECT_EQ("2", editor->text());
  const ZorQtOptionsWindow::Option* option = window->FindOption("DrwLegendTableTitleHeight");
  ASSERT_NE(nullptr, option);
  EXPECT_FALSE(option->mark->isHidden()) << "a changed option is marked";
  EXPECT_TRUE(option->reset->isEnabled());
}

// With a paper unit code the drafting options do not name, the page shows millimetres; the
// length it shows is one a person can type back into its editor.
TEST_F(ZorOptionsWindow, LengthShownInAnUnnamedUnitIsOneItsEditorTakes) {
  const int unnamed = 2;
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository("DraftingOptions");
  ASSERT_EQ(1, rep->WriteAttr("DrwPaperLengthUnit", &unnamed));
  const double stored = 0.2;
  ASSERT_EQ(1, rep->WriteAttr("DrwLegendTableLegendWidth", &stored));
  auto window = OpenWindow();
  auto* editor = FindIn<QLineEdit>(*window, kLegend, "LegendWidthEditor", "edtDouble");
  ASSERT_NE(nullptr, editor);
  EXPECT_EQ("200", editor->text());
  Type(editor, "250");
  EXPECT_DOUBLE_EQ(0.25, ReadDouble("DrwLegendTableLegendWidth"));
  Settle(&window->Renderer());
  EXPECT_EQ("250", editor->text());
}

// An administrator locks the title height on the page and saves; a user then sees the value,
// cannot edit it, and is told who locked it.
TEST_F(ZorOptionsWindow, OptionLockedByAnAdministratorIsDisabledForAUserAndSaysWhoLockedIt) {
  AddAdminLevel();
  ZorSettingEnvironment::SetAdminLevel(0);
  Reload();
  {
    auto window = OpenWindow();
    auto* lock = Find<QToolButton>(*window, kLegend, "TitleHeightLock");
    ASSERT_NE(nullptr, lock);
    EXPECT_TRUE(lock->isEnabled());
    EXPECT_EQ("Not locked. Click to lock it for the levels below yours (level 0)", lock->toolTip());
    QTest::mouseClick(lock, Qt::LeftButton);
    Settle(&window->Renderer());
    EXPECT_TRUE(lock->isChecked());
    EXPECT_EQ(
        "Locked by you (administrator level 0): the levels below cannot change it. Click to "
        "unlock",
        lock->toolTip());
    window->accept();
  }
  ZorSettingEnvironment::SetAdminLevel(-1);
  Reload();
  auto window = OpenWindow();
  auto* editor = FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble");
  auto* check = FindIn<QCheckBox>(*window, kLegend, "TitleHeightEditor", "NoOverloadCheck");
  auto* lock = Find<QToolButton>(*window, kLegend, "TitleHeightLock");
  ASSERT_TRUE(editor && check && lock);
  EXPECT_FALSE(editor->isEnabled());
  EXPECT_FALSE(editor->isHidden()) << "a locked option keeps its value in sight";
  EXPECT_EQ("10", editor->text());
  EXPECT_FALSE(check->isEnabled());
  EXPECT_FALSE(lock->isEnabled());
  EXPECT_EQ("Locked by an administrator: you cannot change it", lock->toolTip());
  EXPECT_EQ(lock->toolTip(), editor->toolTip());
  // Options nobody locked stay editable.
  EXPECT_TRUE(FindIn<QLineEdit>(*window, kLegend, "ImageWidthEditor", "edtDouble")->isEnabled());
}

TEST_F(ZorOptionsWindow, SearchKeepsOnlyTheMatchingOptionsAndHighlightsThem) {
  auto window = OpenWindow();
  QTest::keyClicks(window->SearchField(), "title");
  Settle(&window->Renderer());
  QStringList shown;
  for (const ZorQtOptionsWindow::Option& option : window->Options()) {
    QWidget* label = window->Renderer().WidgetOf(option.labelWidget.Get());
    ASSERT_NE(nullptr, label);
    if (!label->isHidden()) {
      shown << option.label;
      EXPECT_FALSE(label->styleSheet().isEmpty()) << "highlighted: " << option.label.toStdString();
    }
  }
  EXPECT_EQ(QStringList({"Title height", "Title alignment"}), shown);
  EXPECT_FALSE(FindIn<QLineEdit>(*window, kLegend, "ImageWidthEditor", "edtDouble")->isVisible());
  QTabWidget* tabs = window->Tabs();
  EXPECT_EQ("Legend table (2)", tabs->tabText(0));
  EXPECT_FALSE(tabs->isTabVisible(1)) << "the drafting page has no title option";
  // A key finds its option too; clearing the search shows everything again.
  window->SearchField()->setText("DrwLegendTableHeadersHeight");
  EXPECT_TRUE(FindIn<QLineEdit>(*window, kLegend, "HeadersHeightEditor", "edtDouble")->isVisible());
  EXPECT_FALSE(FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble")->isVisible());
  window->SearchField()->clear();
  EXPECT_TRUE(FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble")->isVisible());
  EXPECT_EQ("Legend table", tabs->tabText(0));
  EXPECT_TRUE(tabs->isTabVisible(1));
}

TEST_F(ZorOptionsWindow, ResetBringsBackTheDefaultOfAModifiedOption) {
  const double wide = 0.05;
  ASSERT_EQ(1, ZorSysSettingRepository::GetRepository("DraftingOptions")
                   ->WriteAttr("DrwLegendTableLegendWidth", &wide));
  auto window = OpenWindow();
  const ZorQtOptionsWindow::Option* option = window->FindOption("DrwLegendTableLegendWidth");
  ASSERT_NE(nullptr, option);
  auto* editor = FindIn<QLineEdit>(*window, kLegend, "LegendWidthEditor", "edtDouble");
  EXPECT_EQ("50", editor->text());
  EXPECT_FALSE(option->mark->isHidden());
  EXPECT_TRUE(window->FindOption("DrwLegendTableTitleHeight")->mark->isHidden());
  QTest::mouseClick(option->reset, Qt::LeftButton);
  Settle(&window->Renderer());
  EXPECT_DOUBLE_EQ(0.03, ReadDouble("DrwLegendTableLegendWidth"));
  EXPECT_EQ("30", editor->text());
  EXPECT_TRUE(option->mark->isHidden());
  EXPECT_FALSE(option->reset->isEnabled());
}

TEST_F(ZorOptionsWindow, OkSavesAndCancelTakesBackWhatThePagesChanged) {
  {
    auto window = OpenWindow();
    Type(FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble"), "12");
    window->accept();
  }
  EXPECT_NE(std::string::npos,
            ZorReadFile(userDir.File("DraftingOptions.json")).find("DrwLegendTableTitleHeight"));
  {
    auto window = OpenWindow();
    Type(FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble"), "3");
    EXPECT_DOUBLE_EQ(0.003, ReadDouble("DrwLegendTableTitleHeight"));
    EXPECT_TRUE(window->isVisible()) << "Enter in a field commits it and leaves the window open";
    window->reject();
  }
  EXPECT_DOUBLE_EQ(0.012, ReadDouble("DrwLegendTableTitleHeight"));
}

// The drafting page is a style sheet and a page script: the combos come from the script
// functions, and the view scale follows the chosen range and is stored for it.
TEST_F(ZorOptionsWindow, ScriptPageFillsItsCombosAndEditsTheValueOfTheChosenRange) {
  auto window = OpenWindow();
  window->SelectPage("Drafting");
  QWidget* page = window->Tabs()->currentWidget();
  auto* iso = page->findChild<QComboBox*>("IsoToleranceCombo");
  auto* ansi = page->findChild<QComboBox*>("AnsiToleranceCombo");
  auto* ranges = page->findChild<QComboBox*>("RangeCombo");
  auto* fonts = page->findChild<QComboBox*>("FontCombo");
  auto* scale = page->findChild<QLineEdit*>("ScaleField");
  ASSERT_TRUE(iso && ansi && ranges && fonts && scale);
  EXPECT_EQ(4, iso->count());
  EXPECT_EQ("ISO 2768 - m", iso->currentText());
  EXPECT_EQ(3, ansi->count());
  EXPECT_GT(fonts->count(), 0);
  ASSERT_GT(ranges->count(), 1);
  Type(scale, "1:20");
  Settle(&window->Renderer());
  EXPECT_EQ("1:20", scale->text());
  // Another range shows its own value; coming back shows the one typed.
  const int first = ranges->currentIndex();
  const int other = first == 0 ? 1 : 0;
  ranges->setCurrentIndex(other);
  emit ranges->activated(other);
  Settle(&window->Renderer());
  EXPECT_NE("1:20", scale->text());
  ranges->setCurrentIndex(first);
  emit ranges->activated(first);
  Settle(&window->Renderer());
  EXPECT_EQ("1:20", scale->text());
}

TEST_F(ZorOptionsWindow, PagesWithoutTheirComponentsSayTheyAreNotAvailable) {
  // Every shipped page has its components in this build.
  {
    auto shipped = OpenWindow();
    for (int i = 0; i < shipped->Tabs()->count(); ++i)
      EXPECT_EQ(nullptr, shipped->Tabs()->widget(i)->findChild<QLabel*>("NotAvailable"))
          << shipped->Tabs()->tabText(i).toStdString();
  }
  // A page whose class is not registered says so, beside the pages that work.
  std::vector<ZorOptionsPage> pages = ZorOptionsPages();
  pages.push_back({"Future standards",
                   {"ZorDftTemplateStandardsVID", "ZorNotInThisBuildVID"},
                   nullptr,
                   nullptr});
  auto window = std::make_unique<ZorQtOptionsWindow>(nullptr, nullptr, pages);
  window->show();
  Settle(&window->Renderer());
  window->Tabs()->setCurrentIndex(static_cast<int>(pages.size()) - 1);
  auto* placeholder = window->Tabs()->currentWidget()->findChild<QLabel*>("NotAvailable");
  ASSERT_NE(nullptr, placeholder);
  EXPECT_EQ("Future standards: not available in this build (ZorNotInThisBuildVID).",
            placeholder->text().toStdString());
  EXPECT_TRUE(window->StatusLine()->text().startsWith(
      QString::fromStdString("Settings: " + userDir.Path())));
  EXPECT_TRUE(window->StatusLine()->text().endsWith("You edit as a user"));
}

// The Tables page opens the custom sort lists; the Display page offers the host's render styles.
TEST_F(ZorOptionsWindow, TablesAndDisplayPagesShowTheirComponents) {
  auto window = OpenWindow();
  for (const char* title : {"Tables", "Display"}) {
    ASSERT_TRUE(window->SelectPage(title));
    EXPECT_EQ(nullptr, window->Tabs()->currentWidget()->findChild<QLabel*>("NotAvailable"))
        << title;
  }
  auto* opener =
      Find<QToolButton>(*window, "ZorDbsCustomListsUsedToSortTablesButtonVID", "CustomListsButton");
  ASSERT_NE(nullptr, opener);
  EXPECT_FALSE(opener->text().isEmpty());
  EXPECT_NE(nullptr, Find<QWidget>(*window, "ZorHostRenderStyleFlyoutVID", "RenderStyleFlyout"));
}

// Every control a person can reach says what it is.
TEST_F(ZorOptionsWindow, EveryControlHasATooltipOrAnAccessibleName) {
  auto window = OpenWindow();
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractButton*>(w) &&
        !qobject_cast<QComboBox*>(w))
      continue;
    // Parts of Qt's own controls (a combo's list, a field's clear button) are theirs to name.
    if (w->parentWidget() && (qobject_cast<QComboBox*>(w->parentWidget()) ||
                              qobject_cast<QLineEdit*>(w->parentWidget())))
      continue;
    EXPECT_FALSE(w->toolTip().isEmpty() && w->accessibleName().isEmpty())
        << w->metaObject()->className() << " " << w->objectName().toStdString();
  }
}

}  // namespace

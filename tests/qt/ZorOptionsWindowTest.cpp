// The drafting options window as people use it: typing, locking, searching, resetting, saving
// and cancelling, through the real Qt widgets.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <functional>
#include <map>

#include "ZorQtTestSupport.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorVidCtlButton.h"

namespace {

// Widgets are looked up by component class and object name, worked with the mouse and keyboard,
// and then compared with what the repository holds. An edit reaches the DraftingOptions repository
// while the window is still open; accept also writes it to the JSON file, and reject puts the
// earlier value back. Lengths are stored in metres but shown in the chosen unit, so 0.01 is read
// as "10" in the default one. Settings a test needs are therefore written before OpenWindow, and
// Settle runs between a gesture and the checks that depend on the refreshed screen.
const char* const kLegend = "ZorDrwLegendTableLayoutVID";

// No expected value is negative, so a read that leaves the variable untouched fails the
// comparison.
double ReadDouble(const char* iKey) {
  double value = -1;
  ZorSysSettingRepository::GetRepository("DraftingOptions")->ReadAttr(iKey, &value);
  return value;
}

class ZorOptionsWindow : public ZorQtTest {};

// What names an option on screen: its row's label, or the page's heading over a component, or
// the component itself.
QWidget* Face(ZorQtOptionsWindow& iWindow, const ZorQtOptionsWindow::Option& iOption) {
  if (iOption.labelWidget.Get()) return iWindow.Renderer().WidgetOf(iOption.labelWidget.Get());
  if (iOption.heading) return iOption.heading;
  return iOption.widgets.empty() ? nullptr : iWindow.Renderer().WidgetOf(iOption.widgets[0].Get());
}

TEST_F(ZorOptionsWindow, TitleHeightTypedInInchesIsStoredInMetres) {
  // The unit is stored as a number, and 5 selects inches. It is written before the window opens,
  // so the editor's first text is already converted: 0.01 * 39.370078740157 = 0.3937007..., shown
  // with six decimals.
  const int inches = 5;
  ASSERT_EQ(1, ZorSysSettingRepository::GetRepository("DraftingOptions")
                   ->WriteAttr("DrwPaperLengthUnit", &inches));
  auto window = OpenWindow();
  auto* editor = FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble");
  ASSERT_NE(nullptr, editor);
  EXPECT_EQ("0.393701", editor->text());  // the default 0.01 m, in inches
  Type(editor, "2");
  // Two inches are 0.0508 m. The value is read before Settle, so the commit itself must have
  // stored it.
  EXPECT_DOUBLE_EQ(2 / 39.370078740157, ReadDouble("DrwLegendTableTitleHeight"));
  Settle(&window->Renderer());
  EXPECT_EQ("2", editor->text());
  const ZorQtOptionsWindow::Option* option = window->FindOption("DrwLegendTableTitleHeight");
  ASSERT_NE(nullptr, option);
  EXPECT_FALSE(option->mark->isHidden()) << "a changed option is marked";
  EXPECT_TRUE(option->reset->isEnabled());
}

// A comma typed in a length is its decimal separator; what cannot be read is refused with a
// message, never dropped unseen ("1,5" once committed 15).
TEST_F(ZorOptionsWindow, DecimalCommaInALengthIsTheSeparatorOrRefusedWithAMessage) {
  const struct {
    const char* typed;
    const char* shown;  // in the field once committed
    double stored;      // metres, typed in millimetres
    const char* message;
  } cases[] = {
      {"1,5", "1.5", 0.0015, nullptr},
      {"12,25", "12.25", 0.01225, nullptr},
      {",5", "0.5", 0.0005, nullptr},
      {"1.5", "1.5", 0.0015, nullptr},
      {"1,5,3", "1.53", 0.00153,
       "\"1.5,\" is not a number: type digits with one decimal separator (. or ,)"},
      {"1.2,5", "1.25", 0.00125,
       "\"1.2,\" is not a number: type digits with one decimal separator (. or ,)"},
      {"7x", "7", 0.007, "\"7x\" is not a number: type digits with one decimal separator (. or ,)"},
  };
  auto window = OpenWindow();
  auto* editor = FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble");
  ASSERT_NE(nullptr, editor);
  for (const auto& c : cases) {
    QToolTip::hideText();
    Type(editor, c.typed);
    Settle(&window->Renderer());
    EXPECT_EQ(c.shown, editor->text()) << c.typed;
    EXPECT_DOUBLE_EQ(c.stored, ReadDouble("DrwLegendTableTitleHeight")) << c.typed;
    EXPECT_EQ(c.message ? QString(c.message) : QString(),
              QToolTip::isVisible() ? QToolTip::text() : QString())
        << c.typed;
  }
}

// A length out of range stays in its field, marked, with the range beside it; OK says which
// option holds it and the window stays open; once mended, OK saves and closes.
TEST_F(ZorOptionsWindow, RefusedLengthStaysInItsFieldAndOkNamesItAndStaysOpen) {
  const struct {
    const char* typed;
    bool refused;
  } cases[] = {{"200000", true}, {"", true}, {"-", true}, {"25", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    auto window = OpenWindow();
    window->SelectPage("Legend Table");
    auto* editor = FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble");
    ASSERT_NE(nullptr, editor);
    const double before = ReadDouble("DrwLegendTableTitleHeight");
    Type(editor, c.typed);
    Settle(&window->Renderer());
    EXPECT_EQ(c.typed, editor->text()) << "never silently replaced";
    QStringList beside;
    for (QLabel* label : window->Tabs()->currentWidget()->findChildren<QLabel*>())
      if (label->isVisible() && label->text().contains("between 0 and 100000"))
        beside << label->text();
    if (!c.refused) {
      EXPECT_TRUE(beside.isEmpty()) << beside.join("|").toStdString();
      EXPECT_DOUBLE_EQ(0.025, ReadDouble("DrwLegendTableTitleHeight"));
      EXPECT_EQ("", ReadMessageBox([&]() { window->accept(); }));
      EXPECT_FALSE(window->isVisible());
      continue;
    }
    EXPECT_FALSE(beside.isEmpty());
    EXPECT_NE(QString(), editor->styleSheet()) << "the field is marked";
    if (const char* shot = getenv("ZOR_TEST_SCREENSHOT_DIR"); shot && *c.typed == '2')
      window->grab().save(QString(shot) + "/options-refused-length.png");
    EXPECT_DOUBLE_EQ(before, ReadDouble("DrwLegendTableTitleHeight"));
    // Away from the field and back: still there.
    window->SearchField()->setFocus();
    Settle(&window->Renderer());
    EXPECT_EQ(c.typed, editor->text());
    const QString said = ReadMessageBox([&]() { window->accept(); });
    EXPECT_TRUE(said.startsWith(QString("Title height: \"%1\" cannot be taken.").arg(c.typed)))
        << said.toStdString();
    EXPECT_TRUE(said.contains("between 0 and 100000")) << said.toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(editor, window->focusWidget()) << "the field to mend has the focus";
    window->reject();
  }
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
  // The level is set before Reload and the window opens after it, here and again in the user's
  // half of the test, so that settings and window both belong to the new level.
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
    // The lock has to outlast the Reload below, so the window is accepted and not merely destroyed
    // at the end of the block.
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
  // Someone who points at the greyed field gets the same explanation as on the lock button.
  EXPECT_EQ(lock->toolTip(), editor->toolTip());
  // Options nobody locked stay editable.
  EXPECT_TRUE(FindIn<QLineEdit>(*window, kLegend, "ImageWidthEditor", "edtDouble")->isEnabled());
}

// The columns stay where they are whatever the change marks show: an administrator's click on a
// lock lands where the lock was a moment before. Every no-overload check sits in its column.
TEST_F(ZorOptionsWindow, ColumnsStayPutWhenAnOptionBecomesChanged) {
  AddAdminLevel();
  ZorSettingEnvironment::SetAdminLevel(0);
  Reload();
  auto window = OpenWindow();
  // The left edge, on screen, of each no-overload check, lock button and Reset of the page.
  auto columns = [&]() {
    std::map<std::string, int> x;
    for (const ZorQtOptionsWindow::Option& option : window->Options()) {
      if (option.page != 0) continue;
      for (const ZorWeakRef<ZorVidCtl>& weak : option.widgets) {
        std::function<void(ZorVidCtl&)> visit = [&](ZorVidCtl& iNode) {
          const std::string name = iNode.GetName().Std();
          QWidget* w = window->Renderer().WidgetOf(&iNode);
          if (w && (name.find("NoOverload") != std::string::npos ||
                    iNode.IsAKindOf("ZorDbsLockButtonVID")))
            x[option.label.toStdString() + " " + name] = w->mapToGlobal(QPoint(0, 0)).x();
          for (int i = 0; i < iNode.GetChildCount(); ++i) visit(*iNode.GetChild(i));
        };
        if (weak.Get()) visit(*weak.Get());
      }
      if (option.reset)
        x[option.label.toStdString() + " Reset"] = option.reset->mapToGlobal(QPoint(0, 0)).x();
    }
    return x;
  };
  const std::map<std::string, int> before = columns();
  ASSERT_FALSE(before.empty());
  Type(FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble"), "12");
  Settle(&window->Renderer());
  ASSERT_FALSE(window->FindOption("DrwLegendTableTitleHeight")->mark->isHidden());
  EXPECT_EQ(before, columns());

  // The checks of one column, by the right edge of what a person sees: the box.
  std::map<std::string, int> rights;
  for (const ZorQtOptionsWindow::Option& option : window->Options())
    for (const ZorWeakRef<ZorVidCtl>& weak : option.widgets)
      if (ZorVidCtl* w = weak.Get()) {
        std::function<void(ZorVidCtl&)> visit = [&](ZorVidCtl& iNode) {
          if (iNode.GetName().Std().find("NoOverload") != std::string::npos)
            if (auto* check = dynamic_cast<QCheckBox*>(window->Renderer().WidgetOf(&iNode))) {
              QStyleOptionButton look;
              look.initFrom(check);
              const QRect box =
                  check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &look, check);
              rights[option.label.toStdString()] = check->mapToGlobal(box.topLeft()).x();
            }
          for (int i = 0; i < iNode.GetChildCount(); ++i) visit(*iNode.GetChild(i));
        };
        visit(*w);
      }
  for (const ZorQtOptionsWindow::Option& option : window->Options())
    if (option.page == 0) {
      EXPECT_TRUE(rights.count(option.label.toStdString())) << option.label.toStdString();
    }
  for (const auto& [label, x] : rights)
    EXPECT_EQ(rights.at("Title height"), x) << label << "'s no-overload box is out of its column";
}

TEST_F(ZorOptionsWindow, SearchKeepsOnlyTheMatchingOptionsAndHighlightsThem) {
  auto window = OpenWindow();
  QTest::keyClicks(window->SearchField(), "title");
  Settle(&window->Renderer());
  QStringList shown;
  for (const ZorQtOptionsWindow::Option& option : window->Options()) {
    QWidget* label = Face(*window, option);
    ASSERT_NE(nullptr, label);
    if (!label->isHidden()) {
      shown << option.label;
      EXPECT_FALSE(label->styleSheet().isEmpty()) << "highlighted: " << option.label.toStdString();
    }
  }
  EXPECT_EQ(QStringList({"Title height", "Title alignment", "Title block template"}), shown);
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

// Every page's options are searched, whatever component builds them: rows with labels, page
// scripts' rows, choosers under their headings, a button that opens a dialog.
TEST_F(ZorOptionsWindow, SearchFindsTheOptionsOfEveryPage) {
  const struct {
    const char* text;
    QStringList tabs;   // the tabs left, with their counts
    QStringList shown;  // the options shown
  } cases[] = {
      {"template",
       {"Sheet templates (3)"},
       {"Frame template", "Title block template", "Revision table template"}},
      {"standard",
       {"Drafting (1)", "Standards (3)"},
       {"Drafting standard", "Drafting standard", "Sheet standard", "3D annotation standard"}},
      {"custom", {"Tables (1)"}, {"Custom lists"}},
      {"DrwGeneralToleranceISO", {"Drafting (1)"}, {"ISO general tolerance class"}},
      {"no such option", {}, {}},
  };
  auto window = OpenWindow();
  for (const auto& c : cases) {
    window->SearchField()->setText(c.text);
    Settle(&window->Renderer());
    QStringList tabs, shown;
    for (int i = 0; i < window->Tabs()->count(); ++i)
      if (window->Tabs()->isTabVisible(i)) tabs << window->Tabs()->tabText(i);
    for (const ZorQtOptionsWindow::Option& option : window->Options()) {
      QWidget* face = Face(*window, option);
      ASSERT_NE(nullptr, face) << option.label.toStdString();
      if (!face->isHidden()) shown << option.label;
    }
    EXPECT_EQ(c.tabs, tabs) << c.text;
    EXPECT_EQ(c.shown, shown) << c.text;
  }
}

TEST_F(ZorOptionsWindow, ResetBringsBackTheDefaultOfAModifiedOption) {
  // 0.05 m appears as "50"; the reset below must bring back 0.03 m, shown as "30".
  const double wide = 0.05;
  ASSERT_EQ(1, ZorSysSettingRepository::GetRepository("DraftingOptions")
                   ->WriteAttr("DrwLegendTableLegendWidth", &wide));
  auto window = OpenWindow();
  const ZorQtOptionsWindow::Option* option = window->FindOption("DrwLegendTableLegendWidth");
  ASSERT_NE(nullptr, option);
  auto* editor = FindIn<QLineEdit>(*window, kLegend, "LegendWidthEditor", "edtDouble");
  EXPECT_EQ("50", editor->text());
  EXPECT_FALSE(option->mark->isHidden());
  // An option nobody touched stays unmarked, which shows that the mark belongs to the single
  // option and not to the page.
  EXPECT_TRUE(window->FindOption("DrwLegendTableTitleHeight")->mark->isHidden());
  QTest::mouseClick(option->reset, Qt::LeftButton);
  Settle(&window->Renderer());
  // The repository is checked as well as the field, because a reset that only changed the text
  // would lose the default.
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
  // Only the presence of the key in the file is tested; the value is covered by the last check of
  // the test.
  EXPECT_NE(std::string::npos,
            ZorReadFile(userDir.File("DraftingOptions.json")).find("DrwLegendTableTitleHeight"));
  {
    auto window = OpenWindow();
    Type(FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble"), "3");
    // The 3 typed here is already in the repository before OK, so reject has something to undo.
    EXPECT_DOUBLE_EQ(0.003, ReadDouble("DrwLegendTableTitleHeight"));
    EXPECT_TRUE(window->isVisible()) << "Enter in a field commits it and leaves the window open";
    window->reject();
  }
  // Cancel returns to the value this window opened with, the saved 12 mm, and not to the default
  // of 10 mm.
  EXPECT_DOUBLE_EQ(0.012, ReadDouble("DrwLegendTableTitleHeight"));
}

// Looking through every page and pressing OK writes no drafting option, as a user or as an
// administrator: a copy of a value in force (the paper unit the chooser shows, say) would hide
// a later change of the administrator's value or of the default.
TEST_F(ZorOptionsWindow, OkAfterLookingAtEveryPageWritesNoOption) {
  AddAdminLevel();
  for (const int level : {-1, 0}) {
    ZorSettingEnvironment::SetAdminLevel(level);
    Reload();
    {
      auto window = OpenWindow();
      for (const QString& page : window->PageTitles()) {
        window->SelectPage(page);
        Settle(&window->Renderer());
      }
      window->accept();
    }
    const std::string levelOption = level < 0 ? "" : " --level " + std::to_string(level);
    const ZorCommandResult exported =
        ZorRunCommand(ZorShellQuoted(ZOR_TEST_HOST_PATH) + " settings" + levelOption +
                      " export --repository DraftingOptions");
    EXPECT_EQ(0, exported.status);
    EXPECT_EQ(std::string::npos, exported.out.find("\"key\"")) << "level " << level << ":\n"
                                                               << exported.out;
  }
}

TEST_F(ZorOptionsWindow, ApplySavesAndKeepsTheWindowOpenAndCancelReturnsToWhatWasApplied) {
  auto window = OpenWindow();
  auto* title = FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble");
  Type(title, "12");
  QTest::mouseClick(window->Buttons()->button(QDialogButtonBox::Apply), Qt::LeftButton);
  Settle(&window->Renderer());
  EXPECT_TRUE(window->isVisible());
  EXPECT_NE(std::string::npos,
            ZorReadFile(userDir.File("DraftingOptions.json")).find("DrwLegendTableTitleHeight"));
  Type(title, "20");
  EXPECT_DOUBLE_EQ(0.02, ReadDouble("DrwLegendTableTitleHeight"));
  QTest::mouseClick(window->Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  Settle(&window->Renderer());
  EXPECT_FALSE(window->isVisible());
  EXPECT_DOUBLE_EQ(0.012, ReadDouble("DrwLegendTableTitleHeight"));
}

// Restore Defaults acts on the page in view; Cancel takes it back with everything else.
TEST_F(ZorOptionsWindow, RestoreDefaultsResetsThePageInViewAndCancelTakesItBack) {
  const double defaultTitle = ReadDouble("DrwLegendTableTitleHeight");
  const double wide = 0.05;
  ASSERT_EQ(1, ZorSysSettingRepository::GetRepository("DraftingOptions")
                   ->WriteAttr("DrwLegendTableLegendWidth", &wide));
  ASSERT_EQ(S_OK, ZorSysSettingRepository::GetRepository("DraftingOptions")->SaveRepository());
  auto window = OpenWindow();
  const ZorQtOptionsWindow::Option* legend = window->FindOption("DrwLegendTableLegendWidth");
  ASSERT_NE(nullptr, legend);
  auto* title = FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble");
  Type(title, "25");
  // Another page's change stays where it is.
  const ZorQtOptionsWindow::Option* elsewhere = nullptr;
  for (const ZorQtOptionsWindow::Option& o : window->Options())
    if (o.page != legend->page && o.reset && o.pRepository) elsewhere = &o;
  ASSERT_NE(nullptr, elsewhere);
  window->Tabs()->setCurrentIndex(legend->page);
  QTest::mouseClick(window->Buttons()->button(QDialogButtonBox::RestoreDefaults), Qt::LeftButton);
  Settle(&window->Renderer());
  EXPECT_DOUBLE_EQ(defaultTitle, ReadDouble("DrwLegendTableTitleHeight"));
  EXPECT_DOUBLE_EQ(0.03, ReadDouble("DrwLegendTableLegendWidth"));
  EXPECT_EQ("30", FindIn<QLineEdit>(*window, kLegend, "LegendWidthEditor", "edtDouble")->text());
  EXPECT_TRUE(legend->mark->isHidden());
  EXPECT_TRUE(window->isVisible());
  QTest::mouseClick(window->Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  Settle();
  EXPECT_DOUBLE_EQ(0.05, ReadDouble("DrwLegendTableLegendWidth"));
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
  // The switch below needs a second range to go to.
  ASSERT_GT(ranges->count(), 1);
  Type(scale, "1:20");
  Settle(&window->Renderer());
  EXPECT_EQ("1:20", scale->text());
  // Another range shows its own value; coming back shows the one typed.
  const int first = ranges->currentIndex();
  // With at least two ranges, index 1 is valid when the first is current, and index 0 serves in
  // every other case.
  const int other = first == 0 ? 1 : 0;
  ranges->setCurrentIndex(other);
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
  // emits it to stand for the pick.
  emit ranges->activated(other);
  Settle(&window->Renderer());
  EXPECT_NE("1:20", scale->text());
  ranges->setCurrentIndex(first);
  emit ranges->activated(first);
  Settle(&window->Renderer());
  EXPECT_EQ("1:20", scale->text());
}

// The drafting page's combos show their settings: a pick is stored and marked, Reset brings the
// default back into the combo, and a stored choice is selected when the page opens.
TEST_F(ZorOptionsWindow, DraftingComboPickIsStoredMarkedAndReset) {
  auto text = [](const char* iKey) {
    ZorUnicodeString value;
    ZorSettingRepository::GetRepository("DraftingOptions")->ReadSetting(iKey, &value, 1);
    return QString::fromStdString(value.Std());
  };
  {
    auto window = OpenWindow();
    window->SelectPage("Drafting");
    auto* iso = window->Tabs()->currentWidget()->findChild<QComboBox*>("IsoToleranceCombo");
    ASSERT_NE(nullptr, iso);
    ASSERT_EQ("ISO 2768 - m", iso->currentText());
    iso->setFocus();
    QTest::keyClick(iso, Qt::Key_Down);
    Settle(&window->Renderer());
    EXPECT_EQ("ISO 2768 - c", iso->currentText());
    EXPECT_EQ("ISO 2768 - c", text("DrwGeneralToleranceISO"));
    const ZorQtOptionsWindow::Option* option = window->FindOption("DrwGeneralToleranceISO");
    ASSERT_TRUE(option && option->mark && option->reset);
    EXPECT_FALSE(option->mark->isHidden());
    QTest::mouseClick(option->reset, Qt::LeftButton);
    Settle(&window->Renderer());
    EXPECT_EQ("ISO 2768 - m", iso->currentText());
    EXPECT_EQ("ISO 2768 - m", text("DrwGeneralToleranceISO"));
    EXPECT_TRUE(option->mark->isHidden());
    QTest::keyClick(iso, Qt::Key_Up);
    Settle(&window->Renderer());
    window->accept();
  }
  ZorSettingEnvironment::Reload();
  auto window = OpenWindow();
  window->SelectPage("Drafting");
  EXPECT_EQ(
      "ISO 2768 - f",
      window->Tabs()->currentWidget()->findChild<QComboBox*>("IsoToleranceCombo")->currentText());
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
  EXPECT_TRUE(window->StatusLine()->toolTip().startsWith(
      QString::fromStdString("Settings: " + userDir.Path())));
  EXPECT_TRUE(window->StatusLine()->toolTip().endsWith("You edit as a user"));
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
  // findChildren descends through all levels and ignores visibility, so controls on tabs behind
  // the current one are examined too.
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractButton*>(w) &&
        !qobject_cast<QComboBox*>(w))
      continue;
    // Parts of Qt's own controls (a combo's list, a field's clear button) are theirs to name.
    if (w->parentWidget() && (qobject_cast<QComboBox*>(w->parentWidget()) ||
                              qobject_cast<QLineEdit*>(w->parentWidget())))
      continue;
    // Either text is enough; a control fails only when both are empty, and the message gives its
    // class and object name to find it by.
    EXPECT_FALSE(w->toolTip().isEmpty() && w->accessibleName().isEmpty())
        << w->metaObject()->className() << " " << w->objectName().toStdString();
  }
}

// A composite editor that only lays out its field, unit and check has no widget of its own: its
// parts sit in the page's grid beside the row's label, and what the tree says of the editor
// still reaches them. A flyout's popup is made only when first opened.
TEST_F(ZorOptionsWindow, LayoutOnlyEditorsAndUnopenedPopupsMakeNoWidgets) {
  auto window = OpenWindow();
  ZorVidCtl* editor = window->Component(kLegend)->TryRetrieveSypNamedObject("TitleHeightEditor");
  ASSERT_NE(nullptr, editor);
  EXPECT_EQ(nullptr, window->Renderer().WidgetOf(editor));
  auto* field = FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble");
  auto* label = Find<QLabel>(*window, kLegend, "TitleHeightLabel");
  ASSERT_TRUE(field && label);
  EXPECT_EQ(label->parentWidget(), field->parentWidget());
  editor->SetEnabled(0);
  EXPECT_FALSE(field->isEnabled());
  editor->SetEnabled(1);
  EXPECT_TRUE(field->isEnabled());
  editor->SetVisible(0);
  EXPECT_TRUE(field->isHidden());
  editor->SetVisible(1);
  EXPECT_FALSE(field->isHidden());

  EXPECT_TRUE(window->findChildren<QFrame*>("FlyoutPopup").isEmpty());
}

}  // namespace

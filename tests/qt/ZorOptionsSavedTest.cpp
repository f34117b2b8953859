// Every choice a page shows when OK is pressed is saved: a person changes every option of every
// page, presses OK, and another process reads each back; the window opened again on what was
// saved shows the same choices.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <map>

#include "ZorPLMObjectChooser.h"
#include "ZorQtTestSupport.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingRepository.h"
#include "ZorVidFraDialog.h"

namespace {

// The node comes before its children, so a visitor meets controls in tree order. A visitor that
// returns early leaves out that node alone: its children are still visited.
void Walk(ZorVidCtl& iNode, const std::function<void(ZorVidCtl&)>& iVisit) {
  iVisit(iNode);
  for (int i = 0; i < iNode.GetChildCount(); ++i)
    if (ZorVidCtl* child = iNode.GetChild(i)) Walk(*child, iVisit);
}

// The value another process reads for "Repository key".
std::string ReadByAnotherProcess(const std::string& iSetting) {
  // The split is at the first blank: "DrawingRenderStyle RenderStyle" asks for repository
  // "DrawingRenderStyle", key "RenderStyle". The setting must hold a blank, else the whole text
  // would be passed as both.
  const size_t blank = iSetting.find(' ');
  const ZorCommandResult got = ZorRunCommand(ZorShellQuoted(ZOR_TEST_HOST_PATH) + " settings get " +
                                             ZorShellQuoted(iSetting.substr(0, blank)) + " " +
                                             ZorShellQuoted(iSetting.substr(blank + 1)));
  // An EXPECT, as gtest's ASSERT macros cannot be used in a function that returns a value; after a
  // failure the output is still parsed.
  EXPECT_EQ(0, got.status) << iSetting;
  // "KEY = VALUE" on the first line.
  const std::string first = got.out.substr(0, got.out.find('\n'));
  // The first " = " ends the key, so a value may itself contain one. The 3 characters are skipped:
  // "KEY = 1:20" gives "1:20". Without a separator the result is empty.
  const size_t equals = first.find(" = ");
  return equals == std::string::npos ? std::string() : first.substr(equals + 3);
}

// Where a person clicks a check box: on the box drawn.
QRect Indicator(QCheckBox& iCheck) {
  // The style decides where the box is drawn. A check box can be laid out wider than its box and
  // text, so a click at the middle of the widget could miss both. The rectangle is in the check
  // box's own coordinates, as QTest::mouseClick takes them.
  QStyleOptionButton option;
  option.initFrom(&iCheck);
  return iCheck.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &iCheck);
}

class ZorOptionsSaved : public ZorQtTest {
 protected:
  void SetUp() override {
    ZorQtTest::SetUp();
    // Set before the seeding command runs, because the child process inherits it: the seed then
    // fills the same store the choosers of this process read.
    setenv("ZOR_PLM_DATABASE", userDir.File("objects.sqlite").c_str(), 1);
    ASSERT_EQ(0, ZorRunCommand(ZorShellQuoted(ZOR_TEST_HOST_PATH) + " plm seed").status);
  }
  void TearDown() override {
    // The environment belongs to the whole process, so a value left here would reach the tests
    // that run next.
    unsetenv("ZOR_PLM_DATABASE");
    ZorQtTest::TearDown();
  }

  QWidget* Screen(ZorVidCtl* ipControl) const { return window->Renderer().WidgetOf(ipControl); }

  // The Qt widgets of an option a person edits, in tree order: lock buttons and labels aside.
  std::vector<QWidget*> Editors(const ZorQtOptionsWindow::Option& iOption) const {
    // Change relies on what is let in here: whatever is not a field, combo, check box or one of
    // the two named buttons is taken for a flyout. A new kind of editor needs a branch in both.
    std::vector<QWidget*> editors;
    for (const ZorWeakRef<ZorVidCtl>& weak : iOption.widgets)
      if (ZorVidCtl* top = weak.Get())
        Walk(*top, [&](ZorVidCtl& iNode) {
          if (iNode.IsAKindOf("ZorDbsLockButtonVID")) return;
          QWidget* w = Screen(&iNode);
          if (w && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                    qobject_cast<QCheckBox*>(w) || iNode.IsAKindOf("ZorDbuVIDFlyout") ||
                    iNode.GetName() == ZorString("AddPLMButton") ||
                    iNode.GetName() == ZorString("CustomListsButton")))
            editors.push_back(w);
        });
    return editors;
  }

  // What the option shows as chosen.
  QStringList Shown(const ZorQtOptionsWindow::Option& iOption) const {
    // Flyouts and buttons add no text, so a flyout's choice is checked by the reading in another
    // process and not by comparing windows.
    QStringList shown;
    for (QWidget* w : Editors(iOption)) {
      if (auto* edit = qobject_cast<QLineEdit*>(w)) shown << edit->text();
      if (auto* combo = qobject_cast<QComboBox*>(w)) shown << combo->currentText();
      if (auto* check = qobject_cast<QCheckBox*>(w)) shown << (check->isChecked() ? "on" : "off");
    }
    return shown;
  }

  QStringList ShownOnEveryPage() const {
    // A list in option order, not a map by label, because two pages may have options of the same
    // label.
    QStringList shown;
    for (const ZorQtOptionsWindow::Option& option : window->Options())
      shown << option.label + ": " + Shown(option).join(" | ");
    return shown;
  }

  // A person's change of each editor of the option.
  void Change(const ZorQtOptionsWindow::Option& iOption) {
    // Widgets of a page out of view are hidden; the page must be current and laid out before its
    // editors can take focus and clicks.
    window->Tabs()->setCurrentIndex(iOption.page);
    Settle(&window->Renderer());
    // A chooser first gets objects from the store, so that its combo has others to pick.
    std::vector<QWidget*> editors = Editors(iOption);
    // Stable, so the other editors keep their tree order: combo, Add becomes Add, combo. The other
    // way round, a combo still short of two entries would be skipped before it was filled.
    std::stable_partition(editors.begin(), editors.end(),
                          [](QWidget* w) { return w->objectName() == "AddPLMButton"; });
    for (QWidget* w : editors) {
      // Asked when the editor's turn comes, since a change made just before may have enabled or
      // disabled it.
      if (!w->isEnabled()) continue;
      if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        bool number = false;
        const double value = edit->text().toDouble(&number);
        // A number goes up by one, "10" to "11"; text that is no number, such as a scale "1:10",
        // becomes "1:20".
        Type(edit, number ? QString::number(value + 1) : QString("1:20"));
      } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->count() < 2) continue;
        combo->setFocus();
        // Down, or Up from the last entry: index 2 of 3 goes to 1. A key press also emits
        // activated, as a person's pick does, which setCurrentIndex would not.
        QTest::keyClick(combo,
                        combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
      } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        QTest::mouseClick(check, Qt::LeftButton, {}, Indicator(*check).center());
      } else if (w->objectName() == "AddPLMButton") {
        AddFromThePLMStore(*qobject_cast<QAbstractButton*>(w));
      } else if (w->objectName() == "CustomListsButton") {
        AddACustomList(*qobject_cast<QAbstractButton*>(w));
      } else {
        PickAnotherEntry(*w);
      }
      Settle(&window->Renderer());
    }
  }

  void PickAnotherEntry(QWidget& iFlyout) {
    QToolButton* push = nullptr;
    for (QToolButton* b : iFlyout.findChildren<QToolButton*>())
      if (b->objectName() == "PushButton") push = b;
    ASSERT_NE(nullptr, push);
    QTest::mouseClick(push, Qt::LeftButton);
    Settle(&window->Renderer());
    // Looked up after the click, as the popup does not exist until the flyout is first opened.
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(nullptr, popup);
    // End then Return takes the last entry, which is a change provided that entry was not already
    // the chosen one.
    QTest::keyClick(popup, Qt::Key_End);
    QTest::keyClick(popup, Qt::Key_Return);
    Settle(&window->Renderer());
  }

  // Add, the first two objects the chooser offers, OK: the combo then lists them.
  void AddFromThePLMStore(QAbstractButton& iAdd) {
    QTest::mouseClick(&iAdd, Qt::LeftButton);
    Settle(&window->Renderer());
    // Exactly one chooser must be running, so that entry 0 is the one this click opened. A failed
    // ASSERT leaves this helper, not the whole test.
    ASSERT_EQ(1u, ZorPLMObjectChooser::Running().size());
    auto* dialog = dynamic_cast<QDialog*>(
        window->Renderer().WidgetOf(ZorPLMObjectChooser::Running()[0]->GetDialog()));
    ASSERT_NE(nullptr, dialog);
    auto* list = dialog->findChild<QListWidget*>();
    ASSERT_TRUE(list && list->count() > 0);
    // Two where the store offers them, because Change passes over a combo with fewer than two
    // entries.
    for (int r = 0; r < std::min(2, list->count()); ++r) list->item(r)->setSelected(true);
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    Settle(&window->Renderer());
  }

  void AddACustomList(QAbstractButton& iOpener) {
    QTest::mouseClick(&iOpener, Qt::LeftButton);
    Settle(&window->Renderer());
    ZorVidCtl* panel = nullptr;
    // The dialog is recognised by the class of the panel it holds, whatever other dialogs are
    // visible.
    for (ZorVidFraDialog* d : ZorVidFraDialog::VisibleDialogs())
      if (d->GetApplicativeWidget() &&
          d->GetApplicativeWidget()->IsAKindOf("ZorDbsManageCustomListVID"))
        panel = d->GetApplicativeWidget();
    ASSERT_NE(nullptr, panel);
    QTest::mouseClick(Screen(panel->TryRetrieveSypNamedObject("AddButton")), Qt::LeftButton);
    Settle(&window->Renderer());
    auto* values =
        dynamic_cast<QPlainTextEdit*>(Screen(panel->TryRetrieveSypNamedObject("ValuesEditor")));
    ASSERT_NE(nullptr, values);
    values->setFocus();
    QTest::keyClicks(values, "first");
    Settle(&window->Renderer());
    // The OK button belongs to the dialog around the panel, so it is reached through the panel's
    // top-level window, not the options window.
    QDialog* dialog = qobject_cast<QDialog*>(Screen(panel)->window());
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    Settle(&window->Renderer());
  }

  // The helpers above go through this pointer, so a test must open the window before calling them.
  std::unique_ptr<ZorQtOptionsWindow> window;
};

// The settings an option without lock buttons or bound keys changes, by its label.
const std::map<QString, std::string> kKeysOfComponents = {
    {"Render style of drawings", "DrawingRenderStyle RenderStyle"},
};

TEST_F(ZorOptionsSaved, EveryOptionChangedOnEveryPageIsReadBackByAnotherProcess) {
  window = OpenWindow();
  // The range only picks which range's scale the next row edits; it stores nothing.
  const auto stores = [](const ZorQtOptionsWindow::Option& iOption) {
    return iOption.label != "Scale range";
  };
  // Filled completely before the first change, so no old value is read after an edit. Options that
  // store the same setting share one entry.
  std::map<std::string, std::string> before;
  for (const ZorQtOptionsWindow::Option& option : window->Options()) {
    if (!stores(option)) continue;
    std::string key;
    if (!option.keys.empty()) {
      // For an option bound to several keys, the first stands for it.
      key = std::string(option.pRepository->GetName()) + " " + option.keys.front();
    } else {
      auto known = kKeysOfComponents.find(option.label);
      // An option with neither keys nor an entry in the table stops the test, so a new one cannot
      // go unchecked.
      ASSERT_NE(known, kKeysOfComponents.end())
          << "what does \"" << option.label.toStdString() << "\" store?";
      key = known->second;
    }
    before[key] = ReadByAnotherProcess(key);
  }
  for (const ZorQtOptionsWindow::Option& option : window->Options())
    if (stores(option)) Change(option);
  // The loops above go by option and would pass over a page that has none; this makes such a page
  // fail.
  for (int page = 0; page < window->Tabs()->count(); ++page)
    EXPECT_TRUE(std::any_of(window->Options().begin(), window->Options().end(),
                            [page](const ZorQtOptionsWindow::Option& o) { return o.page == page; }))
        << "no option found on " << window->Tabs()->tabText(page).toStdString();
  // Taken before OK, while the window that shows the choices still exists.
  const QStringList shown = ShownOnEveryPage();
  auto* buttons = window->findChild<QDialogButtonBox*>();
  ASSERT_NE(nullptr, buttons);
  QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
  Settle(&window->Renderer());
  EXPECT_FALSE(window->isVisible());
  // Destroyed before reopening, so the second window takes its choices from the settings and not
  // from widgets left over.
  window.reset();

  for (const auto& [key, old] : before)
    EXPECT_NE(old, ReadByAnotherProcess(key)) << key << " is read back as it was before";
  // Opened again on what was saved, the window shows what it showed at OK.
  ZorSettingEnvironment::Reload();
  window = OpenWindow();
  EXPECT_EQ(shown, ShownOnEveryPage());
}

}  // namespace

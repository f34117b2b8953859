// The custom sort lists as people reach them: from the Tables page's button to the dialog, a
// list added there and accepted, a faulty one refused with the reason beside it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <functional>

#include "ZorDbsTableSortCustomList.h"
#include "ZorDbsTableSortCustomListToolbox.h"
#include "ZorQtTestSupport.h"
#include "ZorVidFraDialog.h"
#include "ZorVidFraMessageBox.h"

namespace {

// Works the custom list dialog with real mouse and key events on its Qt widgets, then compares the
// result with what the toolbox holds. The fixture opens the options window, clicks the button on
// the Tables page and finds the dialog that appears; AddList and PressOk then act on it. Controls
// and widgets are two parallel trees, joined by the window's renderer. Most steps are followed by
// Settle, so that the widgets have caught up before they are used or checked.
struct StoredList {
  std::string title;
  std::vector<std::string> values;
  bool operator==(const StoredList& o) const { return title == o.title && values == o.values; }
};

std::vector<StoredList> Stored() {
  ZorListValZorBaseUnknown_var lists;
  EXPECT_EQ(S_OK, ZorDbsTableSortCustomListToolbox::RetrieveCustomLists(lists));
  std::vector<StoredList> out;
  for (const ZorBaseUnknown_var& element : lists) {
    auto* list = static_cast<ZorDbsTableSortCustomList*>(element.Get());
    StoredList l{list->_sName.Std(), {}};
    for (const ZorUnicodeString& v : list->_lstValues) l.values.push_back(v.Std());
    out.push_back(l);
  }
  return out;
}

// Visits a node before its children and passes over empty child slots.
void Walk(ZorVidCtl& iNode, const std::function<void(ZorVidCtl&)>& iVisit) {
  iVisit(iNode);
  for (int i = 0; i < iNode.GetChildCount(); ++i)
    if (ZorVidCtl* child = iNode.GetChild(i)) Walk(*child, iVisit);
}

class ZorCustomListsWindow : public ZorQtTest {
 protected:
  void SetUp() override {
    ZorQtTest::SetUp();
    window = OpenWindow();
    ASSERT_TRUE(window->SelectPage("Tables"));
    auto* opener = Find<QToolButton>(*window, "ZorDbsCustomListsUsedToSortTablesButtonVID",
                                     "CustomListsButton");
    ASSERT_NE(nullptr, opener);
    QTest::mouseClick(opener, Qt::LeftButton);
    Settle(&window->Renderer());
    for (ZorVidFraDialog* d : ZorVidFraDialog::VisibleDialogs())
      if (d->GetApplicativeWidget() &&
          d->GetApplicativeWidget()->IsAKindOf("ZorDbsManageCustomListVID"))
        panel = d->GetApplicativeWidget();
    ASSERT_NE(nullptr, panel.Get()) << "the button opens the dialog";
    dialog = qobject_cast<QDialog*>(Screen(panel)->window());
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(dialog->isVisible());
  }
  void TearDown() override {
    // A message box a test left open sits on its dialog: close it first, or the dialog stays
    // on screen into the next test and keeps the keyboard from its window.
    for (int round = 0; round < 4 && !ZorVidFraDialog::VisibleDialogs().empty(); ++round) {
      for (ZorVidFraDialog* d : ZorVidFraDialog::VisibleDialogs())
        if (dynamic_cast<ZorVidFraMessageBox*>(d)) d->PressButton(ZorVidFraDialog::ButtonClose);
      for (ZorVidFraDialog* d : ZorVidFraDialog::VisibleDialogs())
        if (!dynamic_cast<ZorVidFraMessageBox*>(d)) d->PressButton(ZorVidFraDialog::ButtonCancel);
      Settle(&window->Renderer());
    }
    window.reset();
    ZorQtTest::TearDown();
  }

  QWidget* Screen(ZorVidCtl* ipControl) const { return window->Renderer().WidgetOf(ipControl); }
  // Gives null when the part is shown by another kind of widget than W, so callers can test the
  // result.
  template <class W>
  W* Part(const char* iName) const {
    return dynamic_cast<W*>(Screen(panel->TryRetrieveSypNamedObject(iName)));
  }

  // A new list, as a person enters it: Add, the title, the values one per line.
  void AddList(const QString& iTitle, const QStringList& iValues) {
    QTest::mouseClick(Part<QToolButton>("AddButton"), Qt::LeftButton);
    Settle(&window->Renderer());
    auto* title = Part<QLineEdit>("TitleEditor");
    auto* values = Part<QPlainTextEdit>("ValuesEditor");
    ASSERT_TRUE(title && values);
    ASSERT_FALSE(title->isReadOnly()) << "the added list is selected for editing";
    title->setFocus();
    // Selects the text already in the title, so that typing replaces it instead of adding to it.
    QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(title, iTitle);
    values->setFocus();
    for (int i = 0; i < iValues.size(); ++i) {
      // Return is pressed between values and not after the last: S, M, L takes two, which leaves
      // no blank line at the end. An empty list types nothing.
      if (i) QTest::keyClick(values, Qt::Key_Return);
      QTest::keyClicks(values, iValues[i]);
    }
    Settle(&window->Renderer());
  }

  void ClickAdd() {
    QTest::mouseClick(Part<QToolButton>("AddButton"), Qt::LeftButton);
    Settle(&window->Renderer());
  }

  // The row of the list with this title, as the list view shows it; -1 when there is none.
  int RowOf(const QString& iTitle) const {
    ZorVidCtl* view = panel->TryRetrieveSypNamedObject("ListOfCustomLists");
    for (int r = 0; view && r < view->GetChildCount(); ++r) {
      ZorVidCtl* title = view->GetChild(r)->TryRetrieveSypNamedObject("ListTitle");
      if (auto* label = dynamic_cast<QLabel*>(Screen(title)); label && label->text() == iTitle)
        return r;
    }
    return -1;
  }

  // A click on the row selects it, as a person picks the list to edit.
  void Select(const QString& iTitle) {
    auto* list = Part<QListWidget>("ListOfCustomLists");
    const int row = RowOf(iTitle);
    ASSERT_TRUE(list && row >= 0) << iTitle.toStdString();
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(rect.right() - 2, rect.top() + 2));
    Settle(&window->Renderer());
    ASSERT_EQ(iTitle, Part<QLineEdit>("TitleEditor")->text());
  }

  void Remove(const QString& iTitle) {
    ZorVidCtl* view = panel->TryRetrieveSypNamedObject("ListOfCustomLists");
    const int row = RowOf(iTitle);
    ASSERT_TRUE(view && row >= 0) << iTitle.toStdString();
    auto* remove = dynamic_cast<QToolButton*>(
        Screen(view->GetChild(row)->TryRetrieveSypNamedObject("RemoveButton")));
    ASSERT_NE(nullptr, remove);
    QTest::mouseClick(remove, Qt::LeftButton);
    Settle(&window->Renderer());
    ASSERT_EQ(-1, RowOf(iTitle)) << iTitle.toStdString();
  }

  // The selected list's title and values, typed over what they were.
  void Edit(const QString& iTitle, const QStringList& iValues) {
    auto* title = Part<QLineEdit>("TitleEditor");
    auto* values = Part<QPlainTextEdit>("ValuesEditor");
    ASSERT_TRUE(title && values);
    title->setFocus();
    QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(title, iTitle);
    values->setFocus();
    QTest::keyClick(values, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(values, Qt::Key_Backspace);
    for (int i = 0; i < iValues.size(); ++i) {
      if (i) QTest::keyClick(values, Qt::Key_Return);
      QTest::keyClicks(values, iValues[i]);
    }
    Settle(&window->Renderer());
  }

  void Reopen() {
    auto* opener = Find<QToolButton>(*window, "ZorDbsCustomListsUsedToSortTablesButtonVID",
                                     "CustomListsButton");
    ASSERT_NE(nullptr, opener);
    QTest::mouseClick(opener, Qt::LeftButton);
    Settle(&window->Renderer());
    panel = nullptr;
    for (ZorVidFraDialog* d : ZorVidFraDialog::VisibleDialogs())
      if (d->GetApplicativeWidget() &&
          d->GetApplicativeWidget()->IsAKindOf("ZorDbsManageCustomListVID"))
        panel = d->GetApplicativeWidget();
    ASSERT_NE(nullptr, panel.Get());
    dialog = qobject_cast<QDialog*>(Screen(panel)->window());
    ASSERT_TRUE(dialog && dialog->isVisible());
  }

  // Only presses OK; whether the dialog closes depends on the lists, so each caller checks that.
  void PressOk() {
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(nullptr, buttons);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ASSERT_NE(nullptr, ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    Settle(&window->Renderer());
  }

  std::unique_ptr<ZorQtOptionsWindow> window;
  ZorVidCtl_var panel;
  // The dialog's Qt window goes once the dialog is closed.
  QPointer<QDialog> dialog;
  bool DialogOpen() const { return dialog && dialog->isVisible(); }
};

TEST_F(ZorCustomListsWindow, ListAddedThroughTheDialogIsStored) {
  AddList("Sizes", {"S", "M", "L"});
  PressOk();
  EXPECT_FALSE(DialogOpen()) << "an accepted set closes the dialog";
  EXPECT_EQ((std::vector<StoredList>{{"Sizes", {"S", "M", "L"}}}), Stored());
  // The window's OK writes the lists to disk with the other options.
  window->accept();
  EXPECT_NE(std::string::npos, ZorReadFile(userDir.File("DraftingOptions.json")).find("Sizes"));
}

// The reason stands in the warning box and on the row of the list at fault; once the list is
// corrected the set is accepted.
TEST_F(ZorCustomListsWindow, FaultyListIsRefusedWithTheReasonBesideIt) {
  AddList("Sizes", {"S"});
  AddList("Empty", {});
  PressOk();
  const std::string reason =
      "The custom list \"Empty\" has no value. Enter at least one value, one per line.";
  ZorVidFraMessageBox* box = nullptr;
  for (ZorVidFraDialog* d : ZorVidFraDialog::VisibleDialogs())
    if (auto* b = dynamic_cast<ZorVidFraMessageBox*>(d)) box = b;
  ASSERT_NE(nullptr, box);
  QWidget* boxWidget = Screen(box);
  ASSERT_NE(nullptr, boxWidget);
  EXPECT_TRUE(boxWidget->isVisible());
  QStringList boxTexts;
  for (QLabel* l : boxWidget->findChildren<QLabel*>()) boxTexts << l->text();
  EXPECT_TRUE(boxTexts.contains(QString::fromStdString(reason)))
      << boxTexts.join("|").toStdString();
  EXPECT_TRUE(DialogOpen());

  QStringList shown;
  Walk(*panel, [&](ZorVidCtl& iNode) {
    if (iNode.GetName() != ZorString("FaultLabel")) return;
    if (auto* label = dynamic_cast<QLabel*>(Screen(&iNode)); label && label->isVisible())
      shown << label->text();
  });
  EXPECT_EQ(QStringList({QString::fromStdString(reason)}), shown) << "on the faulty row only";

  box->PressButton(ZorVidFraDialog::ButtonClose);
  Settle(&window->Renderer());
  // Back in the dialog (a window manager gives it back; offscreen, the click on it does).
  dialog->activateWindow();
  Settle(&window->Renderer());
  auto* values = Part<QPlainTextEdit>("ValuesEditor");
  values->setFocus();
  QTest::keyClicks(values, "none");
  PressOk();
  EXPECT_FALSE(DialogOpen());
  EXPECT_EQ((std::vector<StoredList>{{"Sizes", {"S"}}, {"Empty", {"none"}}}), Stored());
}

// Every fault is on screen beside its own row, in the box too, and each goes from its rows as
// soon as it is mended; the title and values fields are disabled while no list is selected.
TEST_F(ZorCustomListsWindow, EveryFaultStandsBesideItsRowUntilMended) {
  auto* title = Part<QLineEdit>("TitleEditor");
  auto* values = Part<QPlainTextEdit>("ValuesEditor");
  ASSERT_TRUE(title && values);
  EXPECT_FALSE(title->isEnabled()) << "no list to edit yet";
  EXPECT_FALSE(values->isEnabled());
  AddList("Sizes", {"S"});
  EXPECT_TRUE(title->isEnabled());
  AddList("Sizes", {"M"});
  AddList("Empty", {});
  PressOk();
  const QString same = "Several custom lists are titled \"Sizes\". Give each list its own title.";
  const QString empty =
      "The custom list \"Empty\" has no value. Enter at least one value, one per line.";
  ZorVidFraMessageBox* box = nullptr;
  for (ZorVidFraDialog* d : ZorVidFraDialog::VisibleDialogs())
    if (auto* b = dynamic_cast<ZorVidFraMessageBox*>(d)) box = b;
  ASSERT_NE(nullptr, box);
  EXPECT_EQ((same + "\n" + empty).toStdString(), box->GetInformativeText().Std());
  auto shownFaults = [&] {
    QStringList shown;
    ZorVidCtl* view = panel->TryRetrieveSypNamedObject("ListOfCustomLists");
    for (int r = 0; view && r < view->GetChildCount(); ++r) {
      auto* label =
          dynamic_cast<QLabel*>(Screen(view->GetChild(r)->TryRetrieveSypNamedObject("FaultLabel")));
      shown << (label && label->isVisible() ? label->text() : QString());
    }
    return shown;
  };
  EXPECT_EQ(QStringList({same, same, empty}), shownFaults());
  if (const char* dir = std::getenv("ZOR_SCREENSHOT_DIR"))
    dialog->grab().save(QString(dir) + "/custom-lists-faults.png");

  box->PressButton(ZorVidFraDialog::ButtonClose);
  Settle(&window->Renderer());
  dialog->activateWindow();
  Settle(&window->Renderer());
  Select("Sizes");  // the first of the two
  title->setFocus();
  QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(title, "Grades");
  QTest::keyClick(title, Qt::Key_Return);
  Settle(&window->Renderer());
  EXPECT_EQ(QStringList({QString(), QString(), empty}), shownFaults())
      << "both rows of the title are mended";
}

// A refused set names each fault on its own row, in the warning colour, wrapped to the row: a
// long one makes its row taller, never the dialog wider (the first version cut it off at the
// list's edge, in the colour of the titles). A mended row gives its room back; the other keeps
// its fault.
TEST_F(ZorCustomListsWindow, FaultsAreWrappedInTheWarningColourBesideTheirRows) {
  const QString longTitle =
      "Sizes of the shirts, trousers and jackets of the spring catalogue, smallest first";
  AddList("Sizes", {"S"});
  AddList(longTitle, {});
  AddList("Colours", {});
  const int width = dialog->width();
  PressOk();
  ASSERT_TRUE(DialogOpen());
  for (ZorVidFraDialog* d : ZorVidFraDialog::VisibleDialogs())
    if (dynamic_cast<ZorVidFraMessageBox*>(d)) d->PressButton(ZorVidFraDialog::ButtonClose);
  Settle(&window->Renderer());
  dialog->activateWindow();
  Settle(&window->Renderer());
  if (const char* dir = std::getenv("ZOR_SCREENSHOT_DIR"))
    dialog->grab().save(QString(dir) + "/custom-lists-long-fault.png");

  auto* list = Part<QListWidget>("ListOfCustomLists");
  ZorVidCtl* view = panel->TryRetrieveSypNamedObject("ListOfCustomLists");
  ASSERT_TRUE(list && view);
  auto row = [&](const QString& iTitle, const char* iName) {
    const int r = RowOf(iTitle);
    return r < 0
               ? nullptr
               : dynamic_cast<QLabel*>(Screen(view->GetChild(r)->TryRetrieveSypNamedObject(iName)));
  };
  const struct {
    QString title;
    int lines;  // at least, at this dialog's width
  } faulty[] = {{longTitle, 3}, {"Colours", 1}};
  for (const auto& f : faulty) {
    SCOPED_TRACE(f.title.toStdString());
    QLabel* fault = row(f.title, "FaultLabel");
    QLabel* title = row(f.title, "ListTitle");
    ASSERT_TRUE(fault && title);
    EXPECT_TRUE(fault->isVisible());
    EXPECT_EQ(
        "The custom list \"" + f.title + "\" has no value. Enter at least one value, one per line.",
        fault->text());
    EXPECT_TRUE(fault->wordWrap());
    EXPECT_EQ(ZorQtWarningColour(), fault->palette().color(fault->foregroundRole()));
    EXPECT_NE(ZorQtWarningColour(), title->palette().color(title->foregroundRole()));
    EXPECT_EQ(fault->text(), fault->accessibleName());
    EXPECT_EQ("Warning", fault->accessibleDescription());
    EXPECT_EQ(f.title + ", " + fault->text(),
              list->item(RowOf(f.title))->data(Qt::AccessibleTextRole).toString())
        << "the row is read with its fault";
    // Whole: its lines within the list's width and inside its row.
    const QRect shown(fault->mapTo(list->viewport(), QPoint(0, 0)), fault->size());
    EXPECT_LE(shown.right(), list->viewport()->width());
    EXPECT_TRUE(list->visualItemRect(list->item(RowOf(f.title))).contains(shown));
    EXPECT_GE(fault->height(), f.lines * fault->fontMetrics().lineSpacing());
  }
  EXPECT_EQ(width, dialog->width()) << "a long fault does not widen the dialog";
  EXPECT_EQ(nullptr, row("Sizes", "FaultLabel") && row("Sizes", "FaultLabel")->isVisible()
                         ? row("Sizes", "FaultLabel")
                         : nullptr)
      << "a list without fault shows none";

  const int faultyHeight = list->visualItemRect(list->item(RowOf("Colours"))).height();
  Select("Colours");
  Edit("Colours", {"red"});
  Part<QLineEdit>("TitleEditor")->setFocus();  // leaving the values commits them
  Settle(&window->Renderer());
  EXPECT_FALSE(row("Colours", "FaultLabel")->isVisible()) << "gone once mended";
  EXPECT_EQ("Colours", list->item(RowOf("Colours"))->data(Qt::AccessibleTextRole).toString());
  EXPECT_LT(list->visualItemRect(list->item(RowOf("Colours"))).height(), faultyHeight)
      << "the mended row gives its room back";
  ASSERT_TRUE(row(longTitle, "FaultLabel")->isVisible()) << "the other row keeps its fault";
  EXPECT_TRUE(row(longTitle, "FaultLabel")->text().startsWith("The custom list"));
}

// Add after Add laid out a row widget Qt had already deleted, and the host went down with every
// unsaved change. A whole session of adds, renames, edits and removes, over two openings of the
// dialog, the second starting from saved lists.
TEST_F(ZorCustomListsWindow, ListsAddedRenamedEditedAndRemovedInOneSession) {
  for (int i = 0; i < 3; ++i) ClickAdd();
  ASSERT_EQ(2, RowOf("Custom list 3"));
  AddList("Sizes", {"S", "M", "L"});
  AddList("Colours", {"red", "green"});
  AddList("Days", {"Mon", "Tue"});
  Select("Custom list 1");
  Edit("Grades", {"A", "B"});
  Remove("Custom list 2");
  Remove("Custom list 3");
  Select("Colours");
  Edit("Colours", {"red", "green", "blue"});
  Select("Days");
  Edit("Weekdays", {"Mon", "Tue", "Wed"});
  for (int i = 0; i < 12; ++i) ClickAdd();
  for (int i = 1; i <= 12; ++i) Remove(QString("Custom list %1").arg(i));
  PressOk();
  ASSERT_FALSE(DialogOpen());
  EXPECT_EQ((std::vector<StoredList>{{"Grades", {"A", "B"}},
                                     {"Sizes", {"S", "M", "L"}},
                                     {"Colours", {"red", "green", "blue"}},
                                     {"Weekdays", {"Mon", "Tue", "Wed"}}}),
            Stored());

  // Lists saved: one Add, then more.
  Reopen();
  ASSERT_EQ(3, RowOf("Weekdays"));
  ClickAdd();
  Edit("Weeks", {"W1"});
  Remove("Sizes");
  ClickAdd();
  ClickAdd();
  Edit("Months", {"Jan"});
  Remove("Custom list 1");
  Select("Grades");
  Edit("Marks", {"A", "B", "C"});
  PressOk();
  ASSERT_FALSE(DialogOpen());
  EXPECT_EQ((std::vector<StoredList>{{"Marks", {"A", "B", "C"}},
                                     {"Colours", {"red", "green", "blue"}},
                                     {"Weekdays", {"Mon", "Tue", "Wed"}},
                                     {"Weeks", {"W1"}},
                                     {"Months", {"Jan"}}}),
            Stored());
}

}  // namespace

namespace {

// Read aloud, each row says which list it is and its Remove which list it removes; every control
// of the dialog has a name.
TEST_F(ZorCustomListsWindow, RowsAndTheirRemoveButtonsAreNamedByTheirList) {
  AddList("Colours", {"Red", "Green"});
  AddList("Sizes", {"S", "M"});
  ZorVidCtl* view = panel->TryRetrieveSypNamedObject("ListOfCustomLists");
  auto* list = Part<QListWidget>("ListOfCustomLists");
  ASSERT_TRUE(view && list);
  for (const char* title : {"Colours", "Sizes"}) {
    SCOPED_TRACE(title);
    const int row = RowOf(title);
    ASSERT_GE(row, 0);
    auto* remove = dynamic_cast<QToolButton*>(
        Screen(view->GetChild(row)->TryRetrieveSypNamedObject("RemoveButton")));
    ASSERT_NE(nullptr, remove);
    EXPECT_EQ(QString("Remove ") + title, remove->accessibleName());
    EXPECT_TRUE(list->item(row)->data(Qt::AccessibleTextRole).toString().startsWith(title));
  }
  for (QWidget* w : dialog->findChildren<QWidget*>()) {
    if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractButton*>(w) &&
        !qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QListWidget*>(w))
      continue;
    if (w->parentWidget() && qobject_cast<QLineEdit*>(w->parentWidget())) continue;
    // A button with a text is read by it.
    auto* button = qobject_cast<QAbstractButton*>(w);
    EXPECT_FALSE(w->accessibleName().isEmpty() && (!button || button->text().isEmpty()))
        << w->metaObject()->className() << " " << w->objectName().toStdString();
  }
}

}  // namespace

// Every page of the options window as consistent as the others: each option with its change mark,
// its Reset and one lock, the fields of a page in one column at their own widths, the legend
// table page in groups beside a preview of the table it lays out.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <map>
#include <set>

#include "ZorDbuVIDFlyout.h"
#include "ZorDbuVIDFlyoutItem.h"
#include "ZorQtLegendPreviewView.h"
#include "ZorQtTestSupport.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorVidCtlCheckButton.h"
#include "ZorVidCtlComboBox.h"
#include "ZorVidCtlLineEditor.h"
#include "ZorVidFraDialog.h"

namespace {

void Walk(ZorVidCtl& iNode, const std::function<void(ZorVidCtl&)>& iVisit) {
  iVisit(iNode);
  for (int i = 0; i < iNode.GetChildCount(); ++i)
    if (ZorVidCtl* child = iNode.GetChild(i)) Walk(*child, iVisit);
}

// The first thing of an option a person edits: a flyout, a field, a combo or a check (never a
// no-overload check or the lock); the custom lists as a whole, edited in the dialog they open.
ZorVidCtl* Editor(const ZorQtOptionsWindow::Option& iOption) {
  ZorVidCtl* found = nullptr;
  for (const ZorWeakRef<ZorVidCtl>& weak : iOption.widgets)
    if (ZorVidCtl* top = weak.Get();
        top && top->IsAKindOf("ZorDbsCustomListsUsedToSortTablesButtonVID"))
      return top;
  for (const ZorWeakRef<ZorVidCtl>& weak : iOption.widgets)
    if (ZorVidCtl* top = weak.Get(); top && top != iOption.labelWidget.Get() && !found)
      Walk(*top, [&](ZorVidCtl& iNode) {
        const bool check = iNode.IsAKindOf("ZorVidCtlCheckButton") &&
                           !iNode.IsAKindOf("ZorDbsLockButtonVID") &&
                           iNode.GetName().Std().find("NoOverload") == std::string::npos;
        if (!found &&
            (iNode.IsAKindOf("ZorDbuVIDFlyout") || iNode.IsAKindOf("ZorVidCtlLineEditor") ||
             iNode.IsAKindOf("ZorVidCtlComboBox") || check))
          found = &iNode;
      });
  return found;
}

// Where a person clicks a check box: on the box drawn.
QPoint IndicatorCentre(QCheckBox& iCheck) {
  QStyleOptionButton look;
  look.initFrom(&iCheck);
  return iCheck.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &look, &iCheck).center();
}

int LockButtonsShown(ZorQtOptionsWindow& iWindow, int iPage) {
  int count = 0;
  for (const ZorOptionsModel::Part& part : iWindow.Model().Pages()[iPage].parts)
    Walk(*part.component, [&](ZorVidCtl& iNode) {
      QWidget* w = iWindow.Renderer().WidgetOf(&iNode);
      if (iNode.IsAKindOf("ZorDbsLockButtonVID") && w && w->isVisibleTo(&iWindow)) ++count;
    });
  return count;
}

class ZorOptionsPages : public ZorQtTest {
 protected:
  // What the option's editor shows, as text.
  QString Shown(ZorVidCtl& iEditor) {
    QWidget* w = window->Renderer().WidgetOf(&iEditor);
    if (iEditor.IsAKindOf("ZorDbsCustomListsUsedToSortTablesButtonVID"))
      return Find<QPlainTextEdit>(*window, "ZorDbsCustomListsUsedToSortTablesButtonVID",
                                  "CustomListsSummary")
          ->toPlainText();
    if (auto* flyout = dynamic_cast<ZorDbuVIDFlyout*>(&iEditor))
      return flyout->GetSelectedItem()
                 ? QString::fromStdString(flyout->GetSelectedItem()->GetID().Std())
                 : QString();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
    if (auto* check = qobject_cast<QCheckBox*>(w)) return check->isChecked() ? "checked" : "not";
    return "?";
  }

  // Changes what the editor shows with the keyboard or the pointer.
  void Edit(ZorVidCtl& iEditor) {
    QWidget* w = window->Renderer().WidgetOf(&iEditor);
    if (iEditor.IsAKindOf("ZorDbsCustomListsUsedToSortTablesButtonVID")) {
      AddACustomList();
    } else if (auto* flyout = dynamic_cast<ZorDbuVIDFlyout*>(&iEditor)) {
      QWidget* face = window->Renderer().WidgetOf(flyout->TryRetrieveSypNamedObject("PushButton"));
      ASSERT_NE(nullptr, face);
      face->setFocus();
      QTest::keyClick(face, Qt::Key_Space);
      Settle(&window->Renderer());
      QWidget* popup = QApplication::activePopupWidget();
      ASSERT_NE(nullptr, popup);
      for (int i = 0; i < 5; ++i) QTest::keyClick(popup, Qt::Key_Down);
      QTest::keyClick(popup, Qt::Key_Return);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      Type(edit, iEditor.IsAKindOf("ZorVidCtlLineEditor") &&
                         static_cast<ZorVidCtlLineEditor&>(iEditor).GetValidator()
                     ? "12"
                     : "1:20");
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      // The next entry from the keyboard, or the one before at the last.
      combo->setFocus();
      QTest::keyClick(combo,
                      combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
      QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, IndicatorCentre(*check));
    }
    Settle(&window->Renderer());
  }

  // Custom Lists..., Add, a value, OK.
  void AddACustomList() {
    auto* opener = Find<QToolButton>(*window, "ZorDbsCustomListsUsedToSortTablesButtonVID",
                                     "CustomListsButton");
    ASSERT_NE(nullptr, opener);
    QTest::mouseClick(opener, Qt::LeftButton);
    Settle(&window->Renderer());
    ZorVidCtl* panel = nullptr;
    for (ZorVidFraDialog* d : ZorVidFraDialog::VisibleDialogs())
      if (d->GetApplicativeWidget() &&
          d->GetApplicativeWidget()->IsAKindOf("ZorDbsManageCustomListVID"))
        panel = d->GetApplicativeWidget();
    ASSERT_NE(nullptr, panel);
    auto screen = [&](const char* iName) {
      return window->Renderer().WidgetOf(panel->TryRetrieveSypNamedObject(iName));
    };
    QTest::mouseClick(screen("AddButton"), Qt::LeftButton);
    Settle(&window->Renderer());
    auto* values = qobject_cast<QPlainTextEdit*>(screen("ValuesEditor"));
    ASSERT_NE(nullptr, values);
    values->setFocus();
    QTest::keyClicks(values, "first");
    Settle(&window->Renderer());
    QDialog* dialog = qobject_cast<QDialog*>(window->Renderer().WidgetOf(panel)->window());
    ASSERT_NE(nullptr, dialog);
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  }

  std::unique_ptr<ZorQtOptionsWindow> window;
};

// Each option of each page: a real edit shows its mark and enables its Reset, which brings back
// what the option showed before and takes the mark away.
TEST_F(ZorOptionsPages, EveryOptionIsMarkedAfterAnEditAndResetTakesItBack) {
  // A PLM reference in each template chooser, so that there is something to pick.
  ZorSysSettingRepository* drafting = ZorSysSettingRepository::GetRepository("DraftingOptions");
  for (const char* kind : {"FrameTemplate", "TitleBlockTemplate", "RevisionTableTemplate"}) {
    const unsigned one = 1;
    const ZorUnicodeString name("A3 sheet"), id(std::string("plm-") + kind);
    ASSERT_EQ(1, drafting->WriteAttr((std::string("NumOf") + kind + "s").c_str(), &one));
    ASSERT_EQ(1, drafting->WriteAttr((std::string(kind) + "s").c_str(), &name, 1));
    ASSERT_EQ(1, drafting->WriteAttr((std::string(kind) + "IDs").c_str(), &id, 1));
  }
  window = OpenWindow();
  const std::map<std::string, int> expected = {{"Legend table", 13},   {"Drafting", 7},
                                               {"Tables", 1},          {"Standards", 3},
                                               {"Sheet templates", 3}, {"Display", 1}};
  std::map<std::string, int> edited;
  for (const ZorQtOptionsWindow::Option& option : window->Options()) {
    ASSERT_FALSE(option.keys.empty()) << option.label.toStdString();
    const std::string page = window->Model().Pages()[option.page].title;
    const std::string name = page + " / " + option.label.toStdString();
    window->SelectPage(QString::fromStdString(page));
    Settle(&window->Renderer());
    ZorVidCtl* editor = Editor(option);
    ASSERT_TRUE(editor && option.mark && option.reset) << name;
    const QString before = Shown(*editor);
    EXPECT_TRUE(option.mark->isHidden()) << name;
    EXPECT_FALSE(option.reset->isEnabled()) << name;
    Edit(*editor);
    EXPECT_NE(before, Shown(*editor)) << name;
    EXPECT_FALSE(option.mark->isHidden()) << name << ": no mark after an edit";
    EXPECT_TRUE(ZorOptionsModel::Differs(option)) << name;
    ASSERT_TRUE(option.reset->isEnabled()) << name;
    QTest::mouseClick(option.reset, Qt::LeftButton);
    Settle(&window->Renderer());
    EXPECT_EQ(before, Shown(*editor)) << name << ": Reset does not take it back";
    EXPECT_TRUE(option.mark->isHidden()) << name;
    EXPECT_FALSE(ZorOptionsModel::Differs(option)) << name;
    ++edited[page];
  }
  EXPECT_EQ(expected, edited);
}

// With no template chosen, the keyboard moves through a template chooser's entries as in any
// combo: Down to the next entry, Up back to no template, a letter to the entry it starts.
TEST_F(ZorOptionsPages, KeysMoveThroughATemplateChooserWithNoTemplateChosen) {
  ZorSysSettingRepository* drafting = ZorSysSettingRepository::GetRepository("DraftingOptions");
  const char* const kKinds[] = {"FrameTemplate", "TitleBlockTemplate", "RevisionTableTemplate"};
  for (const char* kind : kKinds) {
    const unsigned two = 2;
    const ZorUnicodeString names[] = {ZorUnicodeString("A3 sheet"), ZorUnicodeString("B4 sheet")};
    const ZorUnicodeString ids[] = {ZorUnicodeString(std::string("plm-a-") + kind),
                                    ZorUnicodeString(std::string("plm-b-") + kind)};
    ASSERT_EQ(1, drafting->WriteAttr((std::string("NumOf") + kind + "s").c_str(), &two));
    ASSERT_EQ(1, drafting->WriteAttr((std::string(kind) + "s").c_str(), names, 2));
    ASSERT_EQ(1, drafting->WriteAttr((std::string(kind) + "IDs").c_str(), ids, 2));
  }
  window = OpenWindow();
  window->SelectPage("Sheet templates");
  Settle(&window->Renderer());
  const struct {
    Qt::Key key;
    const char* shown;
    const char* stored;  // the ID of the reference, or empty for no template
  } steps[] = {
      {Qt::Key_Down, "A3 sheet", "plm-a-"}, {Qt::Key_Down, "B4 sheet", "plm-b-"},
      {Qt::Key_Up, "A3 sheet", "plm-a-"},   {Qt::Key_Up, "(none)", ""},
      {Qt::Key_B, "B4 sheet", "plm-b-"},    {Qt::Key_Home, "(none)", ""},
  };
  const char* const kChoosers[] = {"ZorDrwFrameTemplateVID", "ZorDrwTitleBlockTemplateVID",
                                   "ZorDrwRevisionTableTemplateVID"};
  for (size_t c = 0; c < 3; ++c) {
    auto* combo = Find<QComboBox>(*window, kChoosers[c], "RepresentationsCombo");
    ASSERT_NE(nullptr, combo) << kChoosers[c];
    ASSERT_EQ("(none)", combo->currentText()) << kChoosers[c];
    combo->setFocus();
    for (const auto& step : steps) {
      QTest::keyClick(combo, step.key);
      Settle(&window->Renderer());
      EXPECT_EQ(step.shown, combo->currentText()) << kChoosers[c] << " after " << step.shown;
      ZorUnicodeString stored;
      ASSERT_EQ(1, drafting->ReadAttr(kKinds[c], &stored));
      EXPECT_EQ(*step.stored ? std::string(step.stored) + kKinds[c] : std::string(), stored.Std())
          << kChoosers[c];
    }
  }
}

// A chosen PLM standard reset: the chooser shows the default standard again, and the flag that
// said the choice is a PLM reference goes back with it (else the default would show as no choice).
TEST_F(ZorOptionsPages, ResetOfAChosenPlmStandardBringsBackTheStaticDefault) {
  ZorSysSettingRepository* standards =
      ZorSysSettingRepository::GetRepository("DraftingTemplateOptions");
  const unsigned one = 1;
  const int yes = 1;
  const ZorUnicodeString name("Site standard"), id("plm-site");
  ASSERT_EQ(1, standards->WriteAttr("NumOfStandardPLM", &one));
  ASSERT_EQ(1, standards->WriteAttr("StandardPLM", &name, 1));
  ASSERT_EQ(1, standards->WriteAttr("StandardPLMID", &id, 1));
  ASSERT_EQ(1, standards->WriteAttr("standard", &id));
  ASSERT_EQ(1, standards->WriteAttr("IsStandardPLM", &yes));
  window = OpenWindow();
  window->SelectPage("Standards");
  Settle(&window->Renderer());
  auto* combo = Find<QComboBox>(*window, "ZorDftTemplateStandardsVID", "RepresentationsCombo");
  ASSERT_NE(nullptr, combo);
  ASSERT_EQ("Site standard", combo->currentText());
  const ZorQtOptionsWindow::Option* option = nullptr;
  for (const ZorQtOptionsWindow::Option& o : window->Options())
    if (o.label == "Drafting standard" && o.heading) option = &o;
  ASSERT_TRUE(option && option->reset);
  EXPECT_FALSE(option->mark->isHidden());
  QTest::mouseClick(option->reset, Qt::LeftButton);
  Settle(&window->Renderer());
  EXPECT_EQ("ISO", combo->currentText());
  int isPLM = -1;
  ASSERT_EQ(1, standards->ReadAttr("IsStandardPLM", &isPLM));
  EXPECT_EQ(0, isPLM);
  EXPECT_TRUE(option->mark->isHidden());
}

// An administrator has one lock per option: a chooser with its Add and Remove is one option.
TEST_F(ZorOptionsPages, AnAdministratorSeesOneLockPerOption) {
  AddAdminLevel();
  ZorSettingEnvironment::SetAdminLevel(0);
  Reload();
  window = OpenWindow();
  for (int page = 0; page < window->Tabs()->count(); ++page) {
    window->Tabs()->setCurrentIndex(page);
    Settle(&window->Renderer());
    int options = 0;
    for (const ZorQtOptionsWindow::Option& option : window->Options())
      if (option.page == page && !option.keys.empty()) ++options;
    EXPECT_EQ(options, LockButtonsShown(*window, page))
        << window->Model().Pages()[page].title << ": one lock button per option";
  }
}

// A chooser locked by an administrator is locked in the store, as another process reads it, and
// a user can neither pick in it nor add to it nor remove from it.
TEST_F(ZorOptionsPages, ChooserLockedByAnAdministratorIsLockedForTheLevelsBelow) {
  AddAdminLevel();
  ZorSettingEnvironment::SetAdminLevel(0);
  Reload();
  const char* const kChooser = "ZorDftTemplateStandardsVID";
  {
    window = OpenWindow();
    window->SelectPage("Standards");
    Settle(&window->Renderer());
    auto* lock = Find<QToolButton>(*window, kChooser, "RepresentationLock");
    ASSERT_NE(nullptr, lock);
    QTest::mouseClick(lock, Qt::LeftButton);
    Settle(&window->Renderer());
    EXPECT_TRUE(lock->isChecked());
    window->accept();
    window.reset();
  }
  const ZorCommandResult got = ZorRunCommand("ZOR_SETTINGS_DIR=" + ZorShellQuoted(userDir.Path()) +
                                             " " + ZorShellQuoted(ZOR_TEST_HOST_PATH) +
                                             " settings get DraftingTemplateOptions standard");
  EXPECT_EQ("standard = ISO\n  type text, lock 'r' (locked by an administrator)\n", got.out);

  ZorSettingEnvironment::SetAdminLevel(-1);
  Reload();
  window = OpenWindow();
  window->SelectPage("Standards");
  Settle(&window->Renderer());
  for (const char* name :
       {"RepresentationsCombo", "AddPLMButton", "RemovePLMButton", "RepresentationLock"}) {
    QWidget* w = Find<QWidget>(*window, kChooser, name);
    ASSERT_NE(nullptr, w) << name;
    EXPECT_FALSE(w->isEnabled()) << name << " is usable under an administrator's lock";
  }
  // The other choosers stay free.
  EXPECT_TRUE(
      Find<QWidget>(*window, "ZorVusSheetPLMStandardsVID", "RepresentationsCombo")->isEnabled());
  const ZorUnicodeString jis("JIS");
  EXPECT_NE(1, ZorSettingRepository::GetRepository("DraftingTemplateOptions")
                   ->WriteSetting("standard", &jis, 1));
}

// Custom lists locked by an administrator are locked in the store, as another process reads
// them; a user's Custom Lists... opens nothing and says who locked it.
TEST_F(ZorOptionsPages, CustomListsLockedByAnAdministratorCannotBeOpenedByAUser) {
  AddAdminLevel();
  ZorSettingEnvironment::SetAdminLevel(0);
  Reload();
  const char* const kButton = "ZorDbsCustomListsUsedToSortTablesButtonVID";
  {
    window = OpenWindow();
    window->SelectPage("Tables");
    Settle(&window->Renderer());
    auto* lock = Find<QToolButton>(*window, kButton, "CustomListsLock");
    ASSERT_NE(nullptr, lock);
    EXPECT_TRUE(lock->isVisible());
    QTest::mouseClick(lock, Qt::LeftButton);
    Settle(&window->Renderer());
    EXPECT_TRUE(lock->isChecked());
    EXPECT_TRUE(Find<QWidget>(*window, kButton, "CustomListsButton")->isEnabled())
        << "the administrator who locked them still edits them";
    window->accept();
    window.reset();
  }
  const ZorCommandResult got = ZorRunCommand("ZOR_SETTINGS_DIR=" + ZorShellQuoted(userDir.Path()) +
                                             " " + ZorShellQuoted(ZOR_TEST_HOST_PATH) +
                                             " settings get DraftingOptions CustomListUUID");
  EXPECT_NE(std::string::npos, got.out.find("lock 'r' (locked by an administrator)")) << got.out;

  ZorSettingEnvironment::SetAdminLevel(-1);
  Reload();
  window = OpenWindow();
  window->SelectPage("Tables");
  Settle(&window->Renderer());
  auto* opener = Find<QToolButton>(*window, kButton, "CustomListsButton");
  ASSERT_NE(nullptr, opener);
  EXPECT_FALSE(opener->isEnabled());
  EXPECT_EQ("Locked by an administrator: you cannot change it", opener->toolTip());
  QTest::mouseClick(opener, Qt::LeftButton);
  Settle(&window->Renderer());
  EXPECT_TRUE(ZorVidFraDialog::VisibleDialogs().empty()) << "a locked button opened the dialog";
  const ZorQtOptionsWindow::Option* option = window->FindOption("CustomListUUID");
  ASSERT_TRUE(option && option->reset);
  EXPECT_FALSE(option->reset->isEnabled());
  const unsigned none = 0;
  EXPECT_NE(1, ZorSettingRepository::GetRepository("DraftingOptions")
                   ->WriteSetting("CustomListUUID_Size", &none, 1));
}

// The fields of a page start at one x, whatever their labels; number fields are as wide as
// their numbers and stay so in a wider window.
TEST_F(ZorOptionsPages, FieldsOfAPageLineUpAndNumberFieldsKeepTheirWidth) {
  window = OpenWindow();
  auto numberWidths = [&]() {
    std::map<std::string, int> widths;
    for (const ZorQtOptionsWindow::Option& option : window->Options())
      if (ZorVidCtl* editor = Editor(option))
        if (auto* field = dynamic_cast<ZorVidCtlLineEditor*>(editor);
            field && field->GetValidator())
          widths[option.label.toStdString()] = window->Renderer().WidgetOf(field)->width();
    return widths;
  };
  for (int page = 0; page < window->Tabs()->count(); ++page) {
    window->Tabs()->setCurrentIndex(page);
    Settle(&window->Renderer());
    std::set<int> starts;
    for (const ZorQtOptionsWindow::Option& option : window->Options()) {
      if (option.page != page || option.keys.empty()) continue;
      // Where its editor starts, right of its label or heading.
      QWidget* face = option.labelWidget.Get()
                          ? window->Renderer().WidgetOf(option.labelWidget.Get())
                          : option.heading.data();
      ZorVidCtl* editor = Editor(option);
      QWidget* top = editor ? window->Renderer().WidgetOf(editor) : nullptr;
      ASSERT_TRUE(face && top) << option.label.toStdString();
      starts.insert(top->mapTo(window.get(), QPoint(0, 0)).x());
      EXPECT_LT(face->mapTo(window.get(), QPoint(face->width(), 0)).x(), *starts.begin());
    }
    EXPECT_LE(starts.size(), 1u) << window->Model().Pages()[page].title
                                 << ": fields start at different x";
  }
  window->SelectPage("Legend table");
  Settle(&window->Renderer());
  const std::map<std::string, int> before = numberWidths();
  ASSERT_EQ(7u, before.size());
  for (const auto& [label, width] : before) EXPECT_LE(width, 160) << label;
  window->resize(1400, 700);
  Settle(&window->Renderer());
  EXPECT_EQ(before, numberWidths()) << "number fields grew with the window";
}

// The legend table page groups its rows under headings, and says what checking the image height
// means.
TEST_F(ZorOptionsPages, LegendPageHasGroupHeadingsAndSaysWhatImageHeightMeans) {
  window = OpenWindow();
  QStringList headings;
  for (QLabel* label : window->Tabs()->widget(0)->findChildren<QLabel*>("GroupHeading"))
    if (label->isVisible() && label->font().bold()) headings << label->text();
  headings.sort();
  EXPECT_EQ((QStringList{"Count columns", "Header and item rows", "Image column", "Legend column",
                         "Title"}),
            headings);
  // A search keeps the headings of the groups it finds options in.
  window->SetSearch("count per view");
  Settle(&window->Renderer());
  QStringList found;
  for (QLabel* label : window->Tabs()->widget(0)->findChildren<QLabel*>("GroupHeading"))
    if (label->isVisible()) found << label->text();
  EXPECT_EQ(QStringList{"Count columns"}, found);
  window->SetSearch("");
  Settle(&window->Renderer());
  auto* check = Find<QCheckBox>(*window, "ZorDrwLegendTableLayoutVID", "ImageHeightEditor");
  ASSERT_NE(nullptr, check);
  EXPECT_EQ("Fit to row height", check->text());
  EXPECT_TRUE(check->toolTip().startsWith("Checked: each image is scaled to the height of its row"))
      << check->toolTip().toStdString();
}

// The preview beside the legend table's options follows them as they are typed and picked.
TEST_F(ZorOptionsPages, LegendPreviewOnThePageRedrawsAsAWidthOrAlignmentChanges) {
  window = OpenWindow();
  auto* preview = dynamic_cast<ZorQtLegendPreviewView*>(
      window->Tabs()->widget(0)->findChild<QWidget*>("LegendTablePreview"));
  ASSERT_NE(nullptr, preview);
  EXPECT_TRUE(preview->isVisible());
  EXPECT_EQ("mm", preview->Preview().Unit());
  const QImage before = preview->grab().toImage();
  Type(FindIn<QLineEdit>(*window, "ZorDrwLegendTableLayoutVID", "LegendWidthEditor", "edtDouble"),
       "60");
  Settle(&window->Renderer());
  ASSERT_EQ(4u, preview->Preview().Columns().size());
  EXPECT_DOUBLE_EQ(60.0, preview->Preview().Columns()[1].width);
  EXPECT_NEAR(3.0, preview->CellRect(1, 1).width() / preview->CellRect(1, 0).width(), 1e-9);
  EXPECT_NE(before, preview->grab().toImage());

  auto* flyout =
      dynamic_cast<ZorDbuVIDFlyout*>(window->Component("ZorDrwLegendTableLayoutVID")
                                         ->TryRetrieveSypNamedObject("LegendAlignmentEditor")
                                         ->TryRetrieveSypNamedObject("flyout"));
  ASSERT_NE(nullptr, flyout);
  const QImage left = preview->grab().toImage();
  QWidget* face = window->Renderer().WidgetOf(flyout->TryRetrieveSypNamedObject("PushButton"));
  QTest::keyClick(face, Qt::Key_Space);
  Settle(&window->Renderer());
  ASSERT_NE(nullptr, QApplication::activePopupWidget());
  for (int i = 0; i < 5; ++i) QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
  Settle(&window->Renderer());
  EXPECT_EQ(ZorLegendTablePreview::Alignment::Right, preview->Preview().Columns()[1].alignment);
  // The legend column's cells are drawn anew; the image column's stay as they were.
  const QImage right = preview->grab().toImage();
  EXPECT_NE(left.copy(preview->CellRect(1, 1).toRect()),
            right.copy(preview->CellRect(1, 1).toRect()));
  EXPECT_EQ(left.copy(preview->CellRect(1, 0).toRect()),
            right.copy(preview->CellRect(1, 0).toRect()));
}

}  // namespace

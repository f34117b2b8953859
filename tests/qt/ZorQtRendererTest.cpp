// The renderer as a second view of the tree: gestures on the Qt widgets reach the tree as its
// own events and writes, and the tree's changes reach the screen.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "ZorClassDictionary.h"
#include "ZorDbuFlyoutDataItemIcon.h"
#include "ZorDbuFlyoutDataSeparator.h"
#include "ZorDbuFlyoutSectionData.h"
#include "ZorDbuVIDFlyout.h"
#include "ZorDbuVIDFlyoutItem.h"
#include "ZorQtTestSupport.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorSYPStyleSheet.h"
#include "ZorVidCtlButton.h"
#include "ZorVidCtlCheckButton.h"
#include "ZorVidCtlComboBox.h"
#include "ZorVidCtlLabel.h"
#include "ZorVidCtlLineEditor.h"
#include "ZorVidCtlListView.h"
#include "ZorVidCtlTextEditor.h"
#include "ZorVidDoubleValidator.h"
#include "ZorVidFraDialog.h"
#include "ZorVidGPColorSquare.h"
#include "ZorVidLayGrid.h"
#include "ZorVidLayLayer.h"

namespace {

class ZorQtRendererTest : public ZorQtTest {
 protected:
  QWidget host;
  ZorQtRenderer renderer;
};

TEST_F(ZorQtRendererTest, KindsMapToTheNearestClassOfTheTable) {
  ZorVidCtl_var alignFlyout = ZorAdopt(dynamic_cast<ZorVidCtl*>(
      ZorClassDictionary::Instance().Create("ZorDbsAlignFlyoutWithNoOverload")));
  ASSERT_TRUE(alignFlyout);
  const struct {
    ZorVidCtl_var control;
    const char* kind;
  } cases[] = {{ZorAdopt(new ZorVidCtlCheckButton), "ZorVidCtlCheckButton"},
               {ZorAdopt(new ZorVidCtlComboBox), "ZorVidCtlComboBox"},
               {ZorAdopt(new ZorVidLayGrid), "ZorVidLayGrid"},
               {ZorAdopt(new ZorVidCtlTextEditor), "ZorVidCtlTextEditor"},
               {ZorAdopt(new ZorVidGPColorSquare), "ZorVidGPColorSquare"},
               {alignFlyout->TryRetrieveSypNamedObject("flyout"), "ZorDbuVIDFlyout"},
               {ZorAdopt(dynamic_cast<ZorVidCtl*>(
                    ZorClassDictionary::Instance().Create("ZorDbsLockButtonVID"))),
                "ZorVidCtlButton"},
               {ZorAdopt(dynamic_cast<ZorVidCtl*>(
                    ZorClassDictionary::Instance().Create("ZorDrwLegendTableLayoutVID"))),
                "ZorVidCtl"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(c.control);
    EXPECT_EQ(c.kind, ZorQtRenderer::KindOf(*c.control)) << c.control->ClassName();
  }
}

// A click flips a checkable button's state first, so its Click handlers read the new state.
TEST_F(ZorQtRendererTest, ClickOnACheckableButtonFlipsItsStateThenRaisesClick) {
  ZorVidCtlCheckButton_var button = ZorAdopt(new ZorVidCtlCheckButton);
  std::vector<int> statesSeen;
  button->AddHandler(ZorVidCtlButton::Click(),
                     ZorSYPEventHandler([&](ZorBaseUnknown*, ZorSYPEventArgs*) {
                       statesSeen.push_back(button->GetCheckState());
                     }));
  auto* check = dynamic_cast<QCheckBox*>(renderer.Render(button, &host)->Widget());
  ASSERT_NE(nullptr, check);
  host.show();
  QTest::mouseClick(check, Qt::LeftButton);
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_EQ(std::vector<int>({1, 0}), statesSeen);
  EXPECT_FALSE(check->isChecked());
  // The tree's own changes show: disabled, then checked by a program.
  button->SetEnabled(0);
  button->SetCheckState(1);
  EXPECT_FALSE(check->isEnabled());
  EXPECT_TRUE(check->isChecked());
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_EQ(2u, statesSeen.size()) << "a disabled button ignores clicks";
}

// The plus of the plus-and-label line shows its hover icon while the pointer is over it.
TEST_F(ZorQtRendererTest, PointerOverThePlusDrivesTheOverFlag) {
  ZorVidCtl_var line = ZorAdopt(
      dynamic_cast<ZorVidCtl*>(ZorClassDictionary::Instance().Create("ZorDbsPlusAndLabelLineVID")));
  ASSERT_TRUE(line);
  ZorSYPIntrospection::SetProperty(line, "Label", ZorSYPValue(ZorUnicodeString("Add a filter")));
  renderer.Render(line, &host);
  host.show();
  auto* plus =
      dynamic_cast<QToolButton*>(renderer.WidgetOf(line->TryRetrieveSypNamedObject("PlusButton")));
  ASSERT_NE(nullptr, plus);
  auto icon = [&]() {
    ZorSYPValue v;
    ZorSYPIntrospection::GetProperty(line, "DisplayedIcon", v);
    return v.ToUnicodeString().Std();
  };
  EXPECT_EQ("I_RetrieveFiltersOff.png", icon());
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(plus, &enter);
  EXPECT_EQ("I_RetrieveFiltersOn.png", icon());
  EXPECT_FALSE(plus->icon().isNull()) << "icons come from the resources";
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(plus, &leave);
  EXPECT_EQ("I_RetrieveFiltersOff.png", icon());
  EXPECT_EQ("Add a filter",
            dynamic_cast<QLabel*>(renderer.WidgetOf(line->TryRetrieveSypNamedObject("PlusLabel")))
                ->text());
}

// Typing goes through the validator to the edit text; Enter commits it to Text.
TEST_F(ZorQtRendererTest, TypingGoesThroughTheValidatorAndCommitsOnEnter) {
  ZorVidCtlLineEditor_var editor = ZorAdopt(new ZorVidCtlLineEditor);
  ZorVidDoubleValidator_var validator = ZorAdopt(new ZorVidDoubleValidator);
  validator->SetRange(0, 100, 1);
  editor->SetValidator(validator);
  auto* edit = dynamic_cast<QLineEdit*>(renderer.Render(editor, &host)->Widget());
  ASSERT_NE(nullptr, edit);
  host.show();
  edit->setFocus();
  QTest::keyClicks(edit, "12.3x4");  // 'x' and the second decimal are refused as typed
  EXPECT_EQ("12.3", edit->text());
  EXPECT_EQ("12.3", editor->GetEditText().Std());
  EXPECT_EQ("", editor->GetText().Std());
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ("12.3", editor->GetText().Std());
  editor->SetText("7");
  EXPECT_EQ("7", edit->text());
}

// A component whose setter keeps at most 10, styled with an editor bound to it both ways.
class ZorTstClampVID : public ZorVidCtl {
  ZorDeclareClass;

 public:
  int GetLimited() const { return _iLimited; }
  void SetLimited(int iValue) {
    const int value = iValue > 10 ? 10 : iValue;
    if (_iLimited == value) return;
    _iLimited = value;
    ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Limited", 1);
  }

 private:
  int _iLimited = 0;
};
ZorDeclareReferences(ZorTstClampVID);

ZorImplementSYPClass(ZorTstClampVID, ZorVidCtl, "Tests", builder) {
  builder.DefaultFactory<ZorTstClampVID>().Property("Limited", "int", &ZorTstClampVID::GetLimited,
                                                    &ZorTstClampVID::SetLimited);
}

// Typed past what the component keeps, the field shows what it kept.
TEST_F(ZorQtRendererTest, FieldBoundBothWaysShowsWhatTheComponentKept) {
  // The sheet comes from a resource directory of the test's own, for the test's length.
  struct Resources {
    Resources() {
      if (const char* path = getenv("ZOR_RESOURCE_PATH")) saved = path;
      mkdir(dir.File("stylesheets").c_str(), 0755);
      ZorWriteFile(dir.File("stylesheets/Clamp.sypstyle"),
                   "<StyleSheet><Style Name=\"Std\"><LineEditor Name=\"field\" "
                   "Text=\"{Binding Limited, TwoWay}\"/></Style></StyleSheet>");
      setenv("ZOR_RESOURCE_PATH", dir.Path().c_str(), 1);
      ZorSYPStyleSheet::ClearCache();
    }
    ~Resources() {
      if (saved.empty()) {
        unsetenv("ZOR_RESOURCE_PATH");
      } else {
        setenv("ZOR_RESOURCE_PATH", saved.c_str(), 1);
      }
      ZorSYPStyleSheet::ClearCache();
    }
    ZorTempDir dir;
    std::string saved;
  } resources;

  ZorTstClampVID_var component = ZorAdopt(new ZorTstClampVID);
  component->SetCustomStyle("Clamp.sypstyle", "Std", "");
  ASSERT_EQ(S_OK, component->EnsureTemplate());
  renderer.Render(component, &host);
  host.show();
  auto* edit =
      dynamic_cast<QLineEdit*>(renderer.WidgetOf(component->TryRetrieveSypNamedObject("field")));
  ASSERT_NE(nullptr, edit);
  Type(edit, "50");
  Settle(&renderer);
  EXPECT_EQ(10, component->GetLimited());
  EXPECT_EQ("10", edit->text());
  Type(edit, "70");  // kept at 10 again: nothing is announced, the field still shows 10
  Settle(&renderer);
  EXPECT_EQ("10", edit->text());
  EXPECT_TRUE(checks.Texts().empty());
}

// A text editor keeps its lines: Enter starts a new one, leaving the editor commits them.
TEST_F(ZorQtRendererTest, TextEditorTakesSeveralLinesAndCommitsWhenLeft) {
  ZorVidCtlTextEditor_var editor = ZorAdopt(new ZorVidCtlTextEditor);
  auto* edit = dynamic_cast<QPlainTextEdit*>(renderer.Render(editor, &host)->Widget());
  ASSERT_NE(nullptr, edit);
  auto* other = new QLineEdit(&host);
  host.show();
  QApplication::setActiveWindow(&host);
  edit->setFocus();
  QTest::keyClicks(edit, "Draft");
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClicks(edit, "Final");
  EXPECT_EQ("Draft\nFinal", editor->GetEditText().Std());
  EXPECT_EQ("", editor->GetText().Std()) << "nothing is committed while typing";
  other->setFocus();
  EXPECT_EQ("Draft\nFinal", editor->GetText().Std());
  editor->SetText("A\nB\nC");
  EXPECT_EQ("A\nB\nC", edit->toPlainText());
}

TEST_F(ZorQtRendererTest, ColorSquareIsDrawnInItsColourAndFollowsIt) {
  ZorVar<ZorVidGPColorSquare> square = ZorAdopt(new ZorVidGPColorSquare);
  square->SetBackgroundColor(ZorVidColor::Rgba(200, 30, 40));
  QWidget* widget = renderer.Render(square, &host)->Widget();
  widget->resize(20, 20);
  EXPECT_EQ(QColor(200, 30, 40), widget->grab().toImage().pixelColor(10, 10));
  square->SetBackgroundColor(ZorVidColor::Rgba(10, 120, 250));
  EXPECT_EQ(QColor(10, 120, 250), widget->grab().toImage().pixelColor(10, 10));
}

// The keyboard in a flyout's popup goes over the items, loose or in a section, and never stops on
// a separator or a section's title; each step moves the hover mark.
TEST_F(ZorQtRendererTest, FlyoutKeysMoveOverItemsOnlyAndEscapeClosesWithoutAPick) {
  auto icon = [](const char* iID) {
    ZorDbuFlyoutDataItemIcon_var item = ZorAdopt(new ZorDbuFlyoutDataItemIcon);
    item->SetID(iID);
    item->SetLabel(iID);
    item->SetIconName("AlignLeft.png");
    return ZorBaseUnknown_var(item.Get());
  };
  ZorDbuVIDFlyout_var flyout = ZorAdopt(new ZorDbuVIDFlyout);
  flyout->Append(icon("A"));
  flyout->Append(ZorBaseUnknown_var(ZorAdopt(new ZorDbuFlyoutDataSeparator).Get()));
  ZorDbuFlyoutSectionData_var section = ZorAdopt(new ZorDbuFlyoutSectionData);
  section->SetHeaderTitle("Section");
  section->Append(icon("B"));
  section->Append(icon("C"));
  flyout->Append(ZorBaseUnknown_var(section.Get()));
  flyout->Append(ZorBaseUnknown_var(ZorAdopt(new ZorDbuFlyoutDataSeparator).Get()));
  flyout->Append(icon("D"));
  (new QVBoxLayout(&host))->addWidget(renderer.Render(flyout, &host)->Widget());
  host.show();
  host.activateWindow();
  Settle(&renderer);
  auto* push = dynamic_cast<QToolButton*>(
      renderer.WidgetOf(flyout->TryRetrieveSypNamedObject("PushButton")));
  ASSERT_NE(nullptr, push);
  QTest::mouseClick(push, Qt::LeftButton);
  Settle(&renderer);
  ASSERT_TRUE(flyout->GetPopupVisibleFlag());
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(nullptr, popup);

  // The IDs of the items with the hover mark (the first item, selected, has its own mark).
  auto marked = [&]() {
    std::string ids;
    std::function<void(ZorVidCtl&)> walk = [&](ZorVidCtl& iNode) {
      if (auto* item = dynamic_cast<ZorDbuVIDFlyoutItem*>(&iNode)) {
        if (item->GetMarkTexture().Std().find("Hover") != std::string::npos)
          ids += item->GetDataItem()->GetID().Std();
        return;
      }
      for (int i = 0; i < iNode.GetChildCount(); ++i) walk(*iNode.GetChild(i));
    };
    walk(*flyout->TryRetrieveSypNamedObject("List"));
    return ids;
  };
  std::vector<std::string> seen;
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                      Qt::Key_Up, Qt::Key_Left, Qt::Key_Home, Qt::Key_End}) {
    QTest::keyClick(popup, key);
    seen.push_back(marked());
  }
  // From the selection (A) on; back on A its selected mark is drawn, not the hover.
  EXPECT_EQ((std::vector<std::string>{"B", "C", "D", "D", "D", "C", "B", "", "D"}), seen);
  QTest::keyClick(popup, Qt::Key_Escape);
  Settle(&renderer);
  EXPECT_EQ(nullptr, QApplication::activePopupWidget());
  EXPECT_FALSE(flyout->GetPopupVisibleFlag());
  EXPECT_EQ(ZorString("A"), flyout->GetSelectedItem()->GetID()) << "Escape picks nothing";
  EXPECT_EQ("", marked()) << "the hover mark goes with the popup";
  EXPECT_TRUE(push->hasFocus());
}

// Rows follow the model at the idle step; a selection goes through the selection model, both
// ways.
TEST_F(ZorQtRendererTest, ListViewRowsFollowTheModelAndSelectThroughTheSelectionModel) {
  ZorVidCtlListView_var view = ZorAdopt(new ZorVidCtlListView);
  ZorVidMdlStandardList_var model = ZorAdopt(new ZorVidMdlStandardList);
  model->Append(ZorSYPValue(ZorUnicodeString("ANSI")));
  view->SetSourceModel(model);
  auto* list = dynamic_cast<QListWidget*>(renderer.Render(view, &host)->Widget());
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(1, list->count());
  model->Append(ZorSYPValue(ZorUnicodeString("ISO")));
  model->Append(ZorSYPValue(ZorUnicodeString("JIS")));
  renderer.ProcessIdle();
  ASSERT_EQ(3, list->count());
  QWidget* cell = list->itemWidget(list->item(2));
  auto* row = cell ? cell->findChild<QLabel*>() : nullptr;
  ASSERT_NE(nullptr, row);
  EXPECT_EQ("JIS", row->text());
  list->item(1)->setSelected(true);
  EXPECT_TRUE(view->GetSelectionModel()->IsSelected(ZorVidMdlIndex(1, 0)));
  view->GetSelectionModel()->Select({ZorVidMdlIndex(2, 0)},
                                    ZorVidMdlSelectionModel::ReplaceSelection);
  EXPECT_FALSE(list->item(1)->isSelected());
  EXPECT_TRUE(list->item(2)->isSelected());
  model->RemoveList({ZorVidMdlIndex(0, 0)}, ZorVidMdlStandardList::RemoveRows);
  renderer.ProcessIdle();
  EXPECT_EQ(2, list->count());
}

// A popup tall enough to scroll keeps its right edge on the face's: the scrollbar it needs goes
// inside it, not beyond the face.
TEST_F(ZorQtRendererTest, ScrollingFlyoutPopupKeepsItsRightEdgeOnTheFace) {
  ZorDbuVIDFlyout_var flyout = ZorAdopt(new ZorDbuVIDFlyout);
  for (int i = 0; i < 80; ++i) {
    ZorDbuFlyoutDataItemIcon_var item = ZorAdopt(new ZorDbuFlyoutDataItemIcon);
    item->SetID(ZorString(("I" + std::to_string(i)).c_str()));
    item->SetLabel(ZorUnicodeString(("Entry " + std::to_string(i)).c_str()));
    item->SetIconName("AlignLeft.png");
    flyout->Append(ZorBaseUnknown_var(item.Get()));
  }
  auto* layout = new QVBoxLayout(&host);
  layout->addWidget(renderer.Render(flyout, &host)->Widget(), 0, Qt::AlignRight | Qt::AlignTop);
  host.resize(400, 300);
  host.show();
  host.activateWindow();
  Settle(&renderer);
  auto* push = dynamic_cast<QToolButton*>(
      renderer.WidgetOf(flyout->TryRetrieveSypNamedObject("PushButton")));
  ASSERT_NE(nullptr, push);
  QWidget* face = renderer.WidgetOf(flyout);
  for (int open = 1; open <= 2; ++open) {
    QTest::mouseClick(push, Qt::LeftButton);
    Settle(&renderer);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(nullptr, popup);
    auto* area = popup->findChild<QScrollArea*>();
    ASSERT_NE(nullptr, area);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible()) << "the popup scrolls";
    if (const char* shot = getenv("ZOR_TEST_SCREENSHOT_DIR"))
      popup->grab().save(QString(shot) + "/flyout-scrolling-popup.png");
    EXPECT_EQ(face->mapToGlobal(QPoint(face->width(), 0)).x(), popup->geometry().right() + 1)
        << "open " << open;
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << "the entries fit beside the bar";
    QTest::keyClick(popup, Qt::Key_Escape);
    Settle(&renderer);
  }
}

// Qt deletes a list's item widgets when it drops their rows; the row widgets are the rows'
// views' own and must live through every rebuild of the list, with the events run as a real
// loop runs them (the host crashed laying out a deleted row).
TEST_F(ZorQtRendererTest, RowWidgetsLiveThroughTheListRebuildingItsRows) {
  ZorVidCtlListView_var view = ZorAdopt(new ZorVidCtlListView);
  ZorVidMdlStandardList_var model = ZorAdopt(new ZorVidMdlStandardList);
  model->Append(ZorSYPValue(ZorUnicodeString("ANSI")));
  view->SetSourceModel(model);
  auto* list = dynamic_cast<QListWidget*>(renderer.Render(view, &host)->Widget());
  ASSERT_NE(nullptr, list);
  host.show();
  for (const char* added : {"ISO", "JIS", "DIN"}) {
    model->Append(ZorSYPValue(ZorUnicodeString(added)));
    Settle(&renderer);
    QPointer<QWidget> first = renderer.WidgetOf(view->GetChild(0));
    list->doItemsLayout();
    Settle(&renderer);
    ASSERT_TRUE(first) << "after adding " << added;
    EXPECT_TRUE(first->isVisible()) << "after adding " << added;
  }
  model->RemoveList({ZorVidMdlIndex(0, 0)}, ZorVidMdlStandardList::RemoveRows);
  Settle(&renderer);
  list->doItemsLayout();
  Settle(&renderer);
  ASSERT_EQ(3, list->count());
  for (int r = 0; r < list->count(); ++r) {
    QWidget* cell = list->itemWidget(list->item(r));
    ASSERT_TRUE(cell && cell->findChild<QLabel*>()) << r;
    EXPECT_EQ(QStringList({"ISO", "JIS", "DIN"})[r], cell->findChild<QLabel*>()->text());
  }
}

TEST_F(ZorQtRendererTest, ComboPickSelectsTheRowInTheTree) {
  ZorVidCtlComboBox_var box = ZorAdopt(new ZorVidCtlComboBox);
  ZorVidMdlStandardList_var model = ZorAdopt(new ZorVidMdlStandardList);
  for (const char* name : {"f", "m", "c"}) model->Append(ZorSYPValue(ZorUnicodeString(name)));
  box->SetSourceModel(model);
  box->SetSelectedRow(1);
  auto* combo = dynamic_cast<QComboBox*>(renderer.Render(box, &host)->Widget());
  ASSERT_NE(nullptr, combo);
  EXPECT_EQ(3, combo->count());
  EXPECT_EQ("m", combo->currentText());
  combo->setCurrentIndex(2);
  emit combo->activated(2);
  EXPECT_EQ(2, box->GetSelectedRow());
  EXPECT_EQ("c", box->GetSelectedText().Std());
}

// A plain row in a grid is laid out in its parent's grid, with no widget of its own; what the
// tree says of the row still reaches what it holds: hidden (its room kept or given up as the
// row says), disabled, and its tooltip where they have none of their own.
TEST_F(ZorQtRendererTest, PlainRowPassesItsStateToWhatItHolds) {
  ZorVar<ZorVidLayGrid> page = ZorAdopt(new ZorVidLayGrid);
  ZorVar<ZorVidLayGrid> row = ZorAdopt(new ZorVidLayGrid);
  ZorVidCtlLabel_var label = ZorAdopt(new ZorVidCtlLabel);
  label->SetText("Title height");
  ZorVidCtlButton_var button = ZorAdopt(new ZorVidCtlButton);
  button->SetText("Lock");
  button->SetToolTip("Locks it");
  ZorVidCtlLabel_var below = ZorAdopt(new ZorVidCtlLabel);
  below->SetText("Below");
  row->AddChild(label);
  row->AddChild(button);
  row->SetConstraints(button, ZorVidLayGridConstraints(1, 0, 1, 1, 1, 1, 0, 0));
  page->AddChild(row);
  page->AddChild(below);
  page->SetConstraints(below, ZorVidLayGridConstraints(0, 1, 1, 1, 1, 1, 0, 0));
  QWidget* top = renderer.Render(page, &host)->Widget();
  top->resize(300, 120);
  host.resize(300, 120);
  host.show();
  Settle(&renderer);
  QWidget* qlabel = renderer.WidgetOf(label);
  QWidget* qbutton = renderer.WidgetOf(button);
  QWidget* qbelow = renderer.WidgetOf(below);
  ASSERT_TRUE(qlabel && qbutton && qbelow);
  EXPECT_LT(qlabel->geometry().right(), qbutton->geometry().left()) << "one row, side by side";
  EXPECT_LT(qbutton->geometry().bottom(), qbelow->geometry().top());
  const int belowTop = qbelow->geometry().top();

  row->SetVisible(0);
  Settle(&renderer);
  EXPECT_FALSE(qlabel->isVisible());
  EXPECT_FALSE(qbutton->isVisible());
  EXPECT_EQ(belowTop, qbelow->geometry().top()) << "hidden, the row keeps its room";
  row->SetLaidOutWhenInvisible(0);
  Settle(&renderer);
  EXPECT_LT(qbelow->geometry().top(), belowTop) << "unless it is laid out only when visible";
  row->SetVisible(1);
  Settle(&renderer);
  EXPECT_TRUE(qlabel->isVisible());
  EXPECT_TRUE(qbutton->isVisible());
  EXPECT_EQ(belowTop, qbelow->geometry().top());

  row->SetEnabled(0);
  EXPECT_FALSE(qbutton->isEnabled());
  EXPECT_FALSE(qlabel->isEnabled());
  row->SetEnabled(1);
  EXPECT_TRUE(qbutton->isEnabled());
  button->SetEnabled(0);
  row->SetEnabled(1);
  EXPECT_FALSE(qbutton->isEnabled()) << "the button's own state stays";

  row->SetToolTip("Height of the title");
  EXPECT_EQ("Height of the title", qlabel->toolTip());
  EXPECT_EQ("Locks it", qbutton->toolTip());
  EXPECT_EQ("", qbelow->toolTip());
}

// Two layers in one cell, one of them empty, as a flyout's face has them: the face's top line
// moves from one to the other and still shows in that cell, beside what follows it.
TEST_F(ZorQtRendererTest, TopLineMovedToTheOtherLayerOfItsCellShowsThere) {
  ZorVar<ZorVidLayGrid> face = ZorAdopt(new ZorVidLayGrid);
  ZorVar<ZorVidLayLayer> push = ZorAdopt(new ZorVidLayLayer);
  ZorVar<ZorVidLayLayer> check = ZorAdopt(new ZorVidLayLayer);
  ZorVidCtlLabel_var topLine = ZorAdopt(new ZorVidCtlLabel);
  topLine->SetText("Left");
  ZorVidCtlButton_var arrow = ZorAdopt(new ZorVidCtlButton);
  arrow->SetText("v");
  push->SetContent(topLine);
  face->AddChild(push);
  face->AddChild(check);
  face->AddChild(arrow);
  face->SetConstraints(arrow, ZorVidLayGridConstraints(1, 0, 1, 1, 1, 1, 0, 0));
  QWidget* top = renderer.Render(face, &host)->Widget();
  top->resize(200, 40);
  host.resize(200, 40);
  host.show();
  Settle(&renderer);
  QWidget* qline = renderer.WidgetOf(topLine);
  QWidget* qarrow = renderer.WidgetOf(arrow);
  ASSERT_TRUE(qline && qarrow);
  const QRect before = qline->geometry();
  EXPECT_LT(before.right(), qarrow->geometry().left());

  push->SetContent(nullptr);
  check->SetContent(topLine);
  Settle(&renderer);
  qline = renderer.WidgetOf(topLine);
  ASSERT_NE(nullptr, qline);
  EXPECT_TRUE(qline->isVisible());
  EXPECT_EQ(before, qline->geometry()) << "the same cell";
  EXPECT_LT(qline->geometry().right(), qarrow->geometry().left());
}

// A dialog the tree shows becomes a modal Qt dialog at the idle step; its buttons press the
// tree's, and a dialog that ends itself is destroyed at the idle step.
TEST_F(ZorQtRendererTest, DialogShownByTheTreeBecomesAModalQtDialog) {
  auto* dialog = new ZorVidFraDialog(nullptr, "Question");
  dialog->SetTitle("Keep the changes?");
  dialog->SetStandardButtons(ZorVidFraDialog::ButtonOK | ZorVidFraDialog::ButtonClose);
  dialog->SetModal(1);
  dialog->SetLifeCycle(ZorVidFraDialog::LifeCycleEndsItself);
  ZorWeakRef<ZorVidFraDialog> weak(dialog);
  int accepted = 0;
  dialog->AddHandler(ZorVidFraDialog::AcceptButtonClicked(),
                     ZorSYPEventHandler([&](ZorBaseUnknown*, ZorSYPEventArgs*) { ++accepted; }));
  dialog->Show();
  renderer.ProcessIdle();
  auto* qdialog = dynamic_cast<QDialog*>(renderer.WidgetOf(dialog));
  ASSERT_NE(nullptr, qdialog);
  EXPECT_TRUE(qdialog->isModal());
  EXPECT_TRUE(qdialog->isVisible());
  EXPECT_EQ("Keep the changes?", qdialog->windowTitle());
  auto* box = qdialog->findChild<QDialogButtonBox*>();
  ASSERT_NE(nullptr, box);
  QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(1, accepted);
  EXPECT_TRUE(qdialog->isVisible()) << "OK leaves the dialog to its handlers";
  QTest::mouseClick(box->button(QDialogButtonBox::Close), Qt::LeftButton);
  EXPECT_FALSE(qdialog->isVisible());
  ASSERT_TRUE(weak.Get());
  renderer.ProcessIdle();
  EXPECT_EQ(nullptr, weak.Get()) << "destroyed at the idle step";
}

// The platform's announcement of child changes: added, removed, template rebuilt.
TEST_F(ZorQtRendererTest, ControlsAnnounceTheirChildChanges) {
  ZorVidCtl_var parent = ZorAdopt(new ZorVidCtl);
  std::vector<int> changes;
  parent->AddHandler(
      ZorVidCtl::ChildrenChanged(),
      ZorSYPEventHandler([&](ZorBaseUnknown*, ZorSYPEventArgs* ipArgs) {
        changes.push_back(dynamic_cast<ZorVidCtlChildrenChangedEventArgs*>(ipArgs)->GetChange());
      }));
  ZorVidCtl_var child = ZorAdopt(new ZorVidCtl);
  parent->AddChild(child);
  parent->RemoveChild(child);
  parent->AddChild(child);
  child->RequestDelayedDestruction();
  using A = ZorVidCtlChildrenChangedEventArgs;
  EXPECT_EQ(std::vector<int>({A::ChildAdded, A::ChildRemoved, A::ChildAdded, A::ChildRemoved}),
            changes);
  // A built template built again for a new style ends with the rebuild's announcement.
  ZorVidCtl_var line = ZorAdopt(
      dynamic_cast<ZorVidCtl*>(ZorClassDictionary::Instance().Create("ZorDbsPlusAndLabelLineVID")));
  ASSERT_EQ(S_OK, line->EnsureTemplate());
  changes.clear();
  line->AddHandler(
      ZorVidCtl::ChildrenChanged(),
      ZorSYPEventHandler([&](ZorBaseUnknown*, ZorSYPEventArgs* ipArgs) {
        changes.push_back(dynamic_cast<ZorVidCtlChildrenChangedEventArgs*>(ipArgs)->GetChange());
      }));
  line->SetCustomStyle("ZorDbsPlusAndLabelLineVID.sypstyle", "Default", "");
  EXPECT_EQ(std::vector<int>({A::ChildRemoved, A::ChildAdded, A::TemplateRebuilt}), changes);
}

}  // namespace

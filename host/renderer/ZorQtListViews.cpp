// Lists: list views and combo boxes, through the selection model.

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "ZorQtViews.h"
#include "ZorVidCtlComboBox.h"
#include "ZorVidCtlListView.h"
#include "ZorVidFraDialog.h"
#include "ZorVidMdlSelectionModel.h"
#include "ZorVidMdlStandardList.h"

namespace {

const char* const kRowCell = "zorListRowCell";

// Selections go through the selection model; the tree's changes come back through its
// SelectionChanged event, raised from the view.
class ZorQtListViewBase : public ZorQtView {
 public:
  using ZorQtView::ZorQtView;

 protected:
  void FollowSelection() {
    if (ZorVidCtl* control = Control())
      control->AddHandler(
          ZorVidMdlSelectionModel::SelectionChanged(),
          ZorSYPEventHandler(Anchor(), [this](ZorBaseUnknown&, ZorBaseUnknown*, ZorSYPEventArgs*) {
            if (Widget()) ShowSelection();
          }));
  }
  virtual void ShowSelection() = 0;
  bool _applying = false;
};

// Gives each row of a list the height its widget asks at the list's width, again whenever the
// row's content changes or the list is resized: a row that shows a message wrapped to the
// list's width gets its room, and gives it back once the message goes. A wrapped row is as wide
// as the list; a long message makes it taller, never the list wider.
class ZorQtRowSizer : public QObject {
 public:
  explicit ZorQtRowSizer(QListWidget* ipList)
      : QObject(ipList), _pList(ipList), _pViewport(ipList->viewport()) {
    _pViewport->installEventFilter(this);
  }

  void Watch(QWidget* ipCell) { ipCell->installEventFilter(this); }

  void Fit(QListWidgetItem& ioItem) const {
    QWidget* cell = _pList->itemWidget(&ioItem);
    if (!cell) return;
    QSize size = cell->sizeHint();
    if (cell->hasHeightForWidth()) {
      const int width = _pViewport->width();
      size = QSize(width, cell->heightForWidth(width));
    }
    ioItem.setSizeHint(size.expandedTo(cell->minimumSize()));
  }

 protected:
  bool eventFilter(QObject* ipWatched, QEvent* ipEvent) override {
    // The list is not asked anything else: the viewport and the rows still send events while
    // the list is being destroyed around them.
    const bool resized = ipEvent->type() == QEvent::Resize && ipWatched == _pViewport;
    if (resized || ipEvent->type() == QEvent::LayoutRequest)
      for (int r = 0; r < _pList->count(); ++r)
        if (resized || _pList->itemWidget(_pList->item(r)) == ipWatched) Fit(*_pList->item(r));
    return false;
  }

 private:
  QListWidget* _pList;  // the parent; not owned
  QWidget* _pViewport;  // the list's; not owned
};

class ZorQtListView : public ZorQtListViewBase {
 public:
  using ZorQtListViewBase::ZorQtListViewBase;

  QWidget* Create(QWidget* ipParent) override {
    auto* list = new QListWidget(ipParent);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this, list]() {
      auto* view = ControlAs<ZorVidCtlListView>();
      if (!view || _applying) return;
      ZorVidMdlIndexList indexes;
      for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->isSelected()) indexes.emplace_back(r, 0);
      ZorVidCtlListView_var keep(view);
      view->GetSelectionModel()->Select(indexes, ZorVidMdlSelectionModel::ReplaceSelection);
    });
    // In a dialog, a double-click picks the row as the dialog's default button would.
    QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                     [this, list](QListWidgetItem* ipItem) {
                       if (!ipItem) return;
                       list->clearSelection();
                       ipItem->setSelected(true);
                       for (ZorVidCtl* up = Control(); up; up = up->GetParent())
                         if (auto* dialog = dynamic_cast<ZorVidFraDialog*>(up)) {
                           ZorVidFraDialog_var keep(dialog);
                           if (dialog->GetDefaultButton()) dialog->PressDefaultButton();
                           return;
                         }
                     });
    _pSizer = new ZorQtRowSizer(list);
    FollowSelection();
    return list;
  }

  void PlaceChildren() override {
    auto* list = static_cast<QListWidget*>(Widget());
    auto* view = ControlAs<ZorVidCtlListView>();
    if (!view) return;
    _applying = true;
    // Qt deletes an item widget when its row goes (later, or at once when replaced), while a
    // row's widget belongs to the row's view. So each row sits in a cell the list owns, and
    // leaves its cell before the cells go.
    for (int r = 0; r < list->count(); ++r)
      if (QWidget* cell = list->itemWidget(list->item(r)))
        for (QWidget* w : cell->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          w->hide();
          w->setParent(nullptr);
        }
    list->clear();
    for (ZorQtView* row : ChildViews(list->viewport())) {
      auto* item = new QListWidgetItem(list);
      QWidget* w = row->Widget();
      if (!w) continue;
      auto* cell = new QWidget;
      auto* layout = new QVBoxLayout(cell);
      layout->setContentsMargins(0, 0, 0, 0);
      w->setParent(cell);
      layout->addWidget(w);
      list->setItemWidget(item, cell);
      // A row keeps at least its minimum size (a row background asks for one).
      cell->setMinimumSize(w->minimumSize());
      _pSizer->Fit(*item);
      _pSizer->Watch(cell);
      row->ApplyVisible();
      cell->setProperty(kRowCell, true);
      ZorQtNameListRow(cell);
    }
    _applying = false;
    ShowSelection();
  }

  void ShowSelection() override {
    auto* list = static_cast<QListWidget*>(Widget());
    auto* view = ControlAs<ZorVidCtlListView>();
    if (!view || !list) return;
    _applying = true;
    for (int r = 0; r < list->count(); ++r)
      list->item(r)->setSelected(view->GetSelectionModel()->IsSelected(ZorVidMdlIndex(r, 0)));
    _applying = false;
  }

 private:
  ZorQtRowSizer* _pSizer = nullptr;  // the list's child
};

// A combo that knows whether it was ever shown: until then Qt has not measured it.
class ZorQtComboBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  bool WasShown() const { return _shown; }

 protected:
  void showEvent(QShowEvent* ipEvent) override {
    _shown = true;
    QComboBox::showEvent(ipEvent);
  }

 private:
  bool _shown = false;
};

class ZorQtComboBoxView : public ZorQtListViewBase {
 public:
  using ZorQtListViewBase::ZorQtListViewBase;

  QWidget* Create(QWidget* ipParent) override {
    // Sized to its items once they are in (Qt's default: at the first size asked for); a
    // combo adjusting at every item would make its popup and measure all rows each time.
    auto* combo = new ZorQtComboBox(ipParent);
    ZorWeakRef<ZorVidCtlComboBox> weak(ControlAs<ZorVidCtlComboBox>());
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo, [weak](int iRow) {
      if (ZorVidCtlComboBox_var box = weak.Lock()) box->SetSelectedRow(iRow);
    });
    FollowSelection();
    return combo;
  }

  // The rows are the model's texts; the row widgets of the list view are not shown.
  void PlaceChildren() override { Refill(); }

  void Update(const std::string& iProperty) override {
    ZorQtListViewBase::Update(iProperty);
    if (iProperty.empty() || iProperty == "SourceModel") Refill();
  }

  void ShowSelection() override {
    auto* combo = static_cast<QComboBox*>(Widget());
    auto* box = ControlAs<ZorVidCtlComboBox>();
    if (!box || !combo) return;
    QSignalBlocker block(combo);
    combo->setCurrentIndex(ShownRow(*box));
  }

 private:
  // No selection shows as the entry without a text, where there is one: it is what stands for no
  // choice (no template), and the keys then move on from it, not back onto it.
  static int ShownRow(ZorVidCtlComboBox& iBox) {
    const int row = iBox.GetSelectedRow();
    ZorVidMdlStandardList* model = iBox.GetSourceModel();
    if (row >= 0 || !model) return row;
    for (int r = 0; r < model->GetRowCount(); ++r)
      if (model->GetValue(ZorVidMdlIndex(r, 0)).ToUnicodeString().IsEmpty()) return r;
    return row;
  }

  void Refill() {
    auto* combo = static_cast<QComboBox*>(Widget());
    auto* box = ControlAs<ZorVidCtlComboBox>();
    if (!box || !combo) return;
    QSignalBlocker block(combo);
    QStringList texts;
    if (ZorVidMdlStandardList* model = box->GetSourceModel())
      for (int r = 0; r < model->GetRowCount(); ++r) {
        QString text = ZorQtText(model->GetValue(ZorVidMdlIndex(r, 0)).ToUnicodeString());
        texts << (text.isEmpty() ? QStringLiteral("(none)") : text);
      }
    // Asked again as the combo is placed and as its model is announced: the same rows stay.
    bool same = combo->count() == texts.size();
    for (int r = 0; same && r < texts.size(); ++r) same = combo->itemText(r) == texts[r];
    if (same) {
      combo->setCurrentIndex(ShownRow(*box));
      return;
    }
    combo->clear();
    combo->addItems(texts);
    combo->setCurrentIndex(ShownRow(*box));
    // Refilled once on screen: measured again, once.
    if (static_cast<ZorQtComboBox*>(combo)->WasShown()) {
      combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      combo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    }
  }
};

}  // namespace

// A row is read by its labels; a button in it says which row it acts on ("Remove Colours"),
// since every row has one of the same text.
void ZorQtNameListRow(QWidget* ipInside) {
  // A cell sits in a list's viewport: only there is its mark looked up.
  QWidget* cell = ipInside;
  for (; cell; cell = cell->parentWidget()) {
    QWidget* up = cell->parentWidget();
    if (up && qobject_cast<QListWidget*>(up->parentWidget()) && cell->property(kRowCell).toBool())
      break;
  }
  auto* list = cell && cell->parentWidget()
                   ? qobject_cast<QListWidget*>(cell->parentWidget()->parentWidget())
                   : nullptr;
  if (!list) return;
  QStringList texts;
  for (QLabel* label : cell->findChildren<QLabel*>())
    if (!label->text().isEmpty()) texts << label->text();
  if (texts.isEmpty()) return;
  const QString name = texts.join(", ");
  cell->setAccessibleName(name);
  for (int r = 0; r < list->count(); ++r)
    if (list->itemWidget(list->item(r)) == cell)
      list->item(r)->setData(Qt::AccessibleTextRole, name);
  for (QAbstractButton* button : cell->findChildren<QAbstractButton*>()) {
    const QString what = button->text().isEmpty() ? button->toolTip() : button->text();
    button->setAccessibleName(QString(what).remove('&') + " " + texts.front());
    if (!button->toolTip().isEmpty()) button->setAccessibleDescription(button->toolTip());
  }
}

std::unique_ptr<ZorQtView> ZorQtNewListView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl) {
  return std::make_unique<ZorQtListView>(iRenderer, iControl);
}

std::unique_ptr<ZorQtView> ZorQtNewComboBoxView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl) {
  return std::make_unique<ZorQtComboBoxView>(iRenderer, iControl);
}

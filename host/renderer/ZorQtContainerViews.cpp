// The containers: controls and layers (the container view itself), grids, scrollable areas.

#include <QScrollArea>

#include "ZorQtContainerView.h"
#include "ZorQtViews.h"
#include "ZorVidCtlScrollableArea.h"
#include "ZorVidLayGrid.h"

namespace {

// Hides what a grid holds, its folded grids' too: a child that left takes them out of sight.
void HideLaidOut(QLayout& ioLayout) {
  for (int i = 0; i < ioLayout.count(); ++i) {
    QLayoutItem* item = ioLayout.itemAt(i);
    if (QWidget* w = item->widget()) w->hide();
    if (QLayout* inner = item->layout()) HideLaidOut(*inner);
  }
}

// A texture among the children, or with iDeep among what its containers hold (not inside a
// control of another kind: a flyout's popup is the flyout's own).
bool HoldsTexture(const ZorVidCtl& iControl, bool iDeep) {
  for (int i = 0; i < iControl.GetChildCount(); ++i) {
    const ZorVidCtl* child = iControl.GetChild(i);
    if (!child) continue;
    if (child->IsAKindOf("ZorVidGPNinePatchSquare")) return true;
    const std::string kind = iDeep ? ZorQtRenderer::KindOf(*child) : std::string();
    if (iDeep && (kind == "ZorVidCtl" || kind == "ZorVidLayLayer" || kind == "ZorVidLayGrid") &&
        HoldsTexture(*child, true))
      return true;
  }
  return false;
}

// Another child of the same parent, with something in it, takes the same cell: that one gives
// the cell its room (a flyout's face shows its top line in one of two layers, the other empty).
bool CellTakenBySibling(const ZorVidCtl& iControl) {
  const ZorVidCtl* parent = iControl.GetParent();
  if (!parent) return false;
  const ZorVidLayGridConstraints& cell = iControl.GetGridConstraints();
  for (int i = 0; i < parent->GetChildCount(); ++i) {
    const ZorVidCtl* sibling = parent->GetChild(i);
    if (!sibling || sibling == &iControl || sibling->GetChildCount() == 0) continue;
    const ZorVidLayGridConstraints& other = sibling->GetGridConstraints();
    if (other.row == cell.row && other.column == cell.column && other.rowSpan == cell.rowSpan &&
        other.columnSpan == cell.columnSpan)
      return true;
  }
  return false;
}

}  // namespace

ZorQtContainerView::~ZorQtContainerView() {
  if (!_folded || !_pLayout) return;
  if (auto* parent = qobject_cast<QLayout*>(_pLayout->parent())) parent->removeItem(_pLayout);
  HideLaidOut(*_pLayout);
  delete _pLayout.data();
}

QWidget* ZorQtContainerView::Create(QWidget* ipParent) {
  ZorVidCtl* control = Control();
  const ZorMathPoint2Df& minimum = control->GetMinimumDimension();
  // A container that only lays out folds: what it shows of itself (visible, enabled, tooltip)
  // passes on to its children. A container with nothing in it keeps a widget: an empty grid
  // would take no room at all, unless a sibling with something in it has the same cell. So does
  // one with a texture: the texture watches its parent's area for the pointer. A class of its
  // own (a module's component) folds as the platform's grids do, unless a texture lies anywhere
  // in it: then it is something a person points at and the host addresses (a flyout's entry).
  const bool ownClass = ZorQtRenderer::KindOf(*control) != control->GetMetaObject()->ClassName();
  _folded = MayFold() && Foldable() && ipParent &&
            (control->GetChildCount() > 0 || CellTakenBySibling(*control)) &&
            !HoldsTexture(*control, ownClass) && minimum.x <= 0 && minimum.y <= 0;
  if (_folded) {
    _pHost = ipParent;
    _pLayout = new QGridLayout;
    _pLayout->setContentsMargins(0, 0, 0, 0);
    return nullptr;
  }
  QWidget* widget = new QWidget(ipParent);
  _pLayout = new QGridLayout(widget);
  _pLayout->setContentsMargins(0, 0, 0, 0);
  return widget;
}

void ZorQtContainerView::MoveTo(QWidget* ipParent) {
  if (!_folded) {
    ZorQtView::MoveTo(ipParent);
    return;
  }
  if (_pHost == ipParent) return;
  _pHost = ipParent;
  PlaceChildren();
}

void ZorQtContainerView::Add(QLayoutItem& ioItem, int iRow, int iColumn, int iRowSpan,
                             int iColumnSpan, Qt::Alignment iAlign) {
  if (QWidget* w = ioItem.widget()) {
    _pLayout->addWidget(w, iRow, iColumn, iRowSpan, iColumnSpan, iAlign);
  } else if (QLayout* grid = ioItem.layout()) {
    _pLayout->addLayout(grid, iRow, iColumn, iRowSpan, iColumnSpan, iAlign);
  }
}

void ZorQtContainerView::PlaceChildren() {
  QWidget* host = ChildHost();
  if (!_pLayout) return;
  std::vector<ZorQtView*> views = ChildViews(host, FoldsChildren());
  std::vector<QObject*> current;
  for (ZorQtView* v : views)
    if (!v->PlacedElsewhere()) {
      if (v->Widget()) current.push_back(v->Widget());
      if (v->FoldedLayout()) current.push_back(v->FoldedLayout());
    }
  // Children that left: their widgets leave the layout (their views go at the idle step).
  for (QPointer<QWidget>& placed : _placed)
    if (placed && std::find(current.begin(), current.end(), placed.data()) == current.end()) {
      _pLayout->removeWidget(placed);
      placed->hide();
    }
  for (QPointer<QGridLayout>& placed : _placedGrids)
    if (placed && std::find(current.begin(), current.end(), placed.data()) == current.end()) {
      _pLayout->removeItem(placed);
      placed->setParent(nullptr);
      HideLaidOut(*placed);
    }
  _placed.clear();
  _placedGrids.clear();
  for (ZorQtView* v : views) {
    if (v->PlacedElsewhere()) continue;
    if (QWidget* w = v->Widget()) {
      if (w->parentWidget() != host) w->setParent(host);
      _pLayout->removeWidget(w);
      QWidgetItem item(w);
      Place(*v, item);
      _placed.emplace_back(w);
    } else if (QGridLayout* grid = v->FoldedLayout()) {
      if (grid->parent()) {
        if (auto* old = qobject_cast<QLayout*>(grid->parent())) old->removeItem(grid);
        grid->setParent(nullptr);
      }
      Place(*v, *grid);
      _placedGrids.emplace_back(grid);
    } else {
      continue;
    }
    v->SetPlacedIn(_pLayout);
    v->ApplyVisible();
  }
}

namespace {

class ZorQtGridView : public ZorQtContainerView {
 public:
  using ZorQtContainerView::ZorQtContainerView;

  void Update(const std::string& iProperty) override {
    ZorQtContainerView::Update(iProperty);
    if (iProperty.empty() || iProperty == "Spacing")
      if (auto* grid = ControlAs<ZorVidLayGrid>())
        _pLayout->setSpacing(static_cast<int>(grid->GetSpacing()));
  }

 protected:
  void Place(ZorQtView& iView, QLayoutItem& ioItem) override {
    const ZorVidLayGridConstraints& c = iView.Control()->GetGridConstraints();
    Qt::Alignment align;
    if (!c.fillHorizontal) align |= Qt::AlignLeft;
    if (!c.fillVertical) align |= Qt::AlignVCenter;
    Add(ioItem, c.row, c.column, c.rowSpan, c.columnSpan, align);
    if (c.expandHorizontal) _pLayout->setColumnStretch(c.column, 1);
    if (c.expandVertical) _pLayout->setRowStretch(c.row, 1);
  }
};

class ZorQtScrollableAreaView : public ZorQtContainerView {
 public:
  using ZorQtContainerView::ZorQtContainerView;

  QWidget* Create(QWidget* ipParent) override {
    auto* area = new QScrollArea(ipParent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    _pInner = new QWidget;
    _pLayout = new QGridLayout(_pInner);
    _pLayout->setContentsMargins(0, 0, 0, 0);
    area->setWidget(_pInner);
    return area;
  }

  void Update(const std::string& iProperty) override {
    ZorQtContainerView::Update(iProperty);
    auto* area = ControlAs<ZorVidCtlScrollableArea>();
    if (!area) return;
    if (iProperty.empty() || iProperty == "RequestedMinimumDimension") {
      const ZorMathPoint2Df& d = area->GetRequestedMinimumDimension();
      Widget()->setMinimumSize(static_cast<int>(d.x), static_cast<int>(d.y));
    }
    if (iProperty.empty() || iProperty == "ScrollOffset") {
      auto* qarea = static_cast<QScrollArea*>(Widget());
      qarea->ensureVisible(static_cast<int>(area->GetScrollOffset().x),
                           static_cast<int>(area->GetScrollOffset().y), 0, 0);
    }
  }

 protected:
  QWidget* ChildHost() const override { return _pInner; }

 private:
  QWidget* _pInner = nullptr;  // owned by the area
};

}  // namespace

std::unique_ptr<ZorQtView> ZorQtNewContainerView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl) {
  return std::make_unique<ZorQtContainerView>(iRenderer, iControl);
}

std::unique_ptr<ZorQtView> ZorQtNewGridView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl) {
  return std::make_unique<ZorQtGridView>(iRenderer, iControl);
}

std::unique_ptr<ZorQtView> ZorQtNewScrollableAreaView(ZorQtRenderer& iRenderer,
                                                      ZorVidCtl& iControl) {
  return std::make_unique<ZorQtScrollableAreaView>(iRenderer, iControl);
}

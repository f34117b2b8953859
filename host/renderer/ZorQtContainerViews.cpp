// The containers: controls and layers (the container view itself), grids, scrollable areas.

#include <QScrollArea>

#include "ZorQtContainerView.h"
#include "ZorQtViews.h"
#include "ZorVidCtlScrollableArea.h"
#include "ZorVidLayGrid.h"

void ZorQtContainerView::PlaceChildren() {
  QWidget* host = ChildHost();
  std::vector<ZorQtView*> views = ChildViews(host);
  std::vector<QWidget*> current;
  for (ZorQtView* v : views)
    if (v->Widget() && !v->PlacedElsewhere()) current.push_back(v->Widget());
  // Children that left: their widgets leave the layout (their views go at the idle step).
  for (QPointer<QWidget>& placed : _placed)
    if (placed && std::find(current.begin(), current.end(), placed.data()) == current.end()) {
      _pLayout->removeWidget(placed);
      placed->hide();
    }
  _placed.clear();
  for (ZorQtView* v : views) {
    QWidget* w = v->Widget();
    if (!w || v->PlacedElsewhere()) continue;
    if (w->parentWidget() != host) w->setParent(host);
    _pLayout->removeWidget(w);
    Place(*v, *w);
    _placed.emplace_back(w);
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
  void Place(ZorQtView& iView, QWidget& ioWidget) override {
    const ZorVidLayGridConstraints& c = iView.Control()->GetGridConstraints();
    Qt::Alignment align;
    if (!c.fillHorizontal) align |= Qt::AlignLeft;
    if (!c.fillVertical) align |= Qt::AlignVCenter;
    _pLayout->addWidget(&ioWidget, c.row, c.column, c.rowSpan, c.columnSpan, align);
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

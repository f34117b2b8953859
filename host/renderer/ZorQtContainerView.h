#pragma once

// The container view, base of the views whose widget holds the widgets of the control's
// children in a grid layout.

#include <QGridLayout>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "ZorQtRenderer.h"

// A control's children share its area, stacked in child order; layers are the same. The
// widgets this view placed are remembered, so what the host adds beside them stays.
class ZorQtContainerView : public ZorQtView {
 public:
  using ZorQtView::ZorQtView;

  QWidget* Create(QWidget* ipParent) override {
    QWidget* widget = new QWidget(ipParent);
    _pLayout = new QGridLayout(widget);
    _pLayout->setContentsMargins(0, 0, 0, 0);
    return widget;
  }

  void PlaceChildren() override;

  QGridLayout* Layout() const { return _pLayout; }

 protected:
  virtual QWidget* ChildHost() const { return Widget(); }
  virtual void Place(ZorQtView&, QWidget& ioWidget) { _pLayout->addWidget(&ioWidget, 0, 0); }

  QGridLayout* _pLayout = nullptr;  // owned by the widget
  std::vector<QPointer<QWidget>> _placed;
};

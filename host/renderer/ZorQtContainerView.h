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
  ~ZorQtContainerView() override;

  QWidget* Create(QWidget* ipParent) override;
  void PlaceChildren() override;
  void MoveTo(QWidget* ipParent) override;
  QGridLayout* FoldedLayout() const override { return _folded ? _pLayout.data() : nullptr; }

  QGridLayout* Layout() const { return _pLayout; }

 protected:
  // Whether this kind may go without a widget of its own (see ZorQtRenderer.h).
  virtual bool Foldable() const { return true; }
  // Whether plain containers among the children may fold into this view's grid.
  virtual bool FoldsChildren() const { return true; }
  virtual QWidget* ChildHost() const { return _folded ? _pHost.data() : Widget(); }
  virtual void Place(ZorQtView&, QLayoutItem& ioItem) { Add(ioItem, 0, 0, 1, 1, Qt::Alignment()); }
  // Puts a child's widget, or its folded grid, in this view's grid.
  void Add(QLayoutItem& ioItem, int iRow, int iColumn, int iRowSpan, int iColumnSpan,
           Qt::Alignment iAlign);

  QPointer<QGridLayout> _pLayout;  // owned by the widget, or by the parent's grid when folded
  std::vector<QPointer<QWidget>> _placed;
  std::vector<QPointer<QGridLayout>> _placedGrids;

 private:
  bool _folded = false;
  QPointer<QWidget> _pHost;  // where a folded view's children's widgets are
};

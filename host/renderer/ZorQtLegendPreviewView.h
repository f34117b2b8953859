#pragma once

// A picture of the legend table the legend table page lays out: title row, header row and rows
// of reported items over the four columns, each column at its width and alignment, drawn to
// scale in the paper unit and redrawn as the options change. It shows a ZorLegendTablePreview
// and owns nothing else; screen readers get the preview's description.

#include <QRectF>
#include <QWidget>
#include <memory>

#include "ZorLegendTablePreview.h"

class ZorVidCtl;

class ZorQtLegendPreviewView : public QWidget {
 public:
  // ipLegendComponent: the page's legend table layout component, held weakly by the preview.
  explicit ZorQtLegendPreviewView(ZorVidCtl* ipLegendComponent, QWidget* ipParent = nullptr);
  ~ZorQtLegendPreviewView() override;

  const ZorLegendTablePreview& Preview() const { return *_pPreview; }
  // Where a cell is drawn, in widget coordinates: row 0 the title (one cell, column ignored),
  // row 1 the headers, rows 2 and on the reported items. Empty outside the table.
  QRectF CellRect(int iRow, int iColumn) const;
  // Widget pixels per paper unit, the same across and down so the table keeps its proportions.
  double PixelsPerUnit() const;

  // QWidget:
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  // QWidget:
  void paintEvent(QPaintEvent* ipEvent) override;

 private:
  void OnPreviewChanged();
  QRectF TableRect() const;

  std::unique_ptr<ZorLegendTablePreview> _pPreview;
};

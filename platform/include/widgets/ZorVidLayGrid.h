#pragma once

// A grid layout: children placed in cells by their constraints. Each column is as wide as its
// widest child, each row as high as its highest; a child spanning several columns or rows
// shares the room it needs beyond them equally. Children that are not laid out (invisible and
// told not to be laid out while invisible) take no room. "Spacing" goes between columns and
// between rows that take room.
//
// Introspection: "Spacing" ("float"), "LastRow" and "LastColumn" (read-only "int", -1 when
// empty).

#include "ZorBaseUnknown.h"
#include "ZorMath2D.h"
#include "ZorVidCtl.h"
#include "ZorVidLayGridConstraints.h"

class ZorVidLayGrid;

// Walks the widgets of a grid in row order: by row, then column, then the order they were
// added in. It sees the grid as it was when it was created; widgets gone since are skipped.
class ZOR_EXPORT ZorVidLayGridRowIterator : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  explicit ZorVidLayGridRowIterator(const ZorVidLayGrid& iGrid);
  ~ZorVidLayGridRowIterator() override;

  // The next widget, not counted for the caller; null at the end.
  ZorVidCtl* Next();
  // The cell of the widget Next returned last, row and column; one each.
  int GetRow() const { return _iRow; }
  int GetColumn() const { return _iColumn; }
  // Starts again from the first widget.
  void Reset() { _iPosition = 0; }

 private:
  struct Entry {
    ZorWeakRef<ZorVidCtl> widget;
    int row;
    int column;
  };
  std::vector<Entry> _entries;
  size_t _iPosition = 0;
  int _iRow = -1;
  int _iColumn = -1;
};
ZorDeclareReferences(ZorVidLayGridRowIterator);

class ZOR_EXPORT ZorVidLayGrid : public ZorVidCtl {
  ZorDeclareClass;

 public:
  ZorVidLayGrid();
  ~ZorVidLayGrid() override;
  // ZorVidCtl: this class's name, then ZorVidCtl's chain.
  ZorString GetResourceFilename(int i) const override;

  // Places the widget, making it a child first if it is not one; a child placed again moves.
  // Refuses, with a report, a negative cell, a span below 1 and a cell reaching beyond the
  // largest int. Far cells cost no more than near ones: only tracks that cells cover count.
  HRESULT SetConstraints(ZorVidCtl* ipWidget, const ZorVidLayGridConstraints& iConstraints);
  // E_FAIL, reported, for a widget that is no child of the grid.
  HRESULT GetConstraints(const ZorVidCtl* ipWidget, ZorVidLayGridConstraints& oConstraints) const;

  // An iterator over the children in row order, then column order.
  ZorVidLayGridRowIterator_var CreateRowIterator() const;
  // The last row and column a child reaches, each with spans included; -1 for an empty grid.
  int GetLastRow() const;
  int GetLastColumn() const;
  // The first child whose cell is (iColumn, iRow), its span aside; not counted; null if none.
  ZorVidCtl* GetWidgetAt(int iColumn, int iRow) const;

  // The room between cells; the setter compares, stores and announces.
  float GetSpacing() const { return _fSpacing; }
  void SetSpacing(float iSpacing);

 protected:
  // ZorVidCtl:
  ZorMathPoint2Df ComputeContentDimension() const override;

 private:
  float _fSpacing = 0.0f;
};
ZorDeclareReferences(ZorVidLayGrid);

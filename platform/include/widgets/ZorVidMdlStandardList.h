#pragma once

// A list model: rows of cells, each cell a value (a text or an object, as ZorSYPValue carries
// them). Rows and columns count from 0; a row has as many cells as the model has columns.
//
// Events raised on the model (mode 0, args ZorVidMdlRowsEventArgs): "RowsInserted",
// "RowsRemoved" (after the change) and "DataChanged" (a cell was set).
// Introspection: "RowCount" and "ColumnCount" (read-only "int").

#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorSYPEvent.h"
#include "ZorSYPValue.h"

// A cell of a list model: a row and a column, both from 0; row -1 is no cell.
struct ZorVidMdlIndex {
  // The row, from 0; -1 for no cell.
  int row = -1;
  // The column, from 0.
  int column = 0;
  // No cell, or the cell at that row and column.
  ZorVidMdlIndex() = default;
  ZorVidMdlIndex(int iRow, int iColumn) : row(iRow), column(iColumn) {}
  friend bool operator==(const ZorVidMdlIndex& a, const ZorVidMdlIndex& b) {
    return a.row == b.row && a.column == b.column;
  }
  friend bool operator!=(const ZorVidMdlIndex& a, const ZorVidMdlIndex& b) { return !(a == b); }
  friend bool operator<(const ZorVidMdlIndex& a, const ZorVidMdlIndex& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  }
};
typedef std::vector<ZorVidMdlIndex> ZorVidMdlIndexList;

// Rows first to first + count - 1 were inserted or removed, or the cell (first, column) changed.
class ZOR_EXPORT ZorVidMdlRowsEventArgs : public ZorSYPEventArgs {
  ZorDeclareClass;

 public:
  ZorVidMdlRowsEventArgs(ZorSYPEvent* ipEvent, ZorBaseUnknown* ipOrigin, int iFirst, int iCount,
                         int iColumn = -1)
      : ZorSYPEventArgs(ipEvent, ipOrigin), _iFirst(iFirst), _iCount(iCount), _iColumn(iColumn) {}
  // The first row concerned, how many rows, and the column (-1 for whole rows); one each.
  int GetFirst() const { return _iFirst; }
  int GetCount() const { return _iCount; }
  int GetColumn() const { return _iColumn; }

 private:
  int _iFirst;
  int _iCount;
  int _iColumn;
};

class ZOR_EXPORT ZorVidMdlStandardList : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  // Flags of RemoveList.
  enum { RemoveCells = 0, RemoveRows = 1 };

  explicit ZorVidMdlStandardList(int iColumnCount = 1);
  ~ZorVidMdlStandardList() override;

  // The model's events, each with ZorVidMdlRowsEventArgs: rows inserted, rows removed, values
  // changed.
  static ZorSYPEvent* RowsInserted();
  static ZorSYPEvent* RowsRemoved();
  static ZorSYPEvent* DataChanged();

  // The rows and the columns of the model; one each.
  int GetRowCount() const { return static_cast<int>(_rows.size()); }
  int GetColumnCount() const { return _iColumnCount; }
  // True when the index names a cell of the model.
  bool IsValid(const ZorVidMdlIndex& iIndex) const;

  // A row whose column 0 holds the value; the other cells are empty. The model keeps a
  // reference to an object value.
  HRESULT Append(const ZorSYPValue& iValue);
  // Inserts a row before iRow (0 to the row count) with the value in its first column; raises
  // RowsInserted.
  HRESULT InsertAt(int iRow, const ZorSYPValue& iValue);
  // The cell's value; empty, reported, for an index outside the model.
  ZorSYPValue GetValue(const ZorVidMdlIndex& iIndex) const;
  // The cell's object, not counted for the caller; null for a text, an empty cell or an index
  // outside the model (reported).
  ZorBaseUnknown* GetElement(const ZorVidMdlIndex& iIndex) const;
  // Replaces a cell's value and raises DataChanged; E_INVALIDARG for no cell.
  HRESULT SetValue(const ZorVidMdlIndex& iIndex, const ZorSYPValue& iValue);
  // RemoveRows: removes the rows of the indexes (each once, whatever its column); RemoveCells:
  // empties the cells. An index outside the model is reported and the others are still done.
  HRESULT RemoveList(const ZorVidMdlIndexList& iIndexes, int iFlag);
  HRESULT Clear();

 private:
  void Raise(ZorSYPEvent* ipEvent, int iFirst, int iCount, int iColumn = -1);

  int _iColumnCount;
  std::vector<std::vector<ZorSYPValue>> _rows;
};
ZorDeclareReferences(ZorVidMdlStandardList);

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

struct ZorVidMdlIndex {
  int row = -1;
  int column = 0;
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

  static ZorSYPEvent* RowsInserted();
  static ZorSYPEvent* RowsRemoved();
  static ZorSYPEvent* DataChanged();

  int GetRowCount() const { return static_cast<int>(_rows.size()); }
  int GetColumnCount() const { return _iColumnCount; }
  bool IsValid(const ZorVidMdlIndex& iIndex) const;

  // A row whose column 0 holds the value; the other cells are empty. The model keeps a
  // reference to an object value.
  HRESULT Append(const ZorSYPValue& iValue);
  HRESULT InsertAt(int iRow, const ZorSYPValue& iValue);
  // The cell's value; empty, reported, for an index outside the model.
  ZorSYPValue GetValue(const ZorVidMdlIndex& iIndex) const;
  // The cell's object, not counted for the caller; null for a text, an empty cell or an index
  // outside the model (reported).
  ZorBaseUnknown* GetElement(const ZorVidMdlIndex& iIndex) const;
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

/*
 * Holds a table of values as a vector of rows, each as wide as the column count set in the
 * constructor, and raises an event after each change it makes. Callers address cells by row and
 * column. An index outside the table is reported and refused, and leaves the table as it was.
 * Changes are made first and dispatched second, so a handler that reads the model finds the new
 * state. Removed rows are kept until their event has been dispatched.
 */
#include "ZorVidMdlStandardList.h"

#include <algorithm>
#include <set>
#include <string>

#include "ZorCheck.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementClass(ZorVidMdlRowsEventArgs, ZorSYPEventArgs, "System");

ZorImplementSYPClass(ZorVidMdlStandardList, ZorBaseUnknown, "System", builder) {
  using C = ZorVidMdlStandardList;
  builder.DefaultFactory<C>()
      .ReadOnly("RowCount", "int", &C::GetRowCount)
      .ReadOnly("ColumnCount", "int", &C::GetColumnCount)
      .Event("RowsInserted", C::RowsInserted())
      .Event("RowsRemoved", C::RowsRemoved())
      .Event("DataChanged", C::DataChanged());
}

namespace {

ZorSYPEvent* ModelEvent(const char* iName) {
  return ZorVidEventFactory::NewEvent(iName, 0, ZorVidMdlRowsEventArgs::MetaObject(),
                                      ZorVidMdlStandardList::MetaObject());
}

std::string IndexText(const ZorVidMdlIndex& iIndex) {
  return "(" + std::to_string(iIndex.row) + ", " + std::to_string(iIndex.column) + ")";
}

}  // namespace

// At least one column is kept, since InsertAt writes column 0 of the new row unchecked: a count of
// 0 or -3 becomes 1.
ZorVidMdlStandardList::ZorVidMdlStandardList(int iColumnCount)
    : _iColumnCount(std::max(1, iColumnCount)) {}

ZorVidMdlStandardList::~ZorVidMdlStandardList() = default;

ZorSYPEvent* ZorVidMdlStandardList::RowsInserted() {
  static ZorSYPEvent* event = nullptr;
  // Not a static initialiser: the class's declaration asks for the event while it is made.
  if (!event) event = ModelEvent("RowsInserted");
  return event;
}

ZorSYPEvent* ZorVidMdlStandardList::RowsRemoved() {
  static ZorSYPEvent* event = nullptr;
  if (!event) event = ModelEvent("RowsRemoved");
  return event;
}

ZorSYPEvent* ZorVidMdlStandardList::DataChanged() {
  static ZorSYPEvent* event = nullptr;
  if (!event) event = ModelEvent("DataChanged");
  return event;
}

// Row and column count from 0, so with two rows and one column (1, 0) is valid while (2, 0) and
// (0, 1) are not.
bool ZorVidMdlStandardList::IsValid(const ZorVidMdlIndex& iIndex) const {
  return iIndex.row >= 0 && iIndex.row < GetRowCount() && iIndex.column >= 0 &&
         iIndex.column < _iColumnCount;
}

HRESULT ZorVidMdlStandardList::Append(const ZorSYPValue& iValue) {
  return InsertAt(GetRowCount(), iValue);
}

HRESULT ZorVidMdlStandardList::InsertAt(int iRow, const ZorSYPValue& iValue) {
  // The row count itself is accepted and means the end, which Append relies on: with three rows, 0
  // to 3 are valid.
  if (iRow < 0 || iRow > GetRowCount()) {
    ZOR_ERROR("list model: no row " + std::to_string(iRow) + " to insert at, " +
              std::to_string(GetRowCount()) + " rows");
    return E_INVALIDARG;
  }
  // Column 0 gets the value; the other columns start as default values until SetValue fills them.
  std::vector<ZorSYPValue> row(static_cast<size_t>(_iColumnCount));
  row[0] = iValue;
  _rows.insert(_rows.begin() + iRow, std::move(row));
  Raise(RowsInserted(), iRow, 1);
  return S_OK;
}

ZorSYPValue ZorVidMdlStandardList::GetValue(const ZorVidMdlIndex& iIndex) const {
  if (!IsValid(iIndex)) {
    ZOR_ERROR("list model: no cell " + IndexText(iIndex));
    return ZorSYPValue();
  }
  return _rows[static_cast<size_t>(iIndex.row)][static_cast<size_t>(iIndex.column)];
}

ZorBaseUnknown* ZorVidMdlStandardList::GetElement(const ZorVidMdlIndex& iIndex) const {
  if (!IsValid(iIndex)) {
    ZOR_ERROR("list model: no cell " + IndexText(iIndex));
    return nullptr;
  }
  const ZorSYPValue& v = _rows[static_cast<size_t>(iIndex.row)][static_cast<size_t>(iIndex.column)];
  // A valid cell holding something other than an object gives null without a report.
  return v.GetKind() == ZorSYPValue::Kind::Object ? v.ToObject() : nullptr;
}

HRESULT ZorVidMdlStandardList::SetValue(const ZorVidMdlIndex& iIndex, const ZorSYPValue& iValue) {
  if (!IsValid(iIndex)) {
    ZOR_ERROR("list model: no cell " + IndexText(iIndex));
    return E_INVALIDARG;
  }
  _rows[static_cast<size_t>(iIndex.row)][static_cast<size_t>(iIndex.column)] = iValue;
  Raise(DataChanged(), iIndex.row, 1, iIndex.column);
  return S_OK;
}

// Invalid indexes are reported and skipped while the valid ones are still removed, so E_INVALIDARG
// can come back from a call that changed the model.
HRESULT ZorVidMdlStandardList::RemoveList(const ZorVidMdlIndexList& iIndexes, int iFlag) {
  if (iFlag != RemoveRows && iFlag != RemoveCells) {
    ZOR_ERROR("list model: remove flag " + std::to_string(iFlag) + " unknown");
    return E_INVALIDARG;
  }
  HRESULT result = S_OK;
  // The sets drop duplicates and sort: indexes in rows 1, 3 and 1 remove row 3, then row 1, once
  // each.
  std::set<ZorVidMdlIndex> cells;
  std::set<int> rows;
  for (const ZorVidMdlIndex& index : iIndexes) {
    if (!IsValid(index)) {
      ZOR_ERROR("list model: no cell " + IndexText(index) + " to remove");
      result = E_INVALIDARG;
      continue;
    }
    cells.insert(index);
    rows.insert(index.row);
  }
  if (iFlag == RemoveCells) {
    // The rows stay; each cell is reset through SetValue, which raises one DataChanged per cell.
    for (const ZorVidMdlIndex& index : cells) SetValue(index, ZorSYPValue());
    return result;
  }
  // From the bottom, so the rows still to remove keep their numbers; each removal is told on
  // its own and the model is consistent at each.
  ZorBaseUnknown_var keep(this);
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    // A handler of the previous removal may have shortened the model, so the row number is checked
    // again.
    if (*it >= GetRowCount()) continue;
    // Moved out so that the values are destroyed after the erase and the event, not in the middle
    // of changing _rows.
    std::vector<ZorSYPValue> removed = std::move(_rows[static_cast<size_t>(*it)]);
    _rows.erase(_rows.begin() + *it);
    Raise(RowsRemoved(), *it, 1);
  }
  return result;
}

HRESULT ZorVidMdlStandardList::Clear() {
  // An empty model raises no event.
  if (_rows.empty()) return S_OK;
  const int count = GetRowCount();
  std::vector<std::vector<ZorSYPValue>> removed;
  // The model is already empty when the single event for rows 0 to count - 1 goes out; the old
  // values live until the return.
  removed.swap(_rows);
  Raise(RowsRemoved(), 0, count);
  return S_OK;
}

void ZorVidMdlStandardList::Raise(ZorSYPEvent* ipEvent, int iFirst, int iCount, int iColumn) {
  ZorSYPEventArgs_var args =
      ZorAdopt<ZorSYPEventArgs>(new ZorVidMdlRowsEventArgs(ipEvent, this, iFirst, iCount, iColumn));
  Dispatch(args);
}

#include "ZorVidLayGrid.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "ZorCheck.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementClass(ZorVidLayGridRowIterator, ZorBaseUnknown, "System");

ZorImplementSYPClass(ZorVidLayGrid, ZorVidCtl, "System", builder) {
  using C = ZorVidLayGrid;
  builder.DefaultFactory<C>()
      .Property("Spacing", "float", &C::GetSpacing, &C::SetSpacing)
      .ReadOnly("LastRow", "int", &C::GetLastRow)
      .ReadOnly("LastColumn", "int", &C::GetLastColumn);
}

ZorVidLayGridRowIterator::ZorVidLayGridRowIterator(const ZorVidLayGrid& iGrid) {
  for (int i = 0; i < iGrid.GetChildCount(); ++i) {
    ZorVidCtl* child = iGrid.GetChild(i);
    const ZorVidLayGridConstraints& c = child->GetGridConstraints();
    _entries.push_back({ZorWeakRef<ZorVidCtl>(child), c.row, c.column});
  }
  std::stable_sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
}

ZorVidLayGridRowIterator::~ZorVidLayGridRowIterator() = default;

ZorVidCtl* ZorVidLayGridRowIterator::Next() {
  while (_iPosition < _entries.size()) {
    const Entry& e = _entries[_iPosition++];
    if (ZorVidCtl* widget = e.widget.Get()) {
      _iRow = e.row;
      _iColumn = e.column;
      return widget;
    }
  }
  _iRow = _iColumn = -1;
  return nullptr;
}

ZorVidLayGrid::ZorVidLayGrid() = default;

ZorVidLayGrid::~ZorVidLayGrid() = default;

HRESULT ZorVidLayGrid::SetConstraints(ZorVidCtl* ipWidget,
                                      const ZorVidLayGridConstraints& iConstraints) {
  if (!ZOR_CHECK_PTR(ipWidget)) return E_INVALIDARG;
  // A cell whose last track is beyond the largest int could not be counted to.
  const long long limit = std::numeric_limits<int>::max();
  if (iConstraints.column < 0 || iConstraints.row < 0 || iConstraints.columnSpan < 1 ||
      iConstraints.rowSpan < 1 ||
      static_cast<long long>(iConstraints.column) + iConstraints.columnSpan > limit ||
      static_cast<long long>(iConstraints.row) + iConstraints.rowSpan > limit) {
    ZOR_ERROR("grid constraints refused: cell (" + std::to_string(iConstraints.column) + ", " +
              std::to_string(iConstraints.row) + ") spanning " +
              std::to_string(iConstraints.columnSpan) + " x " +
              std::to_string(iConstraints.rowSpan));
    return E_INVALIDARG;
  }
  ipWidget->_gridConstraints = iConstraints;
  if (ipWidget->GetParent() != this) {
    HRESULT hr = AddChild(ipWidget);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT ZorVidLayGrid::GetConstraints(const ZorVidCtl* ipWidget,
                                      ZorVidLayGridConstraints& oConstraints) const {
  if (!ZOR_CHECK_PTR(ipWidget)) return E_INVALIDARG;
  if (ipWidget->GetParent() != this) {
    ZOR_ERROR(std::string("a ") + ipWidget->ClassName() + " is no child of this grid");
    return E_FAIL;
  }
  oConstraints = ipWidget->GetGridConstraints();
  return S_OK;
}

ZorVidLayGridRowIterator_var ZorVidLayGrid::CreateRowIterator() const {
  return ZorAdopt(new ZorVidLayGridRowIterator(*this));
}

int ZorVidLayGrid::GetLastRow() const {
  int last = -1;
  for (int i = 0; i < GetChildCount(); ++i) {
    const ZorVidLayGridConstraints& c = GetChild(i)->GetGridConstraints();
    last = std::max(last, c.row + c.rowSpan - 1);
  }
  return last;
}

int ZorVidLayGrid::GetLastColumn() const {
  int last = -1;
  for (int i = 0; i < GetChildCount(); ++i) {
    const ZorVidLayGridConstraints& c = GetChild(i)->GetGridConstraints();
    last = std::max(last, c.column + c.columnSpan - 1);
  }
  return last;
}

ZorVidCtl* ZorVidLayGrid::GetWidgetAt(int iColumn, int iRow) const {
  for (int i = 0; i < GetChildCount(); ++i) {
    ZorVidCtl* child = GetChild(i);
    if (child->GetGridConstraints().column == iColumn && child->GetGridConstraints().row == iRow)
      return child;
  }
  return nullptr;
}

void ZorVidLayGrid::SetSpacing(float iSpacing) {
  if (_fSpacing == iSpacing) return;
  _fSpacing = iSpacing;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Spacing", 1);
}

namespace {

// The columns (or rows) that laid-out cells cover, kept as runs of neighbouring tracks that the
// same cells cover: a cell placed far out costs one run, never a track for each index before it.
// Tracks of one run always have the same size, since a cell covers all of a run or none of it.
// Each track takes the room of its single-span cells, then the spanning cells share what they
// need beyond their tracks equally among them.
//
// Cells of real pages lie close together: while the tracks from the first to the last are few
// beside the cells, every track is a run of its own (tracks no cell covers stay empty and take
// no room), which spares sorting.
class Tracks {
 public:
  explicit Tracks(size_t iCells) { _cells.reserve(iCells); }
  // Every cell is covered before room is given.
  void Cover(long long iFirst, long long iSpan) {
    const long long end = iFirst + iSpan;
    _first = _cells.empty() ? iFirst : std::min(_first, iFirst);
    _end = _cells.empty() ? end : std::max(_end, end);
    _cells.push_back({iFirst, end});
  }
  void Finish() {
    if (_end - _first <= 4 * static_cast<long long>(_cells.size()) + 64) {
      _dense = true;
      const size_t tracks = static_cast<size_t>(_end - _first);
      _runs.reserve(tracks);
      for (size_t t = 0; t < tracks; ++t)
        _runs.push_back({_first + static_cast<long long>(t), 1, 0.0f, false});
      for (const Cell& c : _cells)
        for (long long t = c.first; t < c.end; ++t)
          _runs[static_cast<size_t>(t - _first)].used = true;
      return;
    }
    // Where cells begin and end, in track order: runs lie between, covered where more cells
    // have begun than ended.
    std::vector<Event> events;
    events.reserve(2 * _cells.size());
    for (const Cell& c : _cells) {
      events.push_back({c.first, 1});
      events.push_back({c.end, -1});
    }
    std::sort(events.begin(), events.end(),
              [](const Event& a, const Event& b) { return a.at < b.at; });
    int covering = 0;
    for (size_t e = 0; e < events.size();) {
      const long long at = events[e].at;
      for (; e < events.size() && events[e].at == at; ++e) covering += events[e].change;
      if (covering > 0 && e < events.size()) _runs.push_back({at, events[e].at - at, 0.0f, true});
    }
  }
  void Need(long long iFirst, long long iSpan, float iRoom, float iSpacing) {
    auto first = _dense ? _runs.begin() + (iFirst - _first)
                        : std::lower_bound(_runs.begin(), _runs.end(), iFirst,
                                           [](const Run& r, long long i) { return r.first < i; });
    if (iSpan == 1) {
      if (first != _runs.end() && first->first == iFirst)
        first->size = std::max(first->size, iRoom);
      return;
    }
    const long long end = iFirst + iSpan;
    float have = iSpacing * static_cast<float>(iSpan - 1);
    for (auto r = first; r != _runs.end() && r->first < end; ++r)
      have += static_cast<float>(r->count) * r->size;
    if (iRoom <= have) return;
    const float share = (iRoom - have) / static_cast<float>(iSpan);
    for (auto r = first; r != _runs.end() && r->first < end; ++r) r->size += share;
  }
  float Total(float iSpacing) const {
    float total = 0.0f;
    long long count = 0;
    for (const Run& r : _runs) {
      if (!r.used) continue;
      total += static_cast<float>(r.count) * r.size;
      count += r.count;
    }
    return count > 1 ? total + iSpacing * static_cast<float>(count - 1) : total;
  }

 private:
  struct Cell {
    long long first;
    long long end;  // the track after its last
  };
  struct Event {
    long long at;
    int change;  // +1 where a cell begins, -1 where one ends
  };
  struct Run {
    long long first;
    long long count;
    float size;
    bool used;  // covered by a cell: only a window's tracks can be left uncovered, and take no room
  };
  std::vector<Cell> _cells;
  std::vector<Run> _runs;  // by first track
  long long _first = 0;
  long long _end = 0;
  bool _dense = false;
};

}  // namespace

ZorMathPoint2Df ZorVidLayGrid::ComputeContentDimension() const {
  const int count = GetChildCount();
  Tracks columns(static_cast<size_t>(count)), rows(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const ZorVidCtl* child = GetChild(i);
    if (!child->IsLaidOut()) continue;
    const ZorVidLayGridConstraints& c = child->GetGridConstraints();
    columns.Cover(c.column, c.columnSpan);
    rows.Cover(c.row, c.rowSpan);
  }
  columns.Finish();
  rows.Finish();
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < count; ++i) {
      const ZorVidCtl* child = GetChild(i);
      if (!child->IsLaidOut()) continue;
      const ZorVidLayGridConstraints& c = child->GetGridConstraints();
      const bool spans = c.columnSpan > 1 || c.rowSpan > 1;
      if (spans != (pass == 1)) continue;
      const ZorMathPoint2Df d = child->GetDimension();
      columns.Need(c.column, c.columnSpan, d.x, _fSpacing);
      rows.Need(c.row, c.rowSpan, d.y, _fSpacing);
    }
  }
  return ZorMathPoint2Df(columns.Total(_fSpacing), rows.Total(_fSpacing));
}

ZorString ZorVidLayGrid::GetResourceFilename(int i) const {
  return i <= 0 ? ZorString("ZorVidLayGrid") : ZorVidCtl::GetResourceFilename(i - 1);
}

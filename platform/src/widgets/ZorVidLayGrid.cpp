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
class Tracks {
 public:
  // Every cell is covered before room is given.
  void Cover(long long iFirst, long long iSpan) { _cells.push_back({iFirst, iFirst + iSpan}); }
  void Finish() {
    std::vector<long long> bounds;
    bounds.reserve(_cells.size() * 2);
    for (const Cell& c : _cells) {
      bounds.push_back(c.first);
      bounds.push_back(c.end);
    }
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    // How many cells begin minus how many end at each bound: covered where the sum is positive.
    std::vector<int> delta(bounds.size(), 0);
    auto index = [&](long long iBound) {
      return static_cast<size_t>(std::lower_bound(bounds.begin(), bounds.end(), iBound) -
                                 bounds.begin());
    };
    for (const Cell& c : _cells) {
      ++delta[index(c.first)];
      --delta[index(c.end)];
    }
    int covering = 0;
    for (size_t b = 0; b + 1 < bounds.size(); ++b) {
      covering += delta[b];
      if (covering > 0) _runs.push_back({bounds[b], bounds[b + 1] - bounds[b], 0.0f});
    }
  }
  void Need(long long iFirst, long long iSpan, float iRoom, float iSpacing) {
    const long long end = iFirst + iSpan;
    auto first = std::lower_bound(_runs.begin(), _runs.end(), iFirst,
                                  [](const Run& r, long long i) { return r.first < i; });
    if (iSpan == 1) {
      if (first != _runs.end() && first->first == iFirst)
        first->size = std::max(first->size, iRoom);
      return;
    }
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
      total += static_cast<float>(r.count) * r.size;
      count += r.count;
    }
    return count > 1 ? total + iSpacing * static_cast<float>(count - 1) : total;
  }

 private:
  struct Cell {
    long long first;
    long long end;
  };
  struct Run {
    long long first;
    long long count;
    float size;
  };
  std::vector<Cell> _cells;
  std::vector<Run> _runs;  // by first track
};

}  // namespace

ZorMathPoint2Df ZorVidLayGrid::ComputeContentDimension() const {
  std::vector<const ZorVidCtl*> laidOut;
  for (int i = 0; i < GetChildCount(); ++i)
    if (GetChild(i)->IsLaidOut()) laidOut.push_back(GetChild(i));
  Tracks columns, rows;
  for (const ZorVidCtl* child : laidOut) {
    const ZorVidLayGridConstraints& c = child->GetGridConstraints();
    columns.Cover(c.column, c.columnSpan);
    rows.Cover(c.row, c.rowSpan);
  }
  columns.Finish();
  rows.Finish();
  for (int pass = 0; pass < 2; ++pass) {
    for (const ZorVidCtl* child : laidOut) {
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

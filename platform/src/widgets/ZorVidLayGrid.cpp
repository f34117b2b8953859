#include "ZorVidLayGrid.h"

#include <algorithm>
#include <string>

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
  if (iConstraints.column < 0 || iConstraints.row < 0 || iConstraints.columnSpan < 1 ||
      iConstraints.rowSpan < 1) {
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

// Gives each track (column or row) the room of its single-span cells, then shares what the
// spanning cells need beyond their tracks equally among them.
struct Tracks {
  std::vector<float> size;
  std::vector<bool> used;
  void Need(int iFirst, int iSpan, float iRoom, float iSpacing) {
    const size_t end = static_cast<size_t>(iFirst + iSpan);
    if (size.size() < end) {
      size.resize(end, 0.0f);
      used.resize(end, false);
    }
    for (size_t t = static_cast<size_t>(iFirst); t < end; ++t) used[t] = true;
    if (iSpan == 1) {
      size[static_cast<size_t>(iFirst)] = std::max(size[static_cast<size_t>(iFirst)], iRoom);
      return;
    }
    float have = iSpacing * static_cast<float>(iSpan - 1);
    for (size_t t = static_cast<size_t>(iFirst); t < end; ++t) have += size[t];
    if (iRoom <= have) return;
    const float share = (iRoom - have) / static_cast<float>(iSpan);
    for (size_t t = static_cast<size_t>(iFirst); t < end; ++t) size[t] += share;
  }
  float Total(float iSpacing) const {
    float total = 0.0f;
    int count = 0;
    for (size_t t = 0; t < size.size(); ++t) {
      if (!used[t]) continue;
      total += size[t];
      ++count;
    }
    return count > 1 ? total + iSpacing * static_cast<float>(count - 1) : total;
  }
};

}  // namespace

ZorMathPoint2Df ZorVidLayGrid::ComputeContentDimension() const {
  Tracks columns, rows;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < GetChildCount(); ++i) {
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

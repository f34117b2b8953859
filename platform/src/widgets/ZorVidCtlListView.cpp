/*
 * Shows one child widget for each row of a list model, stacked from top to bottom. Setting the
 * model subscribes to its row and data events and builds the row widgets; later events append,
 * drop or rebuild them. The widgets are children of the view, while _lRowWidgets keeps weak
 * references to them at the index of their row, so both must change together. The selection model
 * follows the same source model and raises its changes through the view.
 */
#include "ZorVidCtlListView.h"

#include <algorithm>
#include <string>

#include "ZorCheck.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorVidCtlLabel.h"

ZorImplementSYPClass(ZorVidCtlListView, ZorVidCtl, "System", builder) {
  using C = ZorVidCtlListView;
  builder.DefaultFactory<C>()
      .Property("ToolTipType", "int", &C::GetToolTipType, &C::SetToolTipType)
      .ReadOnly("DisplayedRow", "int", &C::GetDisplayedRow)
      .Property("SourceModel", "ZorVidMdlStandardList", &C::GetSourceModel, &C::SetSourceModel)
      .ReadOnly("SelectionModel", "ZorVidMdlSelectionModel", &C::GetSelectionModel)
      .Event("SelectionChanged", ZorVidMdlSelectionModel::SelectionChanged());
}

ZorVidCtlListView::ZorVidCtlListView() : _spSelection(ZorAdopt(new ZorVidMdlSelectionModel)) {
  // With the view as owner, the selection model dispatches SelectionChanged from the view, which
  // registers that event as its own.
  _spSelection->SetOwner(this);
}

ZorVidCtlListView::~ZorVidCtlListView() {
  // The source model can be held elsewhere and live on, so the handlers bound to this view come
  // off it first.
  Unsubscribe();
}

void ZorVidCtlListView::SetDataTemplate(const ZorString& iStyleSheet,
                                        const ZorString& iTemplateName) {
  if (_sStyleSheet == iStyleSheet && _sTemplateName == iTemplateName) return;
  _sStyleSheet = iStyleSheet;
  _sTemplateName = iTemplateName;
  // Without a model there are no rows to redo; the stored names take effect once a model is set.
  if (_spModel) Rebuild();
}

void ZorVidCtlListView::SetSourceModel(ZorVidMdlStandardList* ipModel) {
  if (_spModel.Get() == ipModel) return;
  // Tokens belong to the model that issued them, so they must be given back before _spModel is
  // replaced.
  Unsubscribe();
  _spModel = ipModel;
  // The selection switches to the same model, which drops the old selection without raising
  // SelectionChanged.
  _spSelection->SetModel(ipModel);
  if (_spModel) {
    _lTokens.push_back(_spModel->AddHandler(
        ZorVidMdlStandardList::RowsInserted(),
        ZorSYPEventHandler::Member(this, &ZorVidCtlListView::CB_RowsInserted)));
    _lTokens.push_back(
        _spModel->AddHandler(ZorVidMdlStandardList::RowsRemoved(),
                             ZorSYPEventHandler::Member(this, &ZorVidCtlListView::CB_RowsRemoved)));
    _lTokens.push_back(
        _spModel->AddHandler(ZorVidMdlStandardList::DataChanged(),
                             ZorSYPEventHandler::Member(this, &ZorVidCtlListView::CB_DataChanged)));
  }
  // Runs for a null model too, where it only lets go of the old model's row widgets.
  Rebuild();
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "SourceModel", 1);
}

void ZorVidCtlListView::Unsubscribe() {
  if (_spModel)
    for (int token : _lTokens) _spModel->RemoveHandler(token);
  _lTokens.clear();
}

void ZorVidCtlListView::SetToolTipType(int iType) {
  if (_iToolTipType == iType) return;
  _iToolTipType = iType;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "ToolTipType", 1);
}

HRESULT ZorVidCtlListView::DisplayItem(const ZorVidMdlIndex& iIndex) {
  if (!_spModel || !_spModel->IsValid(iIndex)) {
    ZOR_ERROR("list view: no row " + std::to_string(iIndex.row) + " to display");
    return E_INVALIDARG;
  }
  // Only the row counts: another column of the displayed row raises no notification.
  if (_iDisplayedRow == iIndex.row) return S_OK;
  _iDisplayedRow = iIndex.row;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "DisplayedRow", 1);
  return S_OK;
}

ZorVidCtl* ZorVidCtlListView::GetRowWidget(int iRow) const {
  if (iRow < 0 || iRow >= static_cast<int>(_lRowWidgets.size())) {
    ZOR_ERROR("list view: no row " + std::to_string(iRow));
    return nullptr;
  }
  // Null without an error when the widget has been destroyed since, as the list does not keep it
  // alive.
  return _lRowWidgets[static_cast<size_t>(iRow)].Get();
}

ZorVidCtl_var ZorVidCtlListView::MakeRowWidget(int iRow) {
  const ZorSYPValue value = _spModel->GetValue(ZorVidMdlIndex(iRow, 0));
  ZorBaseUnknown* object =
      value.GetKind() == ZorSYPValue::Kind::Object ? value.ToObject() : nullptr;
  // A plain value or an empty style sheet goes straight to the label below.
  if (object && !_sStyleSheet.IsEmpty())
    if (ZorVidCtl_var row = ZorAdopt(
            ZorVidCtl::GenerateUsingDataTemplate(object, _sStyleSheet, _sTemplateName, nullptr)))
      return row;
  // Without a template, or when it failed (reported), the row still shows something.
  ZorVidCtlLabel_var label = ZorAdopt(new ZorVidCtlLabel);
  label->SetText(object ? ZorUnicodeString(object->ClassName()) : value.ToUnicodeString());
  return ZorVidCtl_var(label.Get());
}

void ZorVidCtlListView::Rebuild() {
  // A widget that has moved to another parent is no longer the view's to destroy, so it is only
  // forgotten.
  for (const ZorWeakRef<ZorVidCtl>& row : _lRowWidgets)
    if (ZorVidCtl* widget = row.Get())
      if (widget->GetParent() == this) widget->RequestDelayedDestruction();
  _lRowWidgets.clear();
  if (!_spModel) return;
  for (int r = 0; r < _spModel->GetRowCount(); ++r) {
    ZorVidCtl_var row = MakeRowWidget(r);
    AddChild(row);
    _lRowWidgets.emplace_back(row.Get());
  }
  // The displayed row is kept by number and reset only when the model has become too short: row 5
  // of a model with 5 rows left becomes -1.
  if (_iDisplayedRow >= _spModel->GetRowCount()) _iDisplayedRow = -1;
}

void ZorVidCtlListView::CB_RowsInserted(ZorBaseUnknown*, ZorSYPEventArgs* ipArgs) {
  auto* args = dynamic_cast<ZorVidMdlRowsEventArgs*>(ipArgs);
  if (!ZOR_CHECK_PTR(args)) return;
  // Children keep the order they were added in: rows in the middle need the rows rebuilt.
  if (args->GetFirst() != static_cast<int>(_lRowWidgets.size())) return Rebuild();
  // Only an append gets here: with 4 widgets, first 4 and count 2 make rows 4 and 5.
  for (int r = args->GetFirst(); r < args->GetFirst() + args->GetCount(); ++r) {
    ZorVidCtl_var row = MakeRowWidget(r);
    AddChild(row);
    _lRowWidgets.emplace_back(row.Get());
  }
}

void ZorVidCtlListView::CB_RowsRemoved(ZorBaseUnknown*, ZorSYPEventArgs* ipArgs) {
  auto* args = dynamic_cast<ZorVidMdlRowsEventArgs*>(ipArgs);
  if (!ZOR_CHECK_PTR(args)) return;
  const int first = std::max(0, args->GetFirst());
  const int last = std::min(static_cast<int>(_lRowWidgets.size()), first + args->GetCount());
  // The row widgets may be running the handler that removed their row: they go at idle.
  for (int r = first; r < last; ++r)
    if (ZorVidCtl* widget = _lRowWidgets[static_cast<size_t>(r)].Get())
      if (widget->GetParent() == this) widget->RequestDelayedDestruction();
  _lRowWidgets.erase(_lRowWidgets.begin() + first, _lRowWidgets.begin() + last);
  // Removing rows 2 and 3 gives first 2 and last 4: displayed row 3 becomes -1, row 5 becomes 3
  // and row 1 stays.
  if (_iDisplayedRow >= first)
    _iDisplayedRow = _iDisplayedRow < last ? -1 : _iDisplayedRow - (last - first);
}

void ZorVidCtlListView::CB_DataChanged(ZorBaseUnknown*, ZorSYPEventArgs* ipArgs) {
  auto* args = dynamic_cast<ZorVidMdlRowsEventArgs*>(ipArgs);
  // Row widgets are made from column 0 alone, so changes to other columns need no work.
  if (args && args->GetColumn() == 0) Rebuild();
}

// The widest row gives the width and the heights add up: rows of 100 x 20 and 80 x 30 need 100 x
// 50. Rows destroyed or not laid out take no room.
ZorMathPoint2Df ZorVidCtlListView::ComputeContentDimension() const {
  ZorMathPoint2Df total;
  for (const ZorWeakRef<ZorVidCtl>& row : _lRowWidgets) {
    ZorVidCtl* widget = row.Get();
    if (!widget || !widget->IsLaidOut()) continue;
    ZorMathPoint2Df d = widget->GetDimension();
    total.x = std::max(total.x, d.x);
    total.y += d.y;
  }
  return total;
}

// Index 0 names this class and each higher index moves one step towards the base, so 1 asks
// ZorVidCtl for its index 0.
ZorString ZorVidCtlListView::GetResourceFilename(int i) const {
  return i <= 0 ? ZorString("ZorVidCtlListView") : ZorVidCtl::GetResourceFilename(i - 1);
}

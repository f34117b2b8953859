/*
 * Keeps the selected cells of a list model as a sorted list of indexes. Select and Clear build a
 * complete new list and hand it to Change, which works out the difference, stores the list and
 * raises one event. Row events from the model move the stored indexes along with their rows.
 * Events are dispatched from the owner when there is one, otherwise from the model itself.
 */
#include "ZorVidMdlSelectionModel.h"

#include <algorithm>
#include <string>

#include "ZorCheck.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementClass(ZorVidMdlSelectionChangedEventArgs, ZorSYPEventArgs, "System");

ZorImplementSYPClass(ZorVidMdlSelectionModel, ZorBaseUnknown, "System", builder) {
  using C = ZorVidMdlSelectionModel;
  builder.DefaultFactory<C>()
      .ReadOnly("SelectedCount", "int", &C::GetSelectedCount)
      .Event("SelectionChanged", C::SelectionChanged());
}

ZorVidMdlSelectionModel::ZorVidMdlSelectionModel() = default;

ZorVidMdlSelectionModel::~ZorVidMdlSelectionModel() {
  // Takes the handlers bound to this object off a source model that may live on.
  SetModel(nullptr);
}

ZorSYPEvent* ZorVidMdlSelectionModel::SelectionChanged() {
  // One event for the model and the views that raise it, so a handler added for either hears it.
  static ZorSYPEvent* event = nullptr;
  // Not a static initialiser: the class's declaration asks for the event while it is made.
  if (!event)
    event = ZorVidEventFactory::NewEvent("SelectionChanged", 1,
                                         ZorVidMdlSelectionChangedEventArgs::MetaObject(),
                                         ZorVidMdlSelectionModel::MetaObject());
  return event;
}

void ZorVidMdlSelectionModel::SetModel(ZorVidMdlStandardList* ipModel) {
  // Setting the same model again keeps the selection and the handlers.
  if (_spModel == ZorVidMdlStandardList_var(ipModel)) return;
  if (_spModel) {
    _spModel->RemoveHandler(_iRemovedToken);
    _spModel->RemoveHandler(_iInsertedToken);
    _iRemovedToken = _iInsertedToken = 0;
  }
  _selected.clear();  // a selection of another model's rows means nothing here
  _spModel = ipModel;
  if (_spModel) {
    _iRemovedToken = _spModel->AddHandler(
        ZorVidMdlStandardList::RowsRemoved(),
        ZorSYPEventHandler::Member(this, &ZorVidMdlSelectionModel::CB_RowsRemoved));
    _iInsertedToken = _spModel->AddHandler(
        ZorVidMdlStandardList::RowsInserted(),
        ZorSYPEventHandler::Member(this, &ZorVidMdlSelectionModel::CB_RowsInserted));
  }
}

bool ZorVidMdlSelectionModel::IsSelected(const ZorVidMdlIndex& iIndex) const {
  // Binary search relies on _selected being sorted, which every change to it must preserve.
  return std::binary_search(_selected.begin(), _selected.end(), iIndex);
}

HRESULT ZorVidMdlSelectionModel::Select(const ZorVidMdlIndexList& iIndexes, int iFlag) {
  if (iFlag < AddToSelection || iFlag > ToggleSelection) {
    ZOR_ERROR("selection flag " + std::to_string(iFlag) + " unknown");
    return E_INVALIDARG;
  }
  HRESULT result = S_OK;
  // Replacing starts from nothing; the other flags edit a copy, so _selected stays untouched until
  // Change compares the two.
  ZorVidMdlIndexList next = iFlag == ReplaceSelection ? ZorVidMdlIndexList() : _selected;
  for (const ZorVidMdlIndex& index : iIndexes) {
    if (!_spModel || !_spModel->IsValid(index)) {
      ZOR_ERROR("selection: no cell (" + std::to_string(index.row) + ", " +
                std::to_string(index.column) + ") in the model");
      // A bad index is skipped and reported in the result, but the valid ones still take effect.
      result = E_INVALIDARG;
      continue;
    }
    // Finds both whether the index is present and where it belongs, so inserting there keeps the
    // order and never makes duplicates. An index listed twice with ToggleSelection ends up as it
    // started.
    auto at = std::lower_bound(next.begin(), next.end(), index);
    const bool present = at != next.end() && *at == index;
    const bool wanted = iFlag == RemoveFromSelection ? false
                        : iFlag == ToggleSelection   ? !present
                                                     : true;
    if (wanted && !present) next.insert(at, index);
    if (!wanted && present) next.erase(at);
  }
  Change(std::move(next));
  return result;
}

HRESULT ZorVidMdlSelectionModel::Clear() {
  Change(ZorVidMdlIndexList());
  return S_OK;
}

void ZorVidMdlSelectionModel::Change(ZorVidMdlIndexList iNewSelection) {
  ZorVidMdlIndexList selected, deselected;
  // Both differences need sorted input. Going from rows 1 and 2 to rows 2 and 3 gives 3 as
  // selected and 1 as deselected; row 2 is not mentioned.
  std::set_difference(iNewSelection.begin(), iNewSelection.end(), _selected.begin(),
                      _selected.end(), std::back_inserter(selected));
  std::set_difference(_selected.begin(), _selected.end(), iNewSelection.begin(),
                      iNewSelection.end(), std::back_inserter(deselected));
  // Stored before the event goes out, so handlers that query the selection see the new one.
  _selected = std::move(iNewSelection);
  if (selected.empty() && deselected.empty()) return;
  // The strong reference keeps the origin alive while its handlers run.
  ZorBaseUnknown_var origin = _owner.Lock();
  if (!origin) origin = this;
  ZorSYPEventArgs_var args = ZorAdopt<ZorSYPEventArgs>(new ZorVidMdlSelectionChangedEventArgs(
      SelectionChanged(), origin, std::move(selected), std::move(deselected)));
  origin->Dispatch(args);
}

// Drops selected cells in the removed rows and moves later ones up. Removing rows 2 and 3 gives
// first 2 and last 3: a selected row 3 is deselected, row 5 becomes 3 and row 1 stays.
void ZorVidMdlSelectionModel::CB_RowsRemoved(ZorBaseUnknown*, ZorSYPEventArgs* ipArgs) {
  auto* args = dynamic_cast<ZorVidMdlRowsEventArgs*>(ipArgs);
  if (!ZOR_CHECK_PTR(args)) return;
  const int first = args->GetFirst(), last = first + args->GetCount() - 1;
  ZorVidMdlIndexList next;
  for (ZorVidMdlIndex index : _selected) {
    if (index.row >= first && index.row <= last) continue;
    if (index.row > last) index.row -= args->GetCount();
    next.push_back(index);
  }
  // Only rows that went are announced: the others moved but stay selected.
  ZorVidMdlIndexList deselected;
  // Collected from the old list, so the event carries the row numbers from before the removal.
  for (const ZorVidMdlIndex& index : _selected)
    if (index.row >= first && index.row <= last) deselected.push_back(index);
  _selected = std::move(next);
  if (deselected.empty()) return;
  ZorBaseUnknown_var origin = _owner.Lock();
  if (!origin) origin = this;
  ZorSYPEventArgs_var changed = ZorAdopt<ZorSYPEventArgs>(new ZorVidMdlSelectionChangedEventArgs(
      SelectionChanged(), origin, ZorVidMdlIndexList(), std::move(deselected)));
  origin->Dispatch(changed);
}

void ZorVidMdlSelectionModel::CB_RowsInserted(ZorBaseUnknown*, ZorSYPEventArgs* ipArgs) {
  auto* args = dynamic_cast<ZorVidMdlRowsEventArgs*>(ipArgs);
  if (!ZOR_CHECK_PTR(args)) return;
  // Inserting 2 rows at row 3 moves a selected row 3 to 5 and leaves row 2 alone. The same items
  // stay selected, so no event is raised, and shifting all later rows equally keeps the list
  // sorted.
  for (ZorVidMdlIndex& index : _selected)
    if (index.row >= args->GetFirst()) index.row += args->GetCount();
}

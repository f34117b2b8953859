/*
 * Keeps an ordered list of object references and reports changes to it as a modification of the
 * "Count" property. Changed runs after the list has its new content, so a listener already reads
 * the new items. Calls that leave the list as it was announce nothing. Null items are refused,
 * duplicates are accepted.
 */
#include "ZorSYPCollection.h"

#include <algorithm>

#include "ZorCheck.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementClass(ZorISYPCollection, ZorBaseUnknown, "System");

ZorISYPCollection::~ZorISYPCollection() = default;

ZorImplementSYPClass(ZorSYPCollection, ZorISYPCollection, "System", builder) {
  using C = ZorSYPCollection;
  builder.DefaultFactory<C>().ReadOnly("Count", "int", &C::GetCountValue);
}

ZorSYPCollection::ZorSYPCollection() = default;
ZorSYPCollection::~ZorSYPCollection() = default;

void ZorSYPCollection::Changed() {
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Count", 1);
}

HRESULT ZorSYPCollection::GetAt(int iIndex, ZorBaseUnknown_var& oItem) const {
  // On a bad index oItem keeps its former value, so callers must look at the result first.
  if (iIndex < 0 || iIndex >= GetCountValue()) return E_INVALIDARG;
  oItem = _lItems[static_cast<size_t>(iIndex)];
  return S_OK;
}

HRESULT ZorSYPCollection::GetCount(int& oCount) const {
  oCount = GetCountValue();
  return S_OK;
}

HRESULT ZorSYPCollection::Append(const ZorSYPConstArray<>& iItems) {
  return AppendList(iItems);
}

HRESULT ZorSYPCollection::Append(ZorBaseUnknown* ipItem) {
  if (!ZOR_CHECK_PTR(ipItem)) return E_INVALIDARG;
  _lItems.emplace_back(ipItem);
  Changed();
  return S_OK;
}

HRESULT ZorSYPCollection::AppendList(const ZorSYPConstArray<>& iItems) {
  // All items are checked before the first is added: one null among them leaves the list
  // untouched.
  for (const ZorBaseUnknown_var& item : iItems)
    if (!ZOR_CHECK_PTR(item.Get())) return E_INVALIDARG;
  for (const ZorBaseUnknown_var& item : iItems) _lItems.push_back(item);
  // One announcement covers the whole batch, however many items it has.
  if (!iItems.IsEmpty()) Changed();
  return S_OK;
}

HRESULT ZorSYPCollection::Remove(ZorBaseUnknown* ipItem) {
  // Takes out the first match only; a duplicate further on stays.
  auto it = std::find(_lItems.begin(), _lItems.end(), ZorBaseUnknown_var(ipItem));
  if (it == _lItems.end()) return S_FALSE;
  _lItems.erase(it);
  Changed();
  return S_OK;
}

HRESULT ZorSYPCollection::RemoveList(const ZorSYPConstArray<>& iItems) {
  HRESULT result = S_OK;
  // Goes on after a missing item, and each successful removal is announced separately.
  for (const ZorBaseUnknown_var& item : iItems)
    if (Remove(item.Get()) != S_OK) result = S_FALSE;
  return result;
}

HRESULT ZorSYPCollection::Clear() {
  if (_lItems.empty()) return S_OK;
  _lItems.clear();
  Changed();
  return S_OK;
}

HRESULT ZorSYPCollection::Contains(ZorBaseUnknown* ipItem, int& oContains) const {
  oContains =
      std::find(_lItems.begin(), _lItems.end(), ZorBaseUnknown_var(ipItem)) != _lItems.end();
  return S_OK;
}

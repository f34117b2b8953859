#include "ZorSYPCollection.h"

#include <algorithm>

#include "ZorCheck.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorSYPCollection, ZorISYPCollection, "System", builder) {
  using C = ZorSYPCollection;
  builder.DefaultFactory<C>().ReadOnly("Count", "int", &C::GetCount);
}

ZorSYPCollection::ZorSYPCollection() = default;
ZorSYPCollection::~ZorSYPCollection() = default;

void ZorSYPCollection::Changed() {
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Count", 1);
}

ZorBaseUnknown_var ZorSYPCollection::GetAt(int iIndex) {
  if (iIndex < 0 || iIndex >= GetCount()) return nullptr;
  return _lItems[static_cast<size_t>(iIndex)];
}

int ZorSYPCollection::GetCount() {
  return static_cast<int>(_lItems.size());
}

void ZorSYPCollection::Append(const ZorListValZorBaseUnknown_var& iList) {
  // All or nothing: a list with a null item is refused whole.
  for (const ZorBaseUnknown_var& item : iList)
    if (!ZOR_CHECK_PTR(item.Get())) return;
  for (const ZorBaseUnknown_var& item : iList) _lItems.push_back(item);
  if (iList.Size() > 0) Changed();
}

void ZorSYPCollection::Append(const ZorBaseUnknown_var& iObject) {
  if (!ZOR_CHECK_PTR(iObject.Get())) return;
  _lItems.push_back(iObject);
  Changed();
}

void ZorSYPCollection::AppendList(const ZorSYPConstArray<ZorBaseUnknown_var>& iArray) {
  for (const ZorBaseUnknown_var& item : iArray)
    if (!ZOR_CHECK_PTR(item.Get())) return;
  for (const ZorBaseUnknown_var& item : iArray) _lItems.push_back(item);
  if (!iArray.IsEmpty()) Changed();
}

bool ZorSYPCollection::RemoveOne(const ZorBaseUnknown_var& iObject) {
  auto it = std::find(_lItems.begin(), _lItems.end(), iObject);
  if (it == _lItems.end()) return false;
  _lItems.erase(it);
  return true;
}

void ZorSYPCollection::Remove(const ZorBaseUnknown_var& iObject) {
  if (RemoveOne(iObject)) Changed();
}

void ZorSYPCollection::RemoveList(const ZorSYPConstArray<ZorBaseUnknown_var>& iArray) {
  bool removed = false;
  for (const ZorBaseUnknown_var& item : iArray) removed = RemoveOne(item) || removed;
  if (removed) Changed();
}

void ZorSYPCollection::Clear() {
  if (_lItems.empty()) return;
  _lItems.clear();
  Changed();
}

int ZorSYPCollection::Contains(const ZorBaseUnknown_var& iObject) {
  return std::find(_lItems.begin(), _lItems.end(), iObject) != _lItems.end() ? 1 : 0;
}

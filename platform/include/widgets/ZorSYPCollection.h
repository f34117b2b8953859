#pragma once

// A plain ordered collection of counted items, 0-based, for components that are handed a list
// to fill (a combo box's entries). Every change is announced as the property "Count" of the
// collection, so a widget showing it rebuilds its entries. Null items are refused.

#include <vector>

#include "ZorISYPCollection.h"

class ZOR_EXPORT ZorSYPCollection : public ZorISYPCollection {
  ZorDeclareClass;

 public:
  ZorSYPCollection();
  ~ZorSYPCollection() override;

  // ZorSYPCollectionSlots (0-based; GetAt answers null out of range):
  ZorBaseUnknown_var GetAt(int iIndex) override;
  int GetCount() override;
  void Append(const ZorListValZorBaseUnknown_var& iList) override;
  void Append(const ZorBaseUnknown_var& iObject) override;
  void AppendList(const ZorSYPConstArray<ZorBaseUnknown_var>& iArray) override;
  void Remove(const ZorBaseUnknown_var& iObject) override;
  void RemoveList(const ZorSYPConstArray<ZorBaseUnknown_var>& iArray) override;
  void Clear() override;
  int Contains(const ZorBaseUnknown_var& iObject) override;

 private:
  bool RemoveOne(const ZorBaseUnknown_var& iObject);
  void Changed();
  std::vector<ZorBaseUnknown_var> _lItems;
};
ZorDeclareReferences(ZorSYPCollection);

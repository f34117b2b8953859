#pragma once

// A plain ordered collection of counted items, 0-based. Every change is announced as the
// property "Count" of the collection, so a widget showing it rebuilds its entries.

#include <vector>

#include "ZorISYPCollection.h"

class ZOR_EXPORT ZorSYPCollection : public ZorISYPCollection {
  ZorDeclareClass;

 public:
  ZorSYPCollection();
  ~ZorSYPCollection() override;

  int GetCountValue() const { return static_cast<int>(_lItems.size()); }

  // ZorISYPCollection:
  HRESULT GetAt(int iIndex, ZorBaseUnknown_var& oItem) const override;
  HRESULT GetCount(int& oCount) const override;
  HRESULT Append(const ZorSYPConstArray<>& iItems) override;
  HRESULT Append(ZorBaseUnknown* ipItem) override;
  HRESULT AppendList(const ZorSYPConstArray<>& iItems) override;
  HRESULT Remove(ZorBaseUnknown* ipItem) override;
  HRESULT RemoveList(const ZorSYPConstArray<>& iItems) override;
  HRESULT Clear() override;
  HRESULT Contains(ZorBaseUnknown* ipItem, int& oContains) const override;

 private:
  void Changed();
  std::vector<ZorBaseUnknown_var> _lItems;
};
ZorDeclareReferences(ZorSYPCollection);

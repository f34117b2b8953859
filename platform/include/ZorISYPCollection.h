#pragma once

// The collection interface through which templates hand item lists to components (a combo's
// entries, a flyout's items). Indexes are 0-based here; operations a collection does not offer
// answer E_NOTIMPL.

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorSYPConstArray.h"
#include "ZorTypes.h"

class ZOR_EXPORT ZorISYPCollection : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  ~ZorISYPCollection() override;

  // The item at iIndex with one reference for the caller in oItem; E_INVALIDARG out of range.
  virtual HRESULT GetAt(int iIndex, ZorBaseUnknown_var& oItem) const = 0;
  virtual HRESULT GetCount(int& oCount) const = 0;
  virtual HRESULT Append(const ZorSYPConstArray<>& iItems) = 0;
  virtual HRESULT Append(ZorBaseUnknown* ipItem) = 0;
  virtual HRESULT AppendList(const ZorSYPConstArray<>& iItems) = 0;
  virtual HRESULT Remove(ZorBaseUnknown* ipItem) = 0;
  virtual HRESULT RemoveList(const ZorSYPConstArray<>& iItems) = 0;
  virtual HRESULT Clear() = 0;
  virtual HRESULT Contains(ZorBaseUnknown* ipItem, int& oContains) const = 0;
};
ZorDeclareReferences(ZorISYPCollection);

#pragma once

// A titled group of flyout items laid out in a number of columns. Its items form a collection
// with 1-based indexes; only items enter it one by one (sections and separators do not nest).
//
// Introspection: "ID" (ZorString), "Items" (read-only ZorISYPCollection), "NumberOfColumns"
// ("int"), "HeaderTitle" (ZorUnicodeString).

#include "ZorDbuFlyoutData.h"
#include "ZorISYPCollection.h"
#include "ZorLists.h"

class ZOR_DBS_EXPORT ZorDbuFlyoutSectionData : public ZorDbuFlyoutData,
                                               public ZorSYPCollectionSlots {
  ZorDeclareClass;

 public:
  ZorDbuFlyoutSectionData();
  ~ZorDbuFlyoutSectionData() override;

  // The columns the items are laid out in: any value is stored; a section widget reports a
  // non-positive one when it lays the items out.
  int GetNumberOfColumns() const { return _iNumberOfColumns; }
  void SetNumberOfColumns(const int& iNumberOfColumns) { _iNumberOfColumns = iNumberOfColumns; }
  // The title shown above the section's items.
  ZorUnicodeString GetHeaderTitle() const { return _sHeaderTitle; }
  void SetHeaderTitle(const ZorUnicodeString& iTitle) { _sHeaderTitle = iTitle; }

  // The section seen as its collection of items.
  ZorISYPCollection_var GetItems();

  // ZorSYPCollectionSlots (1-based):
  ZorBaseUnknown_var GetAt(int iIndex) override;
  int GetCount() override { return _lComponents.Size(); }
  void Append(const ZorListValZorBaseUnknown_var& iList) override;
  void Append(const ZorBaseUnknown_var& iObject) override;
  void AppendList(const ZorSYPConstArray<ZorBaseUnknown_var>& iArray) override;
  void Remove(const ZorBaseUnknown_var& iObject) override;
  void RemoveList(const ZorSYPConstArray<ZorBaseUnknown_var>& iArray) override;
  void Clear() override { _lComponents.RemoveAll(); }
  int Contains(const ZorBaseUnknown_var& iObject) override;

  // ZorBaseUnknown: "ZorISYPCollection" answers the collection face, other names as the base.
  HRESULT QueryInterface(const char* iInterfaceName, void** oppInterface) override;

 private:
  int _iNumberOfColumns;
  ZorUnicodeString _sHeaderTitle;
  ZorListValZorBaseUnknown_var _lComponents;
};
ZorDeclareReferences(ZorDbuFlyoutSectionData);

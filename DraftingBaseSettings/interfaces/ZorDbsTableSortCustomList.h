#pragma once

// One custom list: a titled, ordered list of values that drawing tables offer as a sort order.
// A plain record: the toolbox, the manage dialog and its items read and write the members.

#include "ZorBaseUnknown.h"
#include "ZorDbsDialogExport.h"
#include "ZorLists.h"

class ZOR_DBS_EXPORT ZorDbsTableSortCustomList : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  ZorDbsTableSortCustomList() = default;
  ~ZorDbsTableSortCustomList() override = default;

  // The key the list is stored under, "CustomList_" followed by a UUID.
  ZorString GetSettingKey() const { return _SettingKey; }

  ZorUnicodeString _Name;              // title shown to the user; not unique by itself
  ZorListValZorUnicodeString _Values;  // may hold empty values while being edited
  ZorString _SettingKey;               // "CustomList_" + UUID: identifier and content key
};
ZorDeclareReferences(ZorDbsTableSortCustomList);

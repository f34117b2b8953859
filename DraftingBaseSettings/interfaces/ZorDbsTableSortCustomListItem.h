#pragma once

// One row of the manage custom lists dialog: the data object behind a row widget, showing one
// custom list (its title, its tick box, its lock state and its background) and routing the
// row's remove button to the panel that made it.
//
// Its properties are declared by ZorDbsTableSortCustomListItemSYPIntro. "SettingKey" and
// "AssocWidgetEnableFlag" carry the names of the lock button's properties, so that the row
// template binds a lock button to the list's key and takes back whether the list may be edited.

#include "ZorBaseUnknown.h"
#include "ZorDbsDialogExport.h"
#include "ZorDbsTableSortCustomList.h"
#include "ZorSYPEvent.h"
#include "ZorVidColor.h"

class ZorDbsManageCustomListVID;

class ZOR_DBS_EXPORT ZorDbsTableSortCustomListItem : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  ZorDbsTableSortCustomListItem();
  ~ZorDbsTableSortCustomListItem() override;

  // Replaces the row's list, releasing the previous one.
  void SetList(ZorDbsTableSortCustomList* ipCustomList);
  // The row's list with one reference for the caller; null, reported, when none is set.
  ZorDbsTableSortCustomList* GetList() const;
  // The panel that made the row, held weakly.
  void SetParent(ZorDbsManageCustomListVID* ipParent);

  // The list's key; reported and empty without a list.
  ZorString GetSettingKey() const;
  // One of two row colours, by the background flag.
  ZorVidColor GetBackgroundColor() const;

  // The flag setters compare, store, then announce the property.
  int GetCheckState() const { return _iCheckState; }
  void SetCheckState(int iCheckState);
  int GetCheckButtonVisibleFlag() const { return _iCheckButtonVisibleFlag; }
  void SetCheckButtonVisibleFlag(int iFlag);
  int GetAssocWidgetEnableFlag() const { return _iAssocWidgetEnableFlag; }
  // Also tells the parent panel, whose editors follow the selected row's lock.
  void SetAssocWidgetEnableFlag(int iFlag);
  // Announces "BackgroundColor", the property that shows the flag.
  int GetBackgroundFlag() const { return _iBackgroundFlag; }
  void SetBackgroundFlag(int iFlag);

  // The list's title; reported and empty without a list. The setter writes the list's title
  // when it differs, and announces it.
  ZorUnicodeString GetCustomListTitle() const;
  void SetCustomListTitle(const ZorUnicodeString& iTitle);

  // Why the panel refused the set because of this list ("" when it did not); shown on the row.
  // The setter announces "FaultText" and "FaultVisibleFlag" when the text changes.
  ZorUnicodeString GetFaultText() const { return _sFaultText; }
  void SetFaultText(const ZorUnicodeString& iText);
  int GetFaultVisibleFlag() const { return _sFaultText.IsEmpty() ? 0 : 1; }
  // The row's remove button: asks the panel, if it is still there, to remove this row.
  void CB_RemoveButtonPressed(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);

 private:
  ZorDbsTableSortCustomList_var _pCustomList;
  int _iCheckState;
  int _iCheckButtonVisibleFlag;
  int _iBackgroundFlag;
  int _iAssocWidgetEnableFlag;
  ZorUnicodeString _sFaultText;
  ZorWeakRef<ZorBaseUnknown> _parent;  // the panel owns the model that owns this row
};
ZorDeclareReferences(ZorDbsTableSortCustomListItem);

#pragma once

// The option page's button that opens the manage custom lists dialog, without tick boxes. One
// dialog at a time: a press while it is open is refused. The button closes and destroys the
// dialog when the dialog reports acceptance (after it saved the lists) or cancellation. It
// remembers no list and writes nothing itself.
//
// Above the button it shows the stored lists, read-only, one line each: the title, then the
// values. Introspection: "CustomListsSummary" (read-only ZorUnicodeString), announced whenever
// the stored lists change, however they change. "SettingRepository" and "SettingKeys"
// (read-only) name the setting of the lists, the key list with its count, for the page's lock
// button, which enables the button; "ContentSettingKeys" (read-only) the keys of the lists stored
// now, each count then content, which a reset of the lists takes back with the key list.

#include "ZorDbsDialogExport.h"
#include "ZorLists.h"
#include "ZorSYPEvent.h"
#include "ZorVidCtlTweakerint.h"

class ZorSettingRepository;
class ZorVidFraDialog;

class ZOR_DBS_EXPORT ZorDbsCustomListsUsedToSortTablesButtonVID : public ZorVidCtlTweakerint {
  ZorDeclareClass;

 public:
  ZorDbsCustomListsUsedToSortTablesButtonVID();
  // A dialog still open stays open, and ends itself on acceptance or cancellation.
  ~ZorDbsCustomListsUsedToSortTablesButtonVID() override;

  // The press of the template's button.
  void OnButtonSelect(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);

  // The dialog the button opened and has not closed yet, or null; not counted for the caller.
  ZorVidFraDialog* GetOpenDialog() const { return _pFraDialog; }

  // "Sizes: S, M, L", one line per stored list in stored order; a line saying there is none
  // when there is none.
  ZorUnicodeString GetCustomListsSummary() const;
  // "DraftingOptions", lock-aware; it lives for the process.
  ZorSettingRepository* GetSettingRepository() const;
  // The keys of the list of lists, which the page's lock locks; a new list, owned by the caller.
  ZorListValZorString* GetSettingKeys() const;
  // The keys of the lists stored now, read afresh; a new list, owned by the caller.
  ZorListValZorString* GetContentSettingKeys() const;

  // ZorVidCtl:
  ZorString GetResourceFilename(int iLevel) const override;
  // Loads the template's texts.
  void TemplateDataUpdated() override;

 private:
  void OnDialogClosed(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
  // Announces the summary when it no longer reads as last announced.
  void RefreshSummary();

  // Open dialog; the button holds its creator's reference, which its delayed destruction
  // releases.
  ZorVidFraDialog* _pFraDialog;
  ZorUnicodeString _sShownSummary;
  bool _bFollowsStore = false;
};
ZorDeclareReferences(ZorDbsCustomListsUsedToSortTablesButtonVID);

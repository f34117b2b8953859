#pragma once

// The option page's button that opens the manage custom lists dialog, without tick boxes. One
// dialog at a time: a press while it is open is refused. The button closes and destroys the
// dialog when the dialog reports acceptance (after it saved the lists) or cancellation. It
// remembers no list and writes nothing itself.

#include "ZorDbsDialogExport.h"
#include "ZorSYPEvent.h"
#include "ZorVidCtlTweakerint.h"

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

  // ZorVidCtl:
  ZorString GetResourceFilename(int iLevel) const override;
  // Loads the template's texts.
  void TemplateDataUpdated() override;

 private:
  void OnDialogClosed(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);

  // Open dialog; the button holds its creator's reference, which its delayed destruction
  // releases.
  ZorVidFraDialog* _pFraDialog;
};
ZorDeclareReferences(ZorDbsCustomListsUsedToSortTablesButtonVID);

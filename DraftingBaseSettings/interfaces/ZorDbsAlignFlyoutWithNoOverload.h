#pragma once

// An alignment chosen in a flyout, with the no-overload check of its option. The flyout's entries
// carry the IDs "Item1", "Item2", ...: the alignment is the number of the selected entry. The
// control stores nothing itself; a page binds Alignment and NoOverloadCheckState to an option.
//
// Introspection: "Alignment" ("int"), "NoOverloadCheckState" ("bool"); handler
// "OnAlignmentChange", to which the template routes the flyout's pick.

#include "ZorDbsDialogExport.h"
#include "ZorSYPEvent.h"
#include "ZorVidCtl.h"

class ZorDbuVIDFlyout;

class ZOR_DBS_EXPORT ZorDbsAlignFlyoutWithNoOverload : public ZorVidCtl {
  ZorDeclareClass;

 public:
  ZorDbsAlignFlyoutWithNoOverload();
  ~ZorDbsAlignFlyoutWithNoOverload() override;

  // 0, reported, without a flyout or a selected icon entry of the "Item" + number form.
  int GetAlignment() const;
  // Selects the flyout's entry "Item" + n; announces nothing (the flyout raises nothing either).
  void SetAlignment(int iiAlignment);

  // Whether the no-overload box is checked (0 or 1); the setter compares, stores, announces.
  unsigned char GetNoOverloadCheckState() const { return _iNoOverloadCheckState; }
  void SetNoOverloadCheckState(unsigned char iState);

  // The flyout's pick: announces "Alignment", which the page's binding then reads.
  void OnAlignmentChange(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);

  // The flyout of the template; null until it is built. Not counted.
  ZorDbuVIDFlyout* GetFlyout() const;

  // ZorVidCtl:
  ZorString GetResourceFilename(int i) const override;
  void TemplateDataUpdated() override;

 private:
  unsigned char _iNoOverloadCheckState = 0;
  ZorWeakRef<ZorVidCtl> _pFlyout;  // the template's child "flyout"; held weakly
};
ZorDeclareReferences(ZorDbsAlignFlyoutWithNoOverload);

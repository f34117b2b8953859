#pragma once

// A one-line control of the option pages: a plus icon followed by a label. The icon turns to its
// "over" variant while the over flag is set. A press of the inner button (routed by the template
// to CB_Pressed) raises the control's own event Press, to which the page attaches what the plus
// stands for.

#include "ZorDbsDialogExport.h"
#include "ZorSYPEvent.h"
#include "ZorUnicodeString.h"
#include "ZorVidCtl.h"

class ZOR_DBS_EXPORT ZorDbsPlusAndLabelLineVID : public ZorVidCtl {
  ZorDeclareClass;

 public:
  ZorDbsPlusAndLabelLineVID();
  ~ZorDbsPlusAndLabelLineVID() override;

  // Raised from the control at each press; created once per process.
  static ZorSYPEvent* Press();

  // The text beside the plus; the setter compares, stores, then announces "Label".
  ZorUnicodeString GetLabel() const { return _sLabel; }
  void SetLabel(const ZorUnicodeString& iLabel);
  // Whether the pointer is over the plus; the setter stores and announces "DisplayedIcon", the
  // property that shows the flag, on every call.
  unsigned char GetOverFlag() const { return _iOverFlag; }
  void SetOverFlag(const unsigned char& iFlag);
  // The icon shown: the hover icon while the over flag is set, else the plain one.
  ZorUnicodeString GetDisplayedIcon() const;

  // The icon names (each write-only): reading one is reported ("No Get") and answers "". Setting
  // one announces nothing, so a shown icon changes at the next DisplayedIcon announcement.
  ZorUnicodeString GetPlusIcon() const;
  void SetPlusIcon(const ZorUnicodeString& iIcon);
  ZorUnicodeString GetPlusIconOver() const;
  void SetPlusIconOver(const ZorUnicodeString& iIcon);

  // The template's button was pressed: raises Press() from this control.
  void CB_Pressed(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);

  // ZorVidCtl:
  ZorString GetResourceFilename(int i) const override;

 private:
  ZorUnicodeString _sLabel;
  ZorUnicodeString _sPlusIcon;
  ZorUnicodeString _sPlusIconOver;
  unsigned char _iOverFlag;
};
ZorDeclareReferences(ZorDbsPlusAndLabelLineVID);

#pragma once

// A button of the flyout's face ("PushButton", "DropDownButton"): a plain button with the
// flyout style and an indirect over flag for the template to pick its look, and the pointer
// flags the flyout clears when its popup closes.
//
// Introspection: "FlyoutStyle" ("int"), "OverFlagIndirect" ("bool"); their setters compare,
// store, then announce.

#include "ZorDbsDialogExport.h"
#include "ZorVidCtlButton.h"

class ZOR_DBS_EXPORT ZorDbuVIDFlyoutButton : public ZorVidCtlButton {
  ZorDeclareClass;

 public:
  ZorDbuVIDFlyoutButton();
  ~ZorDbuVIDFlyoutButton() override;

  // The flyout's style, which picks the button's look; the setter compares and announces.
  int GetFlyoutStyle() const { return _iFlyoutStyle; }
  void SetFlyoutStyle(int iFlyoutStyle);
  // The hover look asked for by the other button of the face; the setter compares and announces.
  unsigned char GetOverFlagIndirect() const { return _iOverFlagIndirect; }
  void SetOverFlagIndirect(unsigned char iFlag);

  // Whether the pointer is over the button (set by the renderer); the setter stores only.
  unsigned char GetMouseOverFlag() const { return _iMouseOverFlag; }
  void SetMouseOverFlag(unsigned char iFlag) { _iMouseOverFlag = iFlag; }
  // Whether the button draws its hover look; the setter stores only.
  unsigned char GetOverFlag() const { return _iOverFlag; }
  void SetOverFlag(unsigned char iFlag) { _iOverFlag = iFlag; }

 private:
  unsigned char _iOverFlagIndirect = 0;
  int _iFlyoutStyle = 0;
  unsigned char _iMouseOverFlag = 0;
  unsigned char _iOverFlag = 0;
};
ZorDeclareReferences(ZorDbuVIDFlyoutButton);

/*
 * A flyout button whose two setters store a changed value first and then announce it by property
 * name, so whoever reacts reads the new value; setting the current value again announces nothing.
 */
#include "ZorDbuVIDFlyoutButton.h"

#include "ZorSYPIntrospectableAdapter.h"

ZorImplementClass(ZorDbuVIDFlyoutButton, ZorVidCtlButton, "DraftingBaseSettings");

ZorDbuVIDFlyoutButton::ZorDbuVIDFlyoutButton() = default;

ZorDbuVIDFlyoutButton::~ZorDbuVIDFlyoutButton() = default;

void ZorDbuVIDFlyoutButton::SetFlyoutStyle(int iFlyoutStyle) {
  if (_iFlyoutStyle == iFlyoutStyle) return;
  _iFlyoutStyle = iFlyoutStyle;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "FlyoutStyle", 1);
}

void ZorDbuVIDFlyoutButton::SetOverFlagIndirect(unsigned char iFlag) {
  if (_iOverFlagIndirect == iFlag) return;
  _iOverFlagIndirect = iFlag;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "OverFlagIndirect", 1);
}

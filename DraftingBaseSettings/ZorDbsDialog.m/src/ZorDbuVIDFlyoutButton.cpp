/*
 * Extends a button with two registered properties, a flyout style and an indirect over flag. Both
 * setters follow one path: an equal value is dropped, otherwise the field is written and the
 * change is dispatched by property name.
 */
#include "ZorDbuVIDFlyoutButton.h"

#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementModuleClass(ZorDbuVIDFlyoutButton, ZorVidCtlButton, "DraftingBaseSettings", b) {
  using C = ZorDbuVIDFlyoutButton;
  b.BaseClass("ZorVidCtlButton").DefaultFactory<C>();
  b.Property("FlyoutStyle", "int", &C::GetFlyoutStyle, &C::SetFlyoutStyle);
  b.BoolProperty("OverFlagIndirect", &C::GetOverFlagIndirect, &C::SetOverFlagIndirect);
}

ZorDbuVIDFlyoutButton::ZorDbuVIDFlyoutButton() = default;

ZorDbuVIDFlyoutButton::~ZorDbuVIDFlyoutButton() = default;

void ZorDbuVIDFlyoutButton::SetFlyoutStyle(int iFlyoutStyle) {
  if (_iFlyoutStyle == iFlyoutStyle) return;
  // Stored before the dispatch, so a listener that reads the property back gets the new value.
  _iFlyoutStyle = iFlyoutStyle;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "FlyoutStyle", 1);
}

void ZorDbuVIDFlyoutButton::SetOverFlagIndirect(unsigned char iFlag) {
  if (_iOverFlagIndirect == iFlag) return;
  _iOverFlagIndirect = iFlag;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "OverFlagIndirect", 1);
}

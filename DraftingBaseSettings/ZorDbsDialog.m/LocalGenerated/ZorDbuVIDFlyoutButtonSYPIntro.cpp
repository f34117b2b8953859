// Introspection table of the flyout's face button.

#include "ZorDbsDialogModule.h"
#include "ZorDbuVIDFlyoutButton.h"
#include "ZorSYPMetaClassBuilder.h"

// Declares an int style and a writable flag on top of ZorVidCtlButton, which is named by string;
// neither entry tests its value, so that is left to the setters.
const ZorMetaClass* ZorDbuVIDFlyoutButtonSYPMetaClassBuilder() {
  using C = ZorDbuVIDFlyoutButton;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorVidCtlButton").DefaultFactory<C>();
    b.Property("FlyoutStyle", "int", &C::GetFlyoutStyle, &C::SetFlyoutStyle);
    b.BoolProperty("OverFlagIndirect", &C::GetOverFlagIndirect, &C::SetOverFlagIndirect);
  });
}

// Introspection table of the no-overload alignment flyout.

#include "ZorDbsAlignFlyoutWithNoOverload.h"
#include "ZorDbsDialogModule.h"
#include "ZorSYPMetaClassBuilder.h"

// Hands the class's meta object and a declaring lambda to BuildOnce and returns its result; the
// lambda ties names to the accessors for an int alignment and a no-overload flag, and to the
// change handler.
const ZorMetaClass* ZorDbsAlignFlyoutWithNoOverloadSYPMetaClassBuilder() {
  using C = ZorDbsAlignFlyoutWithNoOverload;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorVidCtl").DefaultFactory<C>();
    b.Property("Alignment", "int", &C::GetAlignment, &C::SetAlignment);
    b.BoolProperty("NoOverloadCheckState", &C::GetNoOverloadCheckState,
                   &C::SetNoOverloadCheckState);
    b.Handler("OnAlignmentChange", &C::OnAlignmentChange);
  });
}

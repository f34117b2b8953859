// Introspection table of the flyout's item widget.

#include "ZorDbsDialogModule.h"
#include "ZorDbuVIDFlyoutItem.h"
#include "ZorSYPMetaClassBuilder.h"

// Declares the item's int style, a selection event taken from the class's own accessor, and three
// handlers given as member pointers under the names that a binding has to quote.
const ZorMetaClass* ZorDbuVIDFlyoutItemSYPMetaClassBuilder() {
  using C = ZorDbuVIDFlyoutItem;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorVidCtl").DefaultFactory<C>();
    b.Property("FlyoutStyle", "int", &C::GetFlyoutStyle, &C::SetFlyoutStyle);
    b.Event("ComponentSelectEvent", C::ComponentSelectEvent());
    b.Handler("CB_GPEntry", &C::CB_GPEntry);
    b.Handler("CB_GPLeave", &C::CB_GPLeave);
    b.Handler("CB_GPPress", &C::CB_GPPress);
  });
}

// Introspection table of the flyout's section widget.

#include "ZorDbsDialogModule.h"
#include "ZorDbuVIDFlyoutSection.h"
#include "ZorSYPMetaClassBuilder.h"

// Declares the section's items, column count and header title; Items has no setter, so the
// collection can be read through this table but not replaced, while the other two are writable.
const ZorMetaClass* ZorDbuVIDFlyoutSectionSYPMetaClassBuilder() {
  using C = ZorDbuVIDFlyoutSection;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorVidCtl").DefaultFactory<C>();
    b.ReadOnly("Items", "ZorISYPCollection", &C::GetItems);
    b.Property("NbOfColumns", "int", &C::GetNbOfColumns, &C::SetNbOfColumns);
    b.Property("HeaderTitle", "ZorUnicodeString", &C::GetHeaderTitle, &C::SetHeaderTitle);
  });
}

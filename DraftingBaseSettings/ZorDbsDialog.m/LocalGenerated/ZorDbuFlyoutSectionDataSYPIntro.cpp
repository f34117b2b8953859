// Introspection tables of the flyout's section data; it is created by its factory.

#include "ZorDbsDialogModule.h"
#include "ZorDbuFlyoutSectionData.h"
#include "ZorSYPMetaClassBuilder.h"

namespace {
// Kept apart from the builder and given to BuildOnce as a function pointer. Unlike the widgets'
// tables it names no base class and no default factory; instances come from the factory function
// below.
void DeclareSectionData(ZorSYPMetaClassBuilder& b) {
  using C = ZorDbuFlyoutSectionData;
  b.Property("ID", "ZorString", &C::GetID, &C::SetID);
  b.ReadOnly("Items", "ZorISYPCollection", &C::GetItems);
  b.Property("NumberOfColumns", "int", &C::GetNumberOfColumns, &C::SetNumberOfColumns);
  b.Property("HeaderTitle", "ZorUnicodeString", &C::GetHeaderTitle, &C::SetHeaderTitle);
}
}  // namespace

const ZorMetaClass* ZorDbuFlyoutSectionDataSYPMetaClassBuilder() {
  return ZorSYPMetaClassBuilder::BuildOnce(ZorDbuFlyoutSectionData::MetaObject(),
                                           &DeclareSectionData);
}

// Forwards to the builder, so both entries go through the same BuildOnce call.
const ZorMetaClass* ZorDbuFlyoutSectionDataSYPIntrospectableAdapter() {
  return ZorDbuFlyoutSectionDataSYPMetaClassBuilder();
}

ZorBaseUnknown* ZorDbuFlyoutSectionDataFactory() {
  return new ZorDbuFlyoutSectionData;
}

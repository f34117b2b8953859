// Introspection tables of the flyout's icon item; it is created by its factory.

#include "ZorDbsDialogModule.h"
#include "ZorDbuFlyoutDataItemIcon.h"
#include "ZorSYPMetaClassBuilder.h"

namespace {
void DeclareItemIcon(ZorSYPMetaClassBuilder& b) {
  using C = ZorDbuFlyoutDataItemIcon;
  // The setters go straight to the class's, which announce nothing.
  b.Property("ID", "ZorString", &C::GetID, &C::SetID);
  b.BoolReadOnly("LabelVisibility", &C::GetLabelVisibility);
  b.Property("Style", "int", &C::GetStyle, &C::SetStyle);
  b.Property("Label", "ZorUnicodeString", &C::GetLabel, &C::SetLabel);
  b.Property("IconName", "ZorUnicodeString", &C::GetIconName, &C::SetIconName);
}
}  // namespace

const ZorMetaClass* ZorDbuFlyoutDataItemIconSYPMetaClassBuilder() {
  return ZorSYPMetaClassBuilder::BuildOnce(ZorDbuFlyoutDataItemIcon::MetaObject(),
                                           &DeclareItemIcon);
}

const ZorMetaClass* ZorDbuFlyoutDataItemIconSYPIntrospectableAdapter() {
  return ZorDbuFlyoutDataItemIconSYPMetaClassBuilder();
}

ZorBaseUnknown* ZorDbuFlyoutDataItemIconFactory() {
  return new ZorDbuFlyoutDataItemIcon;
}

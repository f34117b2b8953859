// Introspection table of the plus-and-label line.

#include "ZorDbsDialogModule.h"
#include "ZorDbsPlusAndLabelLineVID.h"
#include "ZorSYPMetaClassBuilder.h"

// Declares the line's flag, texts, event and handler by name. DisplayedIcon has no setter, so
// through this table it can be read but not written, unlike PlusIcon and PlusIconOver, whose
// entries carry both a getter and a setter.
const ZorMetaClass* ZorDbsPlusAndLabelLineVIDSYPMetaClassBuilder() {
  using C = ZorDbsPlusAndLabelLineVID;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorVidCtl").DefaultFactory<C>();
    b.BoolProperty("OverFlag", &C::GetOverFlag, &C::SetOverFlag);
    b.Property("Label", "ZorUnicodeString", &C::GetLabel, &C::SetLabel);
    b.ReadOnly("DisplayedIcon", "ZorUnicodeString", &C::GetDisplayedIcon);
    b.Property("PlusIcon", "ZorUnicodeString", &C::GetPlusIcon, &C::SetPlusIcon);
    b.Property("PlusIconOver", "ZorUnicodeString", &C::GetPlusIconOver, &C::SetPlusIconOver);
    b.Event("Press", C::Press());
    b.Handler("CB_Pressed", &C::CB_Pressed);
  });
}

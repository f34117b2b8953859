// Introspection table of the host's paper length unit chooser.

#include "ZorHostDraftingModule.h"
#include "ZorHostPaperLengthUnitVID.h"
#include "ZorSYPMetaClassBuilder.h"

const ZorMetaClass* ZorHostPaperLengthUnitVIDSYPMetaClassBuilder() {
  using C = ZorHostPaperLengthUnitVID;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorVidCtl").DefaultFactory<C>();
    // SetUnitRow stores nothing for a row outside the unit table but still announces UnitRow as
    // modified, so a listener can reread the row in force.
    b.Property("UnitRow", "int", &C::GetUnitRow, &C::SetUnitRow);
    b.ReadOnly("SettingKey", "ZorString", &C::GetSettingKey);
  });
}

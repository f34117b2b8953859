// Introspection table of the lock button.

#include "ZorDbsDialogModule.h"
#include "ZorDbsLockButtonVID.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorSettingRepository.h"

const ZorMetaClass* ZorDbsLockButtonVIDSYPMetaClassBuilder() {
  using C = ZorDbsLockButtonVID;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorVidCtlButton").DefaultFactory<C>();
    b.Property("SettingKey", "ZorString", &C::GetSettingKey, &C::SetSettingKey);
    b.Property("SettingKeys", "ZorListOfZorString", &C::GetSettingKeys, &C::SetSettingKeys);
    // The getter hands out one reference, which the value takes over.
    b.Property("SettingRepository", "ZorSettingRepository", ZorSYPAdopt(&C::GetSettingRepository),
               &C::SetSettingRepository);
    b.BoolReadOnly("AssocWidgetEnableFlag", &C::GetAssocWidgetEnableFlag);
  });
}

// Introspection table of the no-overload length editor.

#include "ZorDbsDialogModule.h"
#include "ZorDbsDoubleEditorWithNoOverload.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorSettingRepository.h"

// Publishes the length editor to pages: two-way properties carry what the page supplies and the
// user edits, while the unit and refusal state can only be read. Names are matched as strings, so
// they must equal those the class passes to DispatchModifyProperty, or bindings miss the change.
const ZorMetaClass* ZorDbsDoubleEditorWithNoOverloadSYPMetaClassBuilder() {
  using C = ZorDbsDoubleEditorWithNoOverload;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorVidCtl").DefaultFactory<C>();
    b.BoolProperty("NoOverloadCheckState", &C::GetNoOverloadCheckState,
                   &C::SetNoOverloadCheckState);
    b.Property("Text", "ZorUnicodeString", &C::GetText, &C::SetText);
    b.Property("Label", "ZorUnicodeString", &C::GetLabel, &C::SetLabel);
    b.Property("SettingKey", "ZorString", &C::GetSettingKey, &C::SetSettingKey);
    // GetSettingRepository adds a reference for its caller; ZorSYPAdopt takes that one over, which
    // keeps the count balanced.
    b.Property("SettingRepository", "ZorSettingRepository", ZorSYPAdopt(&C::GetSettingRepository),
               &C::SetSettingRepository);
    b.ReadOnly("UnitText", "ZorUnicodeString", &C::GetUnitText);
    b.ReadOnly("RefusalMessage", "ZorUnicodeString", &C::GetRefusalMessage);
    b.BoolReadOnly("RefusalVisibleFlag", &C::GetRefusalVisibleFlag);
    b.Handler("OnEditTextChanged", &C::OnEditTextChanged);
  });
}

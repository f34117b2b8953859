// Introspection table of the no-overload length editor.

#include "ZorDbsDialogModule.h"
#include "ZorDbsDoubleEditorWithNoOverload.h"
#include "ZorSYPMetaClassBuilder.h"

// Declares through BuildOnce a flag and a text, each with a getter and a setter; the length
// travels as a ZorUnicodeString, so any conversion to a number is left to the class.
const ZorMetaClass* ZorDbsDoubleEditorWithNoOverloadSYPMetaClassBuilder() {
  using C = ZorDbsDoubleEditorWithNoOverload;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorVidCtl").DefaultFactory<C>();
    b.BoolProperty("NoOverloadCheckState", &C::GetNoOverloadCheckState,
                   &C::SetNoOverloadCheckState);
    b.Property("Text", "ZorUnicodeString", &C::GetText, &C::SetText);
  });
}

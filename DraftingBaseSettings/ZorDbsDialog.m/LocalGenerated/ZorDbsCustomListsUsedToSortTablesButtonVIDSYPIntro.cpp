// Introspection table of the custom list opener button.

#include "ZorDbsCustomListsUsedToSortTablesButtonVID.h"
#include "ZorDbsDialogModule.h"
#include "ZorSYPMetaClassBuilder.h"

// Describes the button to the introspection system so that a page can create it by class name,
// read its summary text and route its press. BuildOnce keeps one table per class.
const ZorMetaClass* ZorDbsCustomListsUsedToSortTablesButtonVIDSYPMetaClassBuilder() {
  using C = ZorDbsCustomListsUsedToSortTablesButtonVID;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorVidCtlTweakerint").DefaultFactory<C>();
    b.ReadOnly("CustomListsSummary", "ZorUnicodeString", &C::GetCustomListsSummary);
    b.Handler("OnButtonSelect", &C::OnButtonSelect);
  });
}

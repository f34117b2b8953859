// The module's registration table, handed to the host when it loads the module.

#include "ZorDbsDialogModule.h"

#include "ZorModuleInfo.h"

namespace {

const ZorModuleEntry kEntries[] = {
#define ZOR_BUILDER(Class)                                             \
  {ZorModuleEntryKind::MetaClassBuilder, #Class "SYPMetaClassBuilder", \
   &Class##SYPMetaClassBuilder, nullptr, nullptr},
#define ZOR_FACTORY(Class) {ZorModuleEntryKind::Factory, #Class, nullptr, &Class##Factory, nullptr},
#define ZOR_ADAPTER(Class)                                                                       \
  {ZorModuleEntryKind::IntrospectableAdapter, #Class, &Class##SYPIntrospectableAdapter, nullptr, \
   nullptr},
#define ZOR_COLLECTION(Class) \
  {ZorModuleEntryKind::CollectionImplementation, #Class, nullptr, nullptr, "ZorISYPCollection"},
    ZOR_DBS_DIALOG_REGISTRATIONS
    // End marker, not counted: lets the table compile while it is still being filled.
    {ZorModuleEntryKind::Factory, nullptr, nullptr, nullptr, nullptr},
#undef ZOR_BUILDER
#undef ZOR_FACTORY
#undef ZOR_ADAPTER
#undef ZOR_COLLECTION
};

const ZorModuleInfo kModuleInfo = {"ZorDbsDialog", "DraftingBaseSettings",
                                   static_cast<int>(sizeof kEntries / sizeof kEntries[0]) - 1,
                                   kEntries};

}  // namespace

extern "C" ZOR_EXPORT const ZorModuleInfo* ZorDbsDialog_GetModuleInfo() {
  return &kModuleInfo;
}

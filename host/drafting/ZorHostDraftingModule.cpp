/*
 * Hands the module's table of metaclass builders to ZorModuleLoader::Load, which checks it and
 * registers it in the class dictionary.
 */
#include "ZorHostDraftingModule.h"

namespace {

const ZorModuleEntry kEntries[] = {
    {ZorModuleEntryKind::MetaClassBuilder, "ZorHostRenderStyleFlyoutVIDSYPMetaClassBuilder",
     &ZorHostRenderStyleFlyoutVIDSYPMetaClassBuilder, nullptr, nullptr},
    {ZorModuleEntryKind::MetaClassBuilder, "ZorHostRenderStyleItemSYPMetaClassBuilder",
     &ZorHostRenderStyleItemSYPMetaClassBuilder, nullptr, nullptr},
    {ZorModuleEntryKind::MetaClassBuilder, "ZorHostPaperLengthUnitVIDSYPMetaClassBuilder",
     &ZorHostPaperLengthUnitVIDSYPMetaClassBuilder, nullptr, nullptr},
};

// The count follows the array: three entries give 3.
const ZorModuleInfo kModuleInfo = {"ZorHostDrafting", "ZorHostDrafting",
                                   static_cast<int>(sizeof kEntries / sizeof kEntries[0]),
                                   kEntries};

}  // namespace

// Load looks up the module name plus "_GetModuleInfo", so C linkage must keep this name unmangled.
extern "C" ZOR_EXPORT const ZorModuleInfo* ZorHostDrafting_GetModuleInfo() {
  return &kModuleInfo;
}

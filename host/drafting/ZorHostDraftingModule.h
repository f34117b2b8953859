#pragma once

// The host's own drafting components, a module loaded after the drafting module: what the
// drafting module leaves to its host (the render styles a drawing can have, the chooser of the
// paper length unit that the drafting options page shows).

#include "ZorExport.h"
#include "ZorModuleInfo.h"

const ZorMetaClass* ZorHostRenderStyleFlyoutVIDSYPMetaClassBuilder();
const ZorMetaClass* ZorHostRenderStyleItemSYPMetaClassBuilder();
const ZorMetaClass* ZorHostPaperLengthUnitVIDSYPMetaClassBuilder();

extern "C" ZOR_EXPORT const ZorModuleInfo* ZorHostDrafting_GetModuleInfo();

#pragma once

// The host's own drafting components, a module loaded after the drafting module: what the
// drafting module leaves to its host (the render styles a drawing can have).

#include "ZorExport.h"
#include "ZorModuleInfo.h"

const ZorMetaClass* ZorHostRenderStyleFlyoutVIDSYPMetaClassBuilder();

extern "C" ZOR_EXPORT const ZorModuleInfo* ZorHostDrafting_GetModuleInfo();

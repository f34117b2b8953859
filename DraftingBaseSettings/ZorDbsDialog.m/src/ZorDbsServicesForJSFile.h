#pragma once

// The script functions of the option pages. The kernel finds the module through ZorDbsDialog_get
// and calls the descriptor's initialisation, which registers the 26 functions in the module's
// namespace of the kernel's world.

#include "ES/ESModuleDescriptor.h"
#include "ZorExport.h"

extern "C" ZOR_EXPORT const ES::ModuleDescriptor* ZorDbsDialog_get();

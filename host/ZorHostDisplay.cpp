/*
 * Looks up a factory function in the ZorHostQt plugin at run time and hands its display to the
 * caller, or prints the reason and returns null.
 */
#include "ZorHostDisplay.h"

#include <dlfcn.h>

#include <cstdio>

#include "ZorModuleLoader.h"

std::unique_ptr<ZorHostDisplay> ZorHostLoadDisplay() {
  std::string error;
  void* library = ZorModuleLoader::Open(ZorModuleLoader::PluginDirectory(), "ZorHostQt", error);
  auto create =
      library
          ? reinterpret_cast<ZorHostDisplayCreateFunction>(dlsym(library, ZOR_HOST_DISPLAY_CREATE))
          : nullptr;
  if (!create) {
    std::fprintf(stderr, "zorhost: cannot show a window: %s\n",
                 library ? "libZorHostQt has no " ZOR_HOST_DISPLAY_CREATE : error.c_str());
    return nullptr;
  }
  // The library handle is not closed: code the display runs from the plugin must stay mapped while
  // the display lives.
  return std::unique_ptr<ZorHostDisplay>(create());
}

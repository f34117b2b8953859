/*
 * Creates the host window through a function looked up by name in a library opened at run time; on
 * failure it prints why and returns null.
 */
#include "ZorHostWindow.h"

#include <dlfcn.h>

#include <cstdio>

#include "ZorModuleLoader.h"

std::unique_ptr<ZorHostWindow> ZorHostLoadWindow() {
  std::string error;
  void* library = ZorModuleLoader::Open("ZorHostWindow", error);
  auto create =
      library
          ? reinterpret_cast<ZorHostWindowCreateFunction>(dlsym(library, ZOR_HOST_WINDOW_CREATE))
          : nullptr;
  if (!create) {
    // error explains a failed open only, so a missing symbol has its own text.
    std::fprintf(stderr, "zorhost: cannot show a window: %s\n",
                 library ? "libZorHostWindow has no " ZOR_HOST_WINDOW_CREATE : error.c_str());
    return nullptr;
  }
  return std::unique_ptr<ZorHostWindow>(create());
}

#include "ZorPlatformPlugin.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

std::string ZorPlatformPlugin::Directory() {
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(&ZorPlatformPlugin::Directory), &info) || !info.dli_fname)
    return "./zor";
  const std::string self = info.dli_fname;
  const size_t slash = self.rfind('/');
  return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/zor";
}

void* ZorPlatformPlugin::Entry(const char* iPlugin, const char* iEntry, std::string& oError) {
  static std::mutex mutex;
  static std::map<std::string, void*> loaded;
  std::lock_guard<std::mutex> lock(mutex);
  void*& handle = loaded[iPlugin];
  if (!handle) {
    const std::string path = Directory() + "/lib" + iPlugin + ".so";
    // RTLD_LOCAL: what the plugin brings along stays out of the symbols other modules see.
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      oError = std::string("cannot load ") + iPlugin + ": " + (why ? why : path);
      return nullptr;
    }
  }
  void* entry = dlsym(handle, iEntry);
  if (!entry) oError = std::string(iPlugin) + " has no entry point " + iEntry;
  return entry;
}

#include "ZorModuleLoader.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <cstring>
#include <map>

#include "ZorClassDictionary.h"
#include "ZorModuleInfo.h"

#ifndef ZOR_DEFAULT_MODULE_DIR
#define ZOR_DEFAULT_MODULE_DIR "."
#endif

namespace {
std::map<std::string, void*>& Loaded() {
  static std::map<std::string, void*> loaded;
  return loaded;
}
}  // namespace

std::string ZorModuleLoader::ModuleDirectory() {
  const char* env = getenv("ZOR_MODULE_DIR");
  return env && *env ? env : ZOR_DEFAULT_MODULE_DIR;
}

void* ZorModuleLoader::Open(const std::string& iLibraryName, std::string& oError) {
  // Names become file names, so only plain identifiers are accepted.
  if (iLibraryName.empty() ||
      iLibraryName.find_first_not_of(
          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
    oError = "not a module name: " + iLibraryName;
    return nullptr;
  }
  if (void* handle = Handle(iLibraryName)) return handle;
  std::string path = ModuleDirectory() + "/lib" + iLibraryName + ".so";
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    oError = "cannot load module " + iLibraryName + ": " + (why ? why : path);
    return nullptr;
  }
  Loaded()[iLibraryName] = handle;
  return handle;
}

const ZorModuleInfo* ZorModuleLoader::Load(const std::string& iModuleName, std::string& oError) {
  const bool alreadyLoaded = Handle(iModuleName) != nullptr;
  void* handle = Open(iModuleName, oError);
  if (!handle) return nullptr;
  auto getInfo = reinterpret_cast<ZorGetModuleInfoFunction>(
      dlsym(handle, (iModuleName + "_GetModuleInfo").c_str()));
  if (!getInfo) {
    oError =
        "module " + iModuleName + " has no registration table (" + iModuleName + "_GetModuleInfo)";
    return nullptr;
  }
  const ZorModuleInfo* info = getInfo();
  if (!info || !info->moduleName || iModuleName != info->moduleName || info->entryCount < 0 ||
      (info->entryCount > 0 && !info->entries)) {
    oError = "module " + iModuleName + " answers an invalid registration table";
    return nullptr;
  }
  if (alreadyLoaded) return info;  // its table is registered already
  ZorClassDictionary::Instance().RegisterModule(*info);
  return info;
}

void* ZorModuleLoader::Handle(const std::string& iModuleName) {
  auto it = Loaded().find(iModuleName);
  return it == Loaded().end() ? nullptr : it->second;
}

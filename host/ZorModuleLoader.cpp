#include "ZorModuleLoader.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include "ZorClassDictionary.h"
#include "ZorModuleInfo.h"

// Where the modules lie as seen from the directory of the host's executable, and the version
// of the libraries' file names; the build tree mirrors the installed layout.
#ifndef ZOR_MODULE_DIR_FROM_HOST
#define ZOR_MODULE_DIR_FROM_HOST "../lib"
#endif
#ifndef ZOR_MODULE_SOVERSION
#define ZOR_MODULE_SOVERSION ""
#endif

namespace {
std::map<std::string, void*>& Loaded() {
  static std::map<std::string, void*> loaded;
  return loaded;
}

// The directory of the running executable, wherever the tree was installed or moved to.
std::string HostDirectory() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string exe(path, static_cast<size_t>(length));
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

}  // namespace

std::string ZorModuleLoader::ModuleDirectory() {
  const char* env = getenv("ZOR_MODULE_DIR");
  if (env && *env) return env;
  static const std::string shipped = HostDirectory() + "/" + ZOR_MODULE_DIR_FROM_HOST;
  return shipped;
}

std::string ZorModuleLoader::PluginDirectory() {
  return ModuleDirectory() + "/zor";
}

void* ZorModuleLoader::Open(const std::string& iDirectory, const std::string& iLibraryName,
                            std::string& oError) {
  // Names become file names, so only plain identifiers are accepted.
  if (iLibraryName.empty() ||
      iLibraryName.find_first_not_of(
          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
    oError = "not a module name: " + iLibraryName;
    return nullptr;
  }
  if (void* handle = Handle(iLibraryName)) return handle;
  // The versioned file first: an installed runtime has no unversioned link, which belongs to
  // the development files. The host's own plugins have no version.
  const std::string path = iDirectory + "/lib" + iLibraryName + ".so";
  const std::string versioned = path + "." + ZOR_MODULE_SOVERSION;
  void* handle = *ZOR_MODULE_SOVERSION && access(versioned.c_str(), F_OK) == 0
                     ? dlopen(versioned.c_str(), RTLD_NOW | RTLD_LOCAL)
                     : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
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
  void* handle = Open(ModuleDirectory(), iModuleName, oError);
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

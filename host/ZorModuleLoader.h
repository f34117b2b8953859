#pragma once

// Loads a module as the host does: dlopen, the module's registration table into the class
// dictionary. Modules stay loaded for the life of the process.

#include <string>

struct ZorModuleInfo;

class ZorModuleLoader {
 public:
  // Directory searched for lib<Module>.so.<version>, else lib<Module>.so: $ZOR_MODULE_DIR, else
  // the library directory beside the host's executable (../lib).
  static std::string ModuleDirectory();

  // Where the host's own plugins are: "zor" in ModuleDirectory(), a private directory as they
  // have no version of their own.
  static std::string PluginDirectory();

  // Loads lib<iLibraryName>.so (its versioned file first) from iDirectory without registering
  // anything: a plugin of the host's own, looked up by its entry points, or the file of a
  // module. Returns null and fills oError on failure.
  static void* Open(const std::string& iDirectory, const std::string& iLibraryName,
                    std::string& oError);
  // Loads the module and registers its table. Returns null and fills oError on failure.
  static const ZorModuleInfo* Load(const std::string& iModuleName, std::string& oError);
  // The dlopen handle of a loaded module, or null.
  static void* Handle(const std::string& iModuleName);
};

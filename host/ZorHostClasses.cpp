/*
 * Loads the drafting module and the host's own module on top of it, then prints every module the
 * class dictionary holds with its table of entries. Any load failure goes to stderr and becomes
 * exit status 1.
 */
#include <cstdio>

#include "ZorClassDictionary.h"
#include "ZorHostCommands.h"
#include "ZorModuleInfo.h"
#include "ZorModuleLoader.h"

bool ZorHostLoadDraftingModule() {
  std::string error;
  // The host's own components (the render styles it offers) build on the drafting module's.
  if (ZorModuleLoader::Load("ZorDbsDialog", error) &&
      ZorModuleLoader::Load("ZorHostDrafting", error))
    return true;
  // A failed first load skips the second, so one message is printed, for the load that failed.
  std::fprintf(stderr, "zorhost: %s\n", error.c_str());
  return false;
}

int ZorHostClasses(const ZorHostArgs&) {
  if (!ZorHostLoadDraftingModule()) return 1;
  for (const ZorModuleInfo* info : ZorClassDictionary::Instance().Modules()) {
    std::printf("%s (%s): %d entries\n", info->moduleName, info->framework, info->entryCount);
    for (int i = 0; i < info->entryCount; ++i) {
      const ZorModuleEntry& e = info->entries[i];
      std::printf("%3d  %-26s %s\n", i + 1, ZorModuleEntryKindName(e.kind), e.name);
    }
  }
  return 0;
}

// zorhost run SCRIPT.js: runs a page script in a script world with the drafting module's
// functions registered, as an option page would.

#include <cstdio>

#include "ES/ESWorld.h"
#include "ZorHostCommands.h"
#include "ZorModuleLoader.h"

int ZorHostRun(const ZorHostArgs& iArgs) {
  if (iArgs.size() != 1) {
    std::fputs("usage: zorhost run SCRIPT.js\n", stderr);
    return 2;
  }
  if (!ZorHostLoadDraftingModule()) return 1;

  ES::World world;
  if (!world.IsUsable()) {
    std::fputs("zorhost: the script kernel could not start\n", stderr);
    return 1;
  }
  // The kernel reports what went wrong through the check facility, on stderr.
  if (!world.LoadModule(ZorModuleLoader::Handle("ZorDbsDialog"), "ZorDbsDialog")) return 1;
  std::fflush(stdout);
  return world.RunFile(iArgs[0].c_str()) ? 0 : 1;
}

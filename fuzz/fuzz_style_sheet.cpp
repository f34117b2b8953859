// Style-sheet and template reader. Properties: a sheet that is refused says why (at least one
// report); a sheet that is taken gives the same styles when read again; each of its styles builds
// a template on a plain control and on module components without crashing or recursing without
// bound (the sanitizers and the stack guard catch that).

#include <sys/stat.h>

#include <cstdlib>

#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorFuzzSupport.h"
#include "ZorMsgCatalog.h"
#include "ZorSYPStyleSheet.h"
#include "ZorVidCtl.h"

namespace {

const std::string& SheetPath() {
  static const std::string path = [] {
    const std::string dir = ZorFuzzScratchDir();
    mkdir((dir + "/stylesheets").c_str(), 0700);
    mkdir((dir + "/msgcatalog").c_str(), 0700);
    mkdir((dir + "/settings").c_str(), 0700);
    setenv("ZOR_RESOURCE_PATH", dir.c_str(), 1);
    setenv("ZOR_SETTINGS_DIR", (dir + "/settings").c_str(), 1);
    ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo());
    return dir + "/stylesheets/Fuzz.sypstyle";
  }();
  return path;
}

// Components with properties and handlers for the sheet's bindings to find.
const char* const kHosts[] = {"ZorVidCtl", "ZorDbsPlusAndLabelLineVID", "ZorDbsLockButtonVID",
                              "ZorDbsLegendTableLayoutVID"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* ipData, size_t iSize) {
  ZorFuzzQuietSink& quiet = ZorFuzzQuiet();
  ZorFuzzWriteFile(SheetPath(), ipData, iSize);
  ZorSYPStyleSheet::ClearCache();

  const size_t reportsBefore = quiet.Count();
  const bool loaded = ZorSYPStyleSheet::Load("Fuzz.sypstyle");
  if (!loaded) {
    ZOR_FUZZ_REQUIRE(quiet.Count() > reportsBefore, "a refused sheet must say why");
    return 0;
  }
  const std::vector<std::string> styles = ZorSYPStyleSheet::StyleNames("Fuzz.sypstyle");
  ZorSYPStyleSheet::ClearCache();
  ZOR_FUZZ_REQUIRE(ZorSYPStyleSheet::StyleNames("Fuzz.sypstyle") == styles,
                   "the same sheet read twice gives other styles");

  for (const std::string& style : styles) {
    for (const char* hostClass : kHosts) {
      ZorBaseUnknown_var made = ZorAdopt(ZorClassDictionary::Instance().Create(hostClass));
      auto* host = dynamic_cast<ZorVidCtl*>(made.Get());
      if (!host) continue;
      host->SetCustomStyle("Fuzz.sypstyle", style.c_str(), "");
      host->EnsureTemplate();
    }
  }
  ZorVidCtl::ProcessDelayedDestructions();
  return 0;
}

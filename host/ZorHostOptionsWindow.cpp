// zorhost options: the drafting options window, on the display or, with --screenshot, rendered
// offscreen into a PNG. --admin-level N, taken by the command line before, opens it as that
// administrator.

#include <cstdio>

#include "ZorApplicationFrame.h"
#include "ZorHostCommands.h"
#include "ZorHostDisplay.h"
#include "ZorModuleLoader.h"
#include "ZorOptionsPage.h"

int ZorHostOptions(const ZorHostArgs& iArgs) {
  std::string screenshot, page, search;
  bool listPages = false;
  for (size_t i = 0; i < iArgs.size(); ++i) {
    const std::string& arg = iArgs[i];
    const bool hasValue = i + 1 < iArgs.size();
    if (arg == "--screenshot" && hasValue) {
      screenshot = iArgs[++i];
    } else if (arg == "--page" && hasValue) {
      page = iArgs[++i];
    } else if (arg == "--search" && hasValue) {
      search = iArgs[++i];
    } else if (arg == "--pages") {
      listPages = true;
    } else {
      std::fprintf(stderr,
                   "usage: zorhost options [--page NAME] [--search TEXT] [--screenshot FILE.png] "
                   "[--pages]\n");
      return 2;
    }
  }
  // The pages are the window's model, which needs no Qt.
  if (listPages) {
    for (const ZorOptionsPage& p : ZorOptionsPages()) std::printf("%s\n", p.title);
    return 0;
  }
  std::unique_ptr<ZorHostDisplay> display = ZorHostLoadDisplay();
  if (!display) return 1;
  if (!ZorHostLoadDraftingModule()) return 1;
  // The frame's main window parents the dialogs and panels that the pages open.
  ZorApplicationFrame::CreateApplicationFrame();
  if (!display->Start(!screenshot.empty(), "options")) return 2;
  return display->Options(ZorModuleLoader::Handle("ZorDbsDialog"), page, search, screenshot);
}

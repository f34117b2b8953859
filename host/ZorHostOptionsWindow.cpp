// zorhost options: the drafting options window, on the display or, with --screenshot, rendered
// offscreen into a PNG. --admin-level N, taken by the command line before, opens it as that
// administrator.

#include <QApplication>
#include <QLineEdit>
#include <cstdio>

#include "ES/ESWorld.h"
#include "ZorApplicationFrame.h"
#include "ZorHostCommands.h"
#include "ZorHostQt.h"
#include "ZorModuleLoader.h"
#include "ZorPrintable.h"
#include "ZorQtOptionsWindow.h"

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
  if (listPages) {
    for (const ZorOptionsPage& p : ZorOptionsPages()) std::printf("%s\n", p.title);
    return 0;
  }
  if (!ZorHostLoadDraftingModule()) return 1;
  // The frame's main window parents the dialogs and panels that the pages open.
  ZorApplicationFrame::CreateApplicationFrame();
  std::unique_ptr<QApplication> app = ZorHostStartQt(!screenshot.empty(), "options");
  if (!app) return 2;
  ZorQtOptionsWindow window([](ES::World& ioWorld) {
    return ioWorld.LoadModule(ZorModuleLoader::Handle("ZorDbsDialog"), "ZorDbsDialog");
  });
  if (!page.empty() && !window.SelectPage(QString::fromStdString(page))) {
    std::fprintf(stderr, "zorhost options: no page named '%s'; the pages are:\n",
                 ZorPrintable(page).c_str());
    for (const QString& title : window.PageTitles())
      std::fprintf(stderr, "  %s\n", title.toUtf8().constData());
    return 2;
  }
  if (!search.empty()) window.SearchField()->setText(QString::fromStdString(search));
  if (!screenshot.empty()) return ZorHostScreenshot(window, screenshot) ? 0 : 1;
  window.exec();
  return 0;
}

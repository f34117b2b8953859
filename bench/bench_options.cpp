// Cost of opening the drafting options window offscreen (every page built, rendered by the Qt
// renderer and shown, then closed), next to building the same pages without rendering: the
// components created by class name with their templates, the drafting page's sheet and its page
// script run once. The ratio of the two is what the renderer and Qt add.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "ES/ESWorld.h"
#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbsServicesForJSFile.h"
#include "ZorHostDraftingModule.h"
#include "ZorQtOptionsWindow.h"
#include "ZorResources.h"
#include "ZorSettingEnvironment.h"
#include "ZorTestEnvironment.h"
#include "ZorVidCtl.h"

namespace {

bool LoadScripts(ES::World& ioWorld) {
  return ioWorld.InitModule(ZorDbsDialog_get(), "ZorDbsDialog");
}

// The baseline: what the window builds, with no Qt widget made.
void BM_BuildOptionPagesHeadless(benchmark::State& state) {
  ZorClassDictionary& dictionary = ZorClassDictionary::Instance();
  const std::string pageObject =
      "var page = {StandardCombo:{items:[],selected:-1}, FontCombo:{items:[],selected:-1},"
      " IsoToleranceCombo:{items:[],selected:-1}, AnsiToleranceCombo:{items:[],selected:-1},"
      " RangeCombo:{items:[],selected:-1}, ScaleField:{text:''}};"
      " Page.fill(page); print(JSON.stringify(page));";
  for (auto _ : state) {
    std::vector<ZorVidCtl_var> pages;
    for (const ZorOptionsPage& page : ZorOptionsPages()) {
      for (const char* className : page.classes) {
        if (!dictionary.FindMetaClass(className)) continue;
        ZorVidCtl_var component = ZorAdopt(dynamic_cast<ZorVidCtl*>(dictionary.Create(className)));
        if (component) component->EnsureTemplate();
        pages.push_back(component);
      }
      if (page.styleSheet) {
        ZorVidCtl_var root = ZorAdopt(new ZorVidCtl);
        root->SetCustomStyle(page.styleSheet, "Default", "");
        root->EnsureTemplate();
        pages.push_back(root);
        ES::World world;
        world.SetOutput([](const ZorUnicodeString& iLine) { benchmark::DoNotOptimize(iLine); });
        LoadScripts(world);
        world.RunFile(ZorResources::Find(std::string("scripts/") + page.script).c_str());
        world.RunString(pageObject.c_str(), "page");
      }
    }
    benchmark::DoNotOptimize(pages.data());
    pages.clear();
    ZorVidCtl::ProcessDelayedDestructions();
  }
}
BENCHMARK(BM_BuildOptionPagesHeadless)->Unit(benchmark::kMillisecond);

void BM_OpenOptionsWindowOffscreen(benchmark::State& state) {
  for (auto _ : state) {
    auto window = std::make_unique<ZorQtOptionsWindow>(LoadScripts);
    window->show();
    QApplication::processEvents();
    window->Renderer().ProcessIdle();
    window->hide();
    window.reset();
    QApplication::processEvents();  // the deferred deletions
    ZorVidCtl::ProcessDelayedDestructions();
  }
}
BENCHMARK(BM_OpenOptionsWindowOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ZorTempDir settings;
  setenv("ZOR_SETTINGS_DIR", settings.Path().c_str(), 1);
  unsetenv("ZorReferenceSettingPath");
  ZorSettingEnvironment::Reload();
  ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo());
  ZorClassDictionary::Instance().RegisterModule(*ZorHostDrafting_GetModuleInfo());
  int qtArgc = 1;
  char name[] = "bench_options";
  char* qtArgv[] = {name, nullptr};
  QApplication app(qtArgc, qtArgv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Cost of building a bound page: a component, its template of 40 widgets and their bindings,
// next to only creating the component, and the legend table page of the module the same way.
// Each bound page has a baseline of the same widgets built without their bindings. Per-binding
// figures divide the whole build, widgets included, by the bindings it makes; what the bindings
// cost is the difference from the baseline.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorMsgCatalog.h"
#include "ZorResources.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorSYPStyleSheet.h"
#include "ZorSettingEnvironment.h"
#include "ZorTestEnvironment.h"
#include "ZorVidCtl.h"

namespace {

const int kOptions = 20;  // each shown by a label and edited by a line editor: 40 bound widgets

// A page component with one text property per option; setters compare, store and announce.
class ZorBenchPageVID : public ZorVidCtl {
  ZorDeclareClass;

 public:
  const ZorUnicodeString& Get(int i) const { return _sValues[i]; }
  void Set(int i, const ZorUnicodeString& iValue) {
    if (_sValues[i] == iValue) return;
    _sValues[i] = iValue;
    ZorSYPIntrospectableAdapter::DispatchModifyProperty(this,
                                                        ("Option" + std::to_string(i)).c_str(), 1);
  }

 private:
  ZorUnicodeString _sValues[kOptions];
};

ZorImplementSYPClass(ZorBenchPageVID, ZorVidCtl, "Bench", builder) {
  using C = ZorBenchPageVID;
  builder.DefaultFactory<C>();
  for (int i = 0; i < kOptions; ++i) {
    const std::string name = "Option" + std::to_string(i);
    builder.Property<C>(
        name.c_str(), "ZorUnicodeString", [i](C& c) { return c.Get(i); },
        [i](C& c, const ZorSYPValue& v) { c.Set(i, v.ToUnicodeString()); });
  }
}

// The sheet with every binding attribute taken out, each line kept where it was: the same
// widgets with the same literals, names, placement and texts, and nothing bound.
std::string WithoutBindings(const std::string& iSheet, int& oRemoved) {
  std::string out;
  oRemoved = 0;
  size_t from = 0;
  for (size_t at = iSheet.find("=\"{Binding", from); at != std::string::npos;
       at = iSheet.find("=\"{Binding", from)) {
    size_t begin = at;
    while (begin > from && iSheet[begin - 1] != ' ' && iSheet[begin - 1] != '\n') --begin;
    while (begin > from && iSheet[begin - 1] == ' ') --begin;
    const size_t end = iSheet.find("}\"", at);
    if (end == std::string::npos) break;
    out.append(iSheet, from, begin - from);
    from = end + 2;
    ++oRemoved;
  }
  out.append(iSheet, from, std::string::npos);
  return out;
}

const char kLegendSheet[] = "stylesheets/ZorDbsLegendTableLayoutVID.sypstyle";

// Points the resources at a directory holding the bench sheet (the shipped resources follow),
// and the settings at a fresh directory. A second directory holds the legend table sheet without
// its bindings, under its own name: put in the place of the first, it serves the same component
// the same sheet, looked up the same way, minus the bindings.
struct BenchResources {
  BenchResources() {
    mkdir(resources.File("stylesheets").c_str(), 0755);
    std::string bound = "<StyleSheet>\n<Style Name=\"Bound\">\n<Grid>\n";
    std::string plain = "<Style Name=\"Plain\">\n<Grid>\n";
    for (int i = 0; i < kOptions; ++i) {
      const std::string row = std::to_string(i);
      bound += "<Label Grid.Column=\"0\" Grid.Row=\"" + row + "\" Text=\"{Binding Option" + row +
               "}\"/>\n<LineEditor Name=\"Editor" + row + "\" Grid.Column=\"1\" Grid.Row=\"" + row +
               "\" Text=\"{Binding Option" + row + ", TwoWay}\"/>\n";
      plain += "<Label Grid.Column=\"0\" Grid.Row=\"" + row + "\" Text=\"Option\"/>\n" +
               "<LineEditor Name=\"Editor" + row + "\" Grid.Column=\"1\" Grid.Row=\"" + row +
               "\"/>\n";
    }
    ZorWriteFile(resources.File("stylesheets/Bench.sypstyle"),
                 bound + "</Grid>\n</Style>\n" + plain + "</Grid>\n</Style>\n</StyleSheet>\n");
    setenv("ZOR_RESOURCE_PATH", resources.Path().c_str(), 1);
    mkdir(plainLegend.File("stylesheets").c_str(), 0755);
    const std::string legend = ZorResources::Find(kLegendSheet);
    if (!legend.empty())
      ZorWriteFile(plainLegend.File(kLegendSheet),
                   WithoutBindings(ZorReadFile(legend), legendBindingsRemoved));
    setenv("ZOR_SETTINGS_DIR", settings.Path().c_str(), 1);
    unsetenv("ZorReferenceSettingPath");
    ZorSettingEnvironment::Reload();
    ZorSYPStyleSheet::ClearCache();
    ZorMsgCatalog::ClearCache();
    ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo());
  }
  ZorTempDir resources;
  ZorTempDir settings;
  ZorTempDir plainLegend;
  int legendBindingsRemoved = 0;
};

BenchResources& Resources() {
  static BenchResources resources;
  return resources;
}

void PerBinding(benchmark::State& state, int iBindings) {
  state.counters["bindings"] = iBindings;
  state.counters["per_binding"] =
      benchmark::Counter(static_cast<double>(iBindings) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CreateComponentOnly(benchmark::State& state) {
  Resources();
  for (auto _ : state) {
    ZorVar<ZorBenchPageVID> page = ZorAdopt(new ZorBenchPageVID);
    benchmark::DoNotOptimize(page.Get());
  }
}

void BuildPage(benchmark::State& state, const char* iStyle) {
  Resources();
  for (auto _ : state) {
    ZorVar<ZorBenchPageVID> page = ZorAdopt(new ZorBenchPageVID);
    page->SetCustomStyle("Bench.sypstyle", iStyle, "");
    if (FAILED(page->EnsureTemplate())) state.SkipWithError("the bench sheet was refused");
    benchmark::DoNotOptimize(page->GetChildCount());
    ZorVidCtl::ProcessDelayedDestructions();
  }
}

void BM_BuildPageWithoutBindings(benchmark::State& state) {
  BuildPage(state, "Plain");
}

void BM_BuildBoundPage(benchmark::State& state) {
  BuildPage(state, "Bound");
  PerBinding(state, 2 * kOptions);
}

// One change of a component property reaching its two bound widgets.
void BM_ChangeThroughBindings(benchmark::State& state) {
  Resources();
  ZorVar<ZorBenchPageVID> page = ZorAdopt(new ZorBenchPageVID);
  page->SetCustomStyle("Bench.sypstyle", "Bound", "");
  page->EnsureTemplate();
  int n = 0;
  for (auto _ : state) page->Set(7, (n++ & 1) ? "odd" : "even");
}

// Reading and checking the sheet of the bound page from its file.
void BM_ReadBoundPageSheet(benchmark::State& state) {
  Resources();
  for (auto _ : state) {
    ZorSYPStyleSheet::ClearCache();
    if (!ZorSYPStyleSheet::Load("Bench.sypstyle"))
      state.SkipWithError("the bench sheet was refused");
  }
}

// One layout pass of the bound page: its grid of 20 rows and 2 columns.
void BM_LayoutBoundPage(benchmark::State& state) {
  Resources();
  ZorVar<ZorBenchPageVID> page = ZorAdopt(new ZorBenchPageVID);
  page->SetCustomStyle("Bench.sypstyle", "Bound", "");
  page->EnsureTemplate();
  for (auto _ : state) benchmark::DoNotOptimize(page->GetDimension());
}

int LegendBindings() {
  const std::string text = ZorReadFile(ZorResources::Find(kLegendSheet));
  int count = 0;
  for (size_t at = text.find("{Binding"); at != std::string::npos;
       at = text.find("{Binding", at + 1))
    ++count;
  return count;
}

void BM_CreateLegendTablePageOnly(benchmark::State& state) {
  Resources();
  for (auto _ : state) {
    ZorBaseUnknown_var page =
        ZorAdopt(ZorClassDictionary::Instance().Create("ZorDrwLegendTableLayoutVID"));
    benchmark::DoNotOptimize(page.Get());
  }
}

int CountWidgets(const ZorVidCtl& iControl) {
  int count = 1;
  for (int i = 0; i < iControl.GetChildCount(); ++i)
    if (const ZorVidCtl* child = iControl.GetChild(i)) count += CountWidgets(*child);
  return count;
}

// Creates the legend table component and builds its template, as the page does; the widgets of
// one page are counted once, outside the timing, so both sides show they built the same tree.
void BuildLegendPage(benchmark::State& state) {
  {
    ZorVar<ZorVidCtl> page = ZorAdopt(dynamic_cast<ZorVidCtl*>(
        ZorClassDictionary::Instance().Create("ZorDrwLegendTableLayoutVID")));
    if (page && SUCCEEDED(page->EnsureTemplate())) state.counters["widgets"] = CountWidgets(*page);
    ZorVidCtl::ProcessDelayedDestructions();
  }
  for (auto _ : state) {
    ZorVar<ZorVidCtl> page = ZorAdopt(dynamic_cast<ZorVidCtl*>(
        ZorClassDictionary::Instance().Create("ZorDrwLegendTableLayoutVID")));
    if (!page || FAILED(page->EnsureTemplate())) {
      state.SkipWithError("the legend table page was not built");
      break;
    }
    benchmark::DoNotOptimize(page->GetChildCount());
    ZorVidCtl::ProcessDelayedDestructions();
  }
}

// The shipped sheet: its widgets, their literals and texts, and its bindings.
void BM_BuildLegendTablePage(benchmark::State& state) {
  Resources();
  const int bindings = LegendBindings();
  if (!bindings) {
    state.SkipWithError("no legend table style sheet in the resources");
    return;
  }
  BuildLegendPage(state);
  PerBinding(state, bindings);
}

// The same component and sheet with the binding attributes taken out: the same widgets with
// the same literals and texts, created, placed and destroyed the same way, nothing bound. The
// sheet is found in the first resource directory, the shipped one in the second: a lookup
// less, which favours this side.
void BM_BuildLegendTablePageWithoutBindings(benchmark::State& state) {
  BenchResources& resources = Resources();
  if (!resources.legendBindingsRemoved || resources.legendBindingsRemoved != LegendBindings()) {
    state.SkipWithError("the legend table sheet without bindings was not made");
    return;
  }
  setenv("ZOR_RESOURCE_PATH", resources.plainLegend.Path().c_str(), 1);
  BuildLegendPage(state);
  setenv("ZOR_RESOURCE_PATH", resources.resources.Path().c_str(), 1);
  state.counters["bindings"] = 0;
}

}  // namespace

BENCHMARK(BM_CreateComponentOnly);
BENCHMARK(BM_BuildPageWithoutBindings);
BENCHMARK(BM_BuildBoundPage);
BENCHMARK(BM_ChangeThroughBindings);
BENCHMARK(BM_ReadBoundPageSheet);
BENCHMARK(BM_LayoutBoundPage);
BENCHMARK(BM_CreateLegendTablePageOnly);
BENCHMARK(BM_BuildLegendTablePageWithoutBindings);
BENCHMARK(BM_BuildLegendTablePage);
BENCHMARK_MAIN();

// Cost of filling a flyout and of selecting by ID, for N = 10 to 10 000 items.
//
// BM_AppendItems appends N icon items to a new flyout; its baseline, BM_BuildItemWidgetsOnly,
// builds the same N item widgets without a flyout (each entry's own template and content), so
// the ratio is what placing in the popup grid adds. BM_SelectLastByID selects the last entry
// with a fresh item carrying its ID; its baseline, BM_CompareIDsOnly, compares the N IDs alone.
// Complexity fits report how each grows with N.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "ZorCheck.h"
#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbuFlyoutDataItemIcon.h"
#include "ZorDbuVIDFlyout.h"
#include "ZorDbuVIDFlyoutItem.h"
#include "ZorTestEnvironment.h"

namespace {

struct BenchSetting {
  BenchSetting() {
    setenv("ZOR_SETTINGS_DIR", settings.Path().c_str(), 1);
    ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo());
  }
  ZorTempDir settings;
};

void Setting() {
  static BenchSetting setting;
}

std::vector<ZorDbuFlyoutDataItemIcon_var> MakeItems(int iCount) {
  std::vector<ZorDbuFlyoutDataItemIcon_var> items;
  items.reserve(static_cast<size_t>(iCount));
  for (int i = 0; i < iCount; ++i) {
    ZorDbuFlyoutDataItemIcon_var item = ZorAdopt(new ZorDbuFlyoutDataItemIcon);
    item->SetID("Item" + std::to_string(i + 1));
    item->SetIconName("AlignLeft.png");
    item->SetLabel("Left");
    items.push_back(item);
  }
  return items;
}

void BM_AppendItems(benchmark::State& state) {
  Setting();
  const int n = static_cast<int>(state.range(0));
  std::vector<ZorDbuFlyoutDataItemIcon_var> items = MakeItems(n);
  for (auto _ : state) {
    ZorDbuVIDFlyout_var flyout = ZorAdopt(new ZorDbuVIDFlyout);
    flyout->SetNbOfColumns(5);
    for (const ZorDbuFlyoutDataItemIcon_var& item : items)
      flyout->Append(ZorBaseUnknown_var(item.Get()));
    benchmark::DoNotOptimize(flyout->GetCount());
  }
  state.SetComplexityN(n);
  state.counters["per_item"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_BuildItemWidgetsOnly(benchmark::State& state) {
  Setting();
  const int n = static_cast<int>(state.range(0));
  std::vector<ZorDbuFlyoutDataItemIcon_var> items = MakeItems(n);
  for (auto _ : state) {
    std::vector<ZorDbuVIDFlyoutItem_var> widgets;
    widgets.reserve(static_cast<size_t>(n));
    for (const ZorDbuFlyoutDataItemIcon_var& item : items)
      widgets.push_back(ZorAdopt(new ZorDbuVIDFlyoutItem(item, 1, 0)));
    benchmark::DoNotOptimize(widgets.data());
  }
  state.SetComplexityN(n);
  state.counters["per_item"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_SelectLastByID(benchmark::State& state) {
  Setting();
  const int n = static_cast<int>(state.range(0));
  std::vector<ZorDbuFlyoutDataItemIcon_var> items = MakeItems(n);
  ZorDbuVIDFlyout_var flyout = ZorAdopt(new ZorDbuVIDFlyout);
  flyout->SetNbOfColumns(5);
  for (const ZorDbuFlyoutDataItemIcon_var& item : items)
    flyout->Append(ZorBaseUnknown_var(item.Get()));
  ZorDbuFlyoutDataItemIcon_var last = ZorAdopt(new ZorDbuFlyoutDataItemIcon);
  last->SetID("Item" + std::to_string(n));
  for (auto _ : state) {
    flyout->SetSelectedItem(last);
    benchmark::DoNotOptimize(flyout->GetSelectedItem());
    // The previous face goes at the idle point, as in the host loop.
    ZorVidCtl::ProcessDelayedDestructions();
  }
  if (flyout->GetSelectedItem() != items.back().Get()) state.SkipWithError("wrong selection");
  state.SetComplexityN(n);
}

void BM_CompareIDsOnly(benchmark::State& state) {
  Setting();
  const int n = static_cast<int>(state.range(0));
  std::vector<ZorDbuFlyoutDataItemIcon_var> items = MakeItems(n);
  ZorDbuFlyoutDataItemIcon_var last = ZorAdopt(new ZorDbuFlyoutDataItemIcon);
  last->SetID("Item" + std::to_string(n));
  for (auto _ : state) {
    int found = -1;
    for (int i = 0; i < n; ++i)
      if (items[static_cast<size_t>(i)]->IsEqual(last)) found = i;
    benchmark::DoNotOptimize(found);
  }
  state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(BM_BuildItemWidgetsOnly)->RangeMultiplier(10)->Range(10, 10000)->Complexity();
BENCHMARK(BM_AppendItems)->RangeMultiplier(10)->Range(10, 10000)->Complexity();
BENCHMARK(BM_CompareIDsOnly)->RangeMultiplier(10)->Range(10, 10000)->Complexity();
BENCHMARK(BM_SelectLastByID)->RangeMultiplier(10)->Range(10, 10000)->Complexity();
BENCHMARK(BM_SelectLastByID)->Arg(2000)->Arg(4000)->Arg(8000);
BENCHMARK_MAIN();

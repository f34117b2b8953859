// Cost of loading and storing the custom lists as their number grows (50 values each).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "ZorDbsTableSortCustomListToolbox.h"
#include "ZorSettingEnvironment.h"
#include "ZorTestEnvironment.h"

namespace {

ZorListValZorBaseUnknown_var MakeLists(int iCount) {
  ZorListValZorBaseUnknown_var lists;
  for (int i = 0; i < iCount; ++i) {
    ZorDbsTableSortCustomList_var list = ZorAdopt(new ZorDbsTableSortCustomList);
    list->_SettingKey = "CustomList_bench_" + std::to_string(i);
    list->_Name = "List " + std::to_string(i);
    for (int v = 0; v < 50; ++v) list->_Values.Append("value " + std::to_string(v));
    lists.Append(list.Get());
  }
  return lists;
}

struct FreshSettings {
  FreshSettings() {
    setenv("ZOR_SETTINGS_DIR", dir.Path().c_str(), 1);
    unsetenv("ZorReferenceSettingPath");
    ZorSettingEnvironment::Reload();
  }
  ZorTempDir dir;
};

void BM_SaveCustomLists(benchmark::State& state) {
  FreshSettings settings;
  ZorListValZorBaseUnknown_var lists = MakeLists(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(ZorDbsTableSortCustomListToolbox::SaveCustomLists(lists));
  state.SetComplexityN(state.range(0));
}

void BM_RetrieveCustomLists(benchmark::State& state) {
  FreshSettings settings;
  ZorDbsTableSortCustomListToolbox::SaveCustomLists(MakeLists(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    ZorListValZorBaseUnknown_var loaded;
    benchmark::DoNotOptimize(ZorDbsTableSortCustomListToolbox::RetrieveCustomLists(loaded));
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_SaveCustomLists)->Arg(10)->Arg(100)->Arg(1000)->Complexity();
BENCHMARK(BM_RetrieveCustomLists)->Arg(10)->Arg(100)->Arg(1000)->Complexity();
BENCHMARK_MAIN();

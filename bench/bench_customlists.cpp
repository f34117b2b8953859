// Cost of loading and storing the custom lists as their number grows (50 values each), and of
// the manage dialog opened on them and accepted.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbsManageCustomListVID.h"
#include "ZorDbsTableSortCustomListToolbox.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSettingEnvironment.h"
#include "ZorTestEnvironment.h"
#include "ZorVidFraDialog.h"

namespace {

ZorListValZorBaseUnknown_var MakeLists(int iCount) {
  ZorListValZorBaseUnknown_var lists;
  for (int i = 0; i < iCount; ++i) {
    ZorDbsTableSortCustomList_var list = ZorAdopt(new ZorDbsTableSortCustomList);
    list->_sSettingKey = "CustomList_bench_" + std::to_string(i);
    list->_sName = "List " + std::to_string(i);
    for (int v = 0; v < 50; ++v) list->_lstValues.Append("value " + std::to_string(v));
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

// What a user waits for: the dialog built on the stored lists (one row widget each, from the
// row template), one list edited, then OK, which validates and writes the set, and the dialog
// destroyed. The
// counter "per_list" is the time of one round divided by the number of lists.
void BM_OpenAndAcceptManageDialog(benchmark::State& state) {
  static const bool registered =
      ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo()) > 0;
  (void)registered;
  FreshSettings settings;
  const int nbLists = static_cast<int>(state.range(0));
  ZorListValZorBaseUnknown_var lists = MakeLists(nbLists);
  for (const ZorBaseUnknown_var& element : lists) {
    auto* list = static_cast<ZorDbsTableSortCustomList*>(element.Get());
    ZorListValZorUnicodeString five;
    for (int v = 0; v < 5; ++v) five.Append(list->_lstValues[v + 1]);
    list->_lstValues = five;
  }
  ZorDbsTableSortCustomListToolbox::SaveCustomLists(lists);
  int round = 0;
  for (auto _ : state) {
    ZorVidFraDialog_var dialog =
        ZorAdopt(ZorDbsManageCustomListVID::CreateCustomListDialog(nullptr));
    auto* panel = static_cast<ZorDbsManageCustomListVID*>(dialog->GetApplicativeWidget());
    panel->BuildFromPreferencesAndSettings();
    int accepted = 0;  // the caller's subscription, which ends the dialog
    panel->AddHandler(ZorDbsManageCustomListVID::AcceptBtnPressed(),
                      ZorSYPEventHandler([&](ZorBaseUnknown*, ZorSYPEventArgs*) { ++accepted; }));
    dialog->Show();
    // One edit, so that OK writes the whole set: an untouched set is not written again.
    ZorSYPIntrospection::SetProperty(panel, "SelectedCustomList",
                                     ZorSYPValue(ZorUnicodeString(++round % 2 ? "a\nb" : "c")));
    dialog->PressButton(ZorVidFraDialog::ButtonOK);
    if (accepted != 1) state.SkipWithError("the dialog was not accepted");
    dialog = nullptr;
    ZorVidCtl::ProcessDelayedDestructions();
  }
  state.counters["per_list"] = benchmark::Counter(
      nbLists, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_OpenAndAcceptManageDialog)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_SaveCustomLists)->Arg(10)->Arg(100)->Arg(1000)->Complexity();
BENCHMARK(BM_RetrieveCustomLists)->Arg(10)->Arg(100)->Arg(1000)->Complexity();
BENCHMARK_MAIN();

// Saves per second when 1, 4 and 16 host processes share the same settings files, each saving
// after every change, with two readers alongside; and the full-size run of 16 hosts making 200
// changes each. Every run is checked as the concurrency test checks it: a run that loses a
// change or shows a damaged file fails the benchmark.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "ZorSettingHosts.h"
#include "ZorTestEnvironment.h"

namespace {

void RunHosts(benchmark::State& ioState, int iProcesses, int iChanges) {
  double seconds = 0;
  int saves = 0;
  for (auto _ : ioState) {
    ZorTempDir user, scratch;
    ZorTempDir levels[4];
    setenv("ZOR_SETTINGS_DIR", user.Path().c_str(), 1);
    ZorSettingHostsRun run;
    run.processes = iProcesses;
    run.changes = iChanges;
    run.readers = 2;
    for (ZorTempDir& level : levels) run.levels.push_back(level.Path());
    run.scratch = scratch.Path();
    const ZorSettingHostsResult result = ZorRunSettingHosts(run);
    if (!result.problems.empty()) {
      ioState.SkipWithError(result.problems.c_str());
      return;
    }
    ioState.SetIterationTime(result.seconds);
    seconds += result.seconds;
    saves += result.saves;
  }
  ioState.counters["saves_per_second"] = saves / seconds;
  ioState.counters["saves"] = saves;
}

void BM_ConcurrentSaves(benchmark::State& ioState) {
  // The same total work spread over more processes.
  const int processes = static_cast<int>(ioState.range(0));
  RunHosts(ioState, processes, 800 / processes);
}
BENCHMARK(BM_ConcurrentSaves)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_SixteenHostsTwoHundredChanges(benchmark::State& ioState) {
  RunHosts(ioState, 16, 200);
}
BENCHMARK(BM_SixteenHostsTwoHundredChanges)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

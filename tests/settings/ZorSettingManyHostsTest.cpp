// Sixteen hosts changing the same repositories at once, each saving after every change, with
// readers alongside: no change saved last for its key is lost, no reader sees a damaged file,
// and every lock file is free afterwards. The full-size run and its throughput are in
// bench/bench_settings_hosts.cpp.

#include <gtest/gtest.h>

#include "ZorSettingEnvironment.h"
#include "ZorSettingHosts.h"
#include "ZorTestEnvironment.h"

namespace {

TEST_F(ZorSettingsTest, SixteenHostsSavingAtOnceLoseNoChange) {
  ZorTempDir levels[4];
  ZorTempDir scratch;
  ZorSettingHostsRun run;
  run.processes = 16;
  run.changes = 50;
  run.readers = 2;
  for (ZorTempDir& level : levels) run.levels.push_back(level.Path());
  run.scratch = scratch.Path();
  const ZorSettingHostsResult result = ZorRunSettingHosts(run);
  EXPECT_EQ("", result.problems);
  EXPECT_EQ(16 * 50, result.saves);
  EXPECT_GT(result.reads, 0);
  ZorSettingEnvironment::Reload();
}

}  // namespace

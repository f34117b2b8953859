#pragma once

// Many hosts sharing the same settings at once, as separate processes: each works at an
// administrator level of its own choosing (process p at level p % levels), makes its changes
// (sets, resets, locks and unlocks of keys of its own in two repositories) and saves after
// each one, while reader processes read the files all along. The concurrency test runs it small,
// the benchmark runs it full size and measures the saves per second.

#include <string>
#include <vector>

struct ZorSettingHostsRun {
  int processes = 16;
  int changes = 200;
  int readers = 2;
  // Administrator level directories, level 0 first; the run sets ZorReferenceSettingPath.
  std::vector<std::string> levels;
  // Where processes leave what they expect on disk.
  std::string scratch;
};

struct ZorSettingHostsResult {
  double seconds = 0;    // from the release of the writers to the last one's end
  int saves = 0;         // successful saves, over all writers
  long reads = 0;        // file reads made by the readers
  std::string problems;  // empty when every check held; else one line per problem
};

// Runs the writers and readers, then checks that the last change of every key is on disk at its
// level, that no reader saw a damaged file, that nothing was kept aside and that every lock file
// is free.
ZorSettingHostsResult ZorRunSettingHosts(const ZorSettingHostsRun& iRun);

// Database levels against directory levels.
//
// BM_LoadThreeLevels: a seat's load of three administrator levels of ten repositories of 1,000
// keys each, from three databases and, alternated with it in the same loop, from three
// directories (the baseline), each repository read once as a seat's start does. Both sides read
// files: the directories their repositories' files, the databases the seat's copies. A seat
// starts from its copies of the levels and fetches only what changed since; its very first
// start, without copies, reads the levels whole. Every database load logs in anew, three logins
// as a seat's process makes them; only the loading of the client library, once per process, is
// not counted. Counters: milliseconds per load of each, and the ratios of both database loads to
// the directories'.
//
// BM_NotificationLatency: 16 seats, each a process of its own listening to one database level;
// an administrator saves a change 40 times and each seat tells when its open repository heard
// of it. Counters: median and 99th percentile in milliseconds, from just before the save to the
// notification.
//
//   bench_sitelevels

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ZorCallbackManager.h"
#include "ZorPostgresTestServer.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"

namespace {

const int kRepositories = 10;
const int kKeys = 1000;

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string RepositoryName(int i) {
  return "BenchSiteRepository" + std::to_string(i);
}

// A directory level: one file per repository, every key with its type as an undeclared key is
// written.
void FillDirectory(const std::string& iDir, int iLevel) {
  for (int r = 0; r < kRepositories; ++r) {
    std::string doc = "{\n  \"values\": {";
    for (int k = 0; k < kKeys; ++k)
      doc += std::string(k ? ",\n" : "\n") + "    \"Key" + std::to_string(k) +
             "\": {\"type\":\"int\",\"value\":[" + std::to_string(iLevel * 10000 + k) + "]}";
    doc += "\n  }\n}\n";
    ZorWriteFile(iDir + "/" + RepositoryName(r) + ".json", doc);
  }
}

// A database level with the same content; the tables are made by an administrator's first save.
bool FillDatabase(ZorPostgresTestServer& iServer, const std::string& iLocation, int iLevel) {
  setenv("ZorReferenceSettingPath", iLocation.c_str(), 1);
  ZorSettingEnvironment::SetAdminLevel(0);
  ZorSettingEnvironment::Reload();
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository("DraftingOptions");
  const int unit = 1;
  if (!rep || rep->WriteAttr("DrwPaperLengthUnit", &unit) != 1 || FAILED(rep->SaveRepository()))
    return false;
  ZorSettingEnvironment::SetAdminLevel(-1);
  const std::string level = std::to_string(iLevel * 10000);
  ZorCommandResult filled =
      iServer.Sql(ZorPostgresTestServer::DatabaseOf(iLocation),
                  "INSERT INTO zor_setting SELECT 'BenchSiteRepository' || r, 'Key' || k, 'int',"
                  " '[' || (" +
                      level +
                      " + k) || ']', false, 2"
                      " FROM generate_series(0, " +
                      std::to_string(kRepositories - 1) +
                      ") r,"
                      " generate_series(0, " +
                      std::to_string(kKeys - 1) +
                      ") k;"
                      "UPDATE zor_settings_state SET revision = 2;");
  if (filled.status != 0) std::fprintf(stderr, "%s\n", filled.out.c_str());
  return filled.status == 0;
}

// Loads every repository of the levels named now, as a seat does at its start.
void LoadSeat() {
  ZorSettingEnvironment::Reload();
  for (int r = 0; r < kRepositories; ++r) {
    ZorSysSettingRepository* rep =
        ZorSysSettingRepository::GetRepository(RepositoryName(r).c_str());
    int value = 0;
    if (!rep || rep->ReadAttr("Key999", &value) != 1) std::abort();
    benchmark::DoNotOptimize(value);
  }
}

void BM_LoadThreeLevels(benchmark::State& state) {
  ZorPostgresTestServer* server = ZorPostgresTestServer::Shared();
  if (!server) {
    state.SkipWithError(("no PostgreSQL server: " + ZorPostgresTestServer::Problem()).c_str());
    return;
  }
  ZorTempDir user, dirs[3];
  setenv("ZOR_SETTINGS_DIR", user.Path().c_str(), 1);
  std::string directories, databases;
  for (int l = 0; l < 3; ++l) {
    FillDirectory(dirs[l].Path(), l);
    const std::string location = server->NewDatabase();
    if (!FillDatabase(*server, location, l)) {
      state.SkipWithError("the databases could not be filled");
      return;
    }
    directories += (l ? ":" : "") + dirs[l].Path();
    databases += (l ? ":" : "") + location;
  }
  double directoryMs = 0, databaseMs = 0, firstMs = 0;
  for (auto _ : state) {
    setenv("ZorReferenceSettingPath", directories.c_str(), 1);
    double start = NowMs();
    LoadSeat();
    directoryMs += NowMs() - start;
    setenv("ZorReferenceSettingPath", databases.c_str(), 1);
    start = NowMs();
    LoadSeat();
    databaseMs += NowMs() - start;
    // The first start of a seat: no copies yet (they are written by this load), and no
    // connection of the load before.
    std::filesystem::remove_all(user.File("site-levels"));
    unsetenv("ZorReferenceSettingPath");
    ZorSettingEnvironment::Reload();
    setenv("ZorReferenceSettingPath", databases.c_str(), 1);
    start = NowMs();
    LoadSeat();
    firstMs += NowMs() - start;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["directory_ms"] = directoryMs / n;
  state.counters["database_ms"] = databaseMs / n;
  state.counters["first_start_ms"] = firstMs / n;
  state.counters["database_vs_directory"] = databaseMs / directoryMs;
  state.counters["first_start_vs_directory"] = firstMs / directoryMs;
  unsetenv("ZorReferenceSettingPath");
  ZorSettingEnvironment::Reload();
}
BENCHMARK(BM_LoadThreeLevels)->Unit(benchmark::kMillisecond)->MinTime(3);

// A seat: loads the level, then tells on iOut the time at which each change was heard.
[[noreturn]] void Seat(const std::string& iUserDir, int iOut) {
  setenv("ZOR_SETTINGS_DIR", iUserDir.c_str(), 1);
  ZorSettingEnvironment::Reload();
  ZorSettingRepository* rep = ZorSettingRepository::GetRepository("DraftingOptions");
  if (!rep) _exit(1);
  int heard = 0;
  ZorCallbackManager::Instance().AddCallback(
      rep, ZorSettingRepository::Repository_Modified(),
      [&heard](const char*, ZorBaseUnknown*, ZorNotification*, void*, ZorCallbackId) { ++heard; });
  const double ready = -1;
  if (write(iOut, &ready, sizeof ready) != sizeof ready) _exit(1);
  for (;;) {
    ZorSettingEnvironment::PollSiteLevels(1000);
    for (; heard > 0; --heard) {
      const double at = NowMs();
      if (write(iOut, &at, sizeof at) != sizeof at) _exit(0);
    }
  }
}

void BM_NotificationLatency(benchmark::State& state) {
  ZorPostgresTestServer* server = ZorPostgresTestServer::Shared();
  if (!server) {
    state.SkipWithError(("no PostgreSQL server: " + ZorPostgresTestServer::Problem()).c_str());
    return;
  }
  const int seats = 16, changes = 40;
  ZorTempDir admin, seatDirs[seats];
  const std::string location = server->NewDatabase();
  std::vector<double> latencies;
  for (auto _ : state) {
    // The seats start before this process names the level, so none shares a connection of
    // this process.
    int pipes[seats][2];
    pid_t pids[seats];
    for (int s = 0; s < seats; ++s) {
      if (pipe(pipes[s]) != 0) std::abort();
      pids[s] = fork();
      if (pids[s] == 0) {
        close(pipes[s][0]);
        setenv("ZorReferenceSettingPath", location.c_str(), 1);
        Seat(seatDirs[s].Path(), pipes[s][1]);
      }
      close(pipes[s][1]);
    }
    double at = 0;
    for (int s = 0; s < seats; ++s)
      if (read(pipes[s][0], &at, sizeof at) != sizeof at) std::abort();
    setenv("ZOR_SETTINGS_DIR", admin.Path().c_str(), 1);
    setenv("ZorReferenceSettingPath", location.c_str(), 1);
    ZorSettingEnvironment::SetAdminLevel(0);
    ZorSettingEnvironment::Reload();
    ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository("DraftingOptions");
    if (!rep) std::abort();
    // The first save also makes the tables; it is not timed.
    for (int c = -1; c < changes; ++c) {
      const int value = 100 + c;
      const double start = NowMs();
      if (rep->WriteAttr("DrwPaperLengthUnit", &value) != 1 || FAILED(rep->SaveRepository()))
        std::abort();
      for (int s = 0; s < seats; ++s) {
        if (read(pipes[s][0], &at, sizeof at) != sizeof at) std::abort();
        if (c >= 0) latencies.push_back(at - start);
      }
    }
    for (int s = 0; s < seats; ++s) {
      kill(pids[s], SIGKILL);
      waitpid(pids[s], nullptr, 0);
      close(pipes[s][0]);
    }
  }
  std::sort(latencies.begin(), latencies.end());
  state.counters["median_ms"] = latencies[latencies.size() / 2];
  state.counters["p99_ms"] = latencies[latencies.size() * 99 / 100];
  state.counters["samples"] = static_cast<double>(latencies.size());
  ZorSettingEnvironment::SetAdminLevel(-1);
  unsetenv("ZorReferenceSettingPath");
  ZorSettingEnvironment::Reload();
}
// Once: the seats must start before this process holds a connection of its own.
BENCHMARK(BM_NotificationLatency)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

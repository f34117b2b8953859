// zorhost run [--time-limit MS] SCRIPT.js: runs a page script in a script world with the drafting
// module's functions registered, as an option page would.

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "ES/ESWorld.h"
#include "ZorHostCommands.h"
#include "ZorModuleLoader.h"

namespace {

// How long after the script's time limit the watchdog ends the process.
constexpr int WatchdogGraceMs = 500;

// The wall-clock backstop of a run. The kernel stops a script at its time limit between two
// instructions, inside a regular expression match and when it asks for memory; an engine call
// that does none of these for long (a search in a long text) cannot be stopped from inside.
// Well after the limit the watchdog reports and ends the process, whatever the script does.
class ZorHostWatchdog {
 public:
  ZorHostWatchdog() = default;
  ZorHostWatchdog(const ZorHostWatchdog&) = delete;
  ZorHostWatchdog& operator=(const ZorHostWatchdog&) = delete;
  ~ZorHostWatchdog() {
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _bDone = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
  }

  // No limit, no watchdog.
  void Start(const std::string& iScript, int iLimitMs) {
    if (iLimitMs <= 0) return;
    // Made now: when the watchdog fires, the main thread may hold any lock, the heap's included.
    _sReport = "zorhost: script '" + iScript + "' exceeded its time limit of " +
               std::to_string(iLimitMs) + " ms and was stopped\n";
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(iLimitMs + WatchdogGraceMs);
    _thread = std::thread([this, deadline] { Watch(deadline); });
  }

 private:
  void Watch(std::chrono::steady_clock::time_point iDeadline) {
    std::unique_lock<std::mutex> lock(_mutex);
    if (_wake.wait_until(lock, iDeadline, [this] { return _bDone; })) return;
    // Only what is safe while the main thread is anywhere: a write and an immediate exit.
    ssize_t written = ::write(STDERR_FILENO, _sReport.data(), _sReport.size());
    (void)written;
    ::_exit(1);
  }

  std::mutex _mutex;
  std::condition_variable _wake;
  bool _bDone = false;
  std::string _sReport;
  std::thread _thread;
};

int Usage() {
  std::fputs("usage: zorhost run [--time-limit MS] SCRIPT.js\n", stderr);
  return 2;
}

// Milliseconds from 0 to a day; -1 for anything else.
int ParseTimeLimit(const std::string& iText) {
  if (iText.empty() || iText.size() > 8 ||
      iText.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  long value = std::strtol(iText.c_str(), nullptr, 10);
  return value <= 24L * 3600 * 1000 ? static_cast<int>(value) : -1;
}

}  // namespace

int ZorHostRun(const ZorHostArgs& iArgs) {
  std::string script;
  int limitMs = ES::World::DefaultTimeLimitMs;
  for (size_t i = 0; i < iArgs.size(); ++i) {
    if (iArgs[i] == "--time-limit") {
      if (i + 1 >= iArgs.size()) return Usage();
      limitMs = ParseTimeLimit(iArgs[++i]);
      if (limitMs < 0) {
        std::fprintf(stderr,
                     "zorhost: --time-limit takes milliseconds from 0 (no limit) to 86400000, "
                     "not '%s'\n",
                     iArgs[i].c_str());
        return 2;
      }
    } else if (script.empty()) {
      script = iArgs[i];
    } else {
      return Usage();
    }
  }
  if (script.empty()) return Usage();
  if (!ZorHostLoadDraftingModule()) return 1;

  // Made before the world, so that it still watches while the world is torn down.
  ZorHostWatchdog watchdog;
  ES::World world;
  if (!world.IsUsable()) {
    std::fputs("zorhost: the script kernel could not start\n", stderr);
    return 1;
  }
  world.SetTimeLimit(limitMs);
  // The kernel reports what went wrong through the check facility, on stderr.
  if (!world.LoadModule(ZorModuleLoader::Handle("ZorDbsDialog"), "ZorDbsDialog")) return 1;
  std::fflush(stdout);
  watchdog.Start(script, limitMs);
  return world.RunFile(script.c_str()) ? 0 : 1;
}

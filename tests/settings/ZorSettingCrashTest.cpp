// A save killed at any moment loses nothing: a child process saves and is killed inside each
// system call of the save in turn (before it and after it), and at random moments; afterwards
// the file is byte for byte the old or the new content, other repositories are untouched, the
// lock file is free, and no temporary file survives the next load.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "ZorSettingEnvironment.h"
#include "ZorSettingTestHelpers.h"
#include "ZorSysPreferenceRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"
#include "settings/ZorSettingFileWriter.h"

namespace {

// SaveRepository of the user's settings; the same while another process saved the file after
// this one loaded it, so that the save merges; and the preference repository's save.
enum class Scenario { Save, Merge, Preference };

struct Point {
  ZorSettingSaveStep step;
  bool after;
};

// The child's hook: counts the steps it passes and kills its process at the chosen one.
int gKillAt = -1;
int gPassed = 0;
int gLog = -1;  // the reference run tells the parent each step it passes

void KillingHook(ZorSettingSaveStep iStep, bool iAfter) {
  if (gLog >= 0) {
    const Point point{iStep, iAfter};
    (void)!write(gLog, &point, sizeof point);
  }
  if (gPassed++ == gKillAt) raise(SIGKILL);
}

void WaitFor(int iFd) {
  char byte;
  while (read(iFd, &byte, 1) < 0 && errno == EINTR) {
  }
}

void Signal(int iFd) {
  (void)!write(iFd, "x", 1);
}

class ZorSettingCrash : public ZorSettingsTest, public ::testing::WithParamInterface<Scenario> {
 protected:
  std::string File() const {
    return userDir.File(GetParam() == Scenario::Preference ? "preferences/TableSortCustomLists.json"
                                                           : "DraftingOptions.json");
  }
  static ZorSettingView& View() {
    if (GetParam() == Scenario::Preference)
      return *ZorSysPreferenceRepository::GetPreferenceRepository("TableSortCustomLists");
    return *ZorSysSettingRepository::GetRepository("DraftingOptions");
  }
  static bool Write(const char* iKey, unsigned iValue) {
    if (GetParam() == Scenario::Preference)
      return ZorSysPreferenceRepository::GetPreferenceRepository("TableSortCustomLists")
                 ->WritePreference(iKey, &iValue) == 1;
    return ZorSysSettingRepository::GetRepository("DraftingOptions")->WriteAttr(iKey, &iValue) == 1;
  }

  // The files every run starts from: this repository's and another one's.
  void Reset() {
    mkdir(userDir.File("preferences").c_str(), 0700);
    for (const std::string& name : ZorListDirectory(userDir.Path()))
      if (name != "preferences") unlink(userDir.File(name).c_str());
    for (const std::string& name : ZorListDirectory(userDir.File("preferences")))
      unlink(userDir.File("preferences/" + name).c_str());
    ZorWriteFile(File(), kOld);
    ZorWriteFile(Other(), kOther);
  }
  std::string Other() const { return userDir.File("SketcherGridOptions.json"); }

  struct Run {
    int status = 0;
    std::string before;  // the file just before the child's save began
  };

  // Starts a child that loads, changes its repository and saves with the hook set. A positive
  // iRandomDelay kills it that many microseconds after its save began instead.
  Run RunChild(int iKillAt, int iLog, int iRandomDelay) {
    int ready[2], go[2];
    EXPECT_EQ(0, pipe(ready));
    EXPECT_EQ(0, pipe(go));
    pid_t pid = fork();
    if (pid == 0) {
      close(ready[0]);
      close(go[1]);
      ZorSettingEnvironment::Reload();
      bool ok = Write("Crash_Mine", 2) && Write("Crash_Kept", 7);
      Signal(ready[1]);
      WaitFor(go[0]);  // meanwhile another process may save
      gKillAt = iKillAt;
      gLog = iLog;
      ZorSettingSetSaveStepHook(KillingHook);
      ok = ok && View().SaveRepository() == S_OK;
      _exit(ok ? 0 : 1);
    }
    close(ready[1]);
    close(go[0]);
    WaitFor(ready[0]);
    if (GetParam() == Scenario::Merge) {
      // Another process saves a key of its own and one the child also changed.
      ZorSettingEnvironment::Reload();
      EXPECT_TRUE(Write("Crash_Theirs", 5));
      EXPECT_TRUE(Write("Crash_Mine", 9));
      EXPECT_EQ(S_OK, View().SaveRepository());
    }
    Run run;
    run.before = ZorReadFile(File());
    Signal(go[1]);
    if (iRandomDelay > 0) {
      usleep(static_cast<useconds_t>(iRandomDelay));
      kill(pid, SIGKILL);
    }
    EXPECT_EQ(pid, waitpid(pid, &run.status, 0));
    close(ready[0]);
    close(go[1]);
    if (iLog >= 0) close(iLog);
    return run;
  }

  // What every crash must leave; iWhat names the moment.
  void ExpectSound(const Run& iRun, const std::string& iNew, const std::string& iWhat) {
    const std::string now = ZorReadFile(File());
    EXPECT_TRUE(now == iRun.before || now == iNew) << iWhat << " left:\n" << now;
    EXPECT_EQ(kOther, ZorReadFile(Other())) << iWhat;
    const int fd = open((File() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
      EXPECT_EQ(0, flock(fd, LOCK_EX | LOCK_NB)) << iWhat << ": the lock is still held";
      close(fd);
    }
    ZorSettingEnvironment::Reload();  // the next load
    View().GetKeys();
    const std::string dir = File().substr(0, File().rfind('/'));
    for (const std::string& name : ZorListDirectory(dir))
      EXPECT_TRUE(name.find(".tmp-") == std::string::npos &&
                  name.find(".corrupt-") == std::string::npos)
          << iWhat << " left " << name;
  }

  static constexpr const char* kOld =
      "{\n  \"values\": {\n    \"Crash_Kept\": {\"type\":\"unsigned int\",\"value\":[1]}\n  }\n}\n";
  static constexpr const char* kOther =
      "{\n  \"values\": {\n    \"Drw_settings_GridDisplay\": [0]\n  }\n}\n";
};

TEST_P(ZorSettingCrash, KilledAtEveryStepOrAtRandomLeavesOldOrNewFile) {
  // A run without a kill gives the new content and the steps a save passes.
  Reset();
  int log[2];
  ASSERT_EQ(0, pipe(log));
  const auto started = std::chrono::steady_clock::now();
  Run reference = RunChild(-1, log[1], 0);
  const auto took = std::chrono::steady_clock::now() - started;
  ASSERT_TRUE(WIFEXITED(reference.status) && WEXITSTATUS(reference.status) == 0);
  std::vector<Point> points;
  Point point;
  while (read(log[0], &point, sizeof point) == sizeof point) points.push_back(point);
  close(log[0]);
  const std::string fresh = ZorReadFile(File());
  ASSERT_NE(fresh, reference.before);
  // Every step of a save is passed: the lock, the file's replacement, the directory's flush.
  std::vector<std::string> names;
  for (const Point& p : points)
    if (!p.after) names.push_back(ZorSettingSaveStepName(p.step));
  EXPECT_EQ((std::vector<std::string>{"open lock", "lock", "create", "write", "sync", "close",
                                      "rename", "open directory", "sync directory"}),
            names);

  for (size_t at = 0; at < points.size(); ++at) {
    Reset();
    Run run = RunChild(static_cast<int>(at), -1, 0);
    const std::string what = std::string("killed ") + (points[at].after ? "after " : "before ") +
                             ZorSettingSaveStepName(points[at].step);
    EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL) << what;
    ExpectSound(run, fresh, what);
    if (points[at].step == ZorSettingSaveStep::Rename && points[at].after) {
      EXPECT_EQ(fresh, ZorReadFile(File())) << "a save killed after its rename is done";
    }
  }

  // Random moments over the time a whole child run takes, so some fall inside the save.
  std::mt19937 random(20261223u + static_cast<unsigned>(GetParam()));
  const int span = static_cast<int>(
      std::chrono::duration_cast<std::chrono::microseconds>(took).count() / 2 + 200);
  std::uniform_int_distribution<int> delay(1, span);
  int newSeen = 0, oldSeen = 0;
  for (int i = 0; i < 100; ++i) {
    Reset();
    const int wait = delay(random);
    Run run = RunChild(-1, -1, wait);
    ExpectSound(run, fresh, "killed " + std::to_string(wait) + " us into the save");
    (ZorReadFile(File()) == fresh ? newSeen : oldSeen)++;
  }
  RecordProperty("kill_points", static_cast<int>(points.size()));
  RecordProperty("random_kills_old", oldSeen);
  RecordProperty("random_kills_new", newSeen);
  EXPECT_EQ(std::vector<std::string>{}, checks.Texts());
}

INSTANTIATE_TEST_SUITE_P(Saves, ZorSettingCrash,
                         ::testing::Values(Scenario::Save, Scenario::Merge, Scenario::Preference),
                         [](const ::testing::TestParamInfo<Scenario>& iInfo) {
                           switch (iInfo.param) {
                             case Scenario::Save:
                               return std::string("SaveRepository");
                             case Scenario::Merge:
                               return std::string("MergeOfAConcurrentSave");
                             case Scenario::Preference:
                               break;
                           }
                           return std::string("PreferenceSave");
                         });

}  // namespace

// Several processes sharing one settings file: saves merge instead of replacing each other's
// changes, leftovers of killed writers go, and a linked file stays linked.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ZorSettingEnvironment.h"
#include "ZorSettingInfo.h"
#include "ZorSettingTestHelpers.h"
#include "ZorSysPreferenceRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"

namespace {

// Where a save goes: the user's settings, the user's preferences, or an administrator's level.
enum class Target { UserSettings, Preferences, AdminLevel0 };

class ZorSettingSharing : public ZorSettingsTest, public ::testing::WithParamInterface<Target> {
 protected:
  void SetUp() override {
    ZorSettingsTest::SetUp();
    if (GetParam() == Target::AdminLevel0) {
      _level = AddAdminLevel();
      ZorSettingEnvironment::SetAdminLevel(0);
      Reload();
    }
  }

  std::string File() const {
    switch (GetParam()) {
      case Target::UserSettings:
        return userDir.File("DraftingOptions.json");
      case Target::Preferences:
        return userDir.File("preferences/TableSortCustomLists.json");
      case Target::AdminLevel0:
        break;
    }
    return _level + "/DraftingOptions.json";
  }
  static ZorSettingView& View() {
    if (GetParam() == Target::Preferences)
      return *ZorSysPreferenceRepository::GetPreferenceRepository("TableSortCustomLists");
    return *ZorSysSettingRepository::GetRepository("DraftingOptions");
  }
  static int Write(const std::string& iKey, unsigned iValue) {
    if (GetParam() == Target::Preferences)
      return ZorSysPreferenceRepository::GetPreferenceRepository("TableSortCustomLists")
          ->WritePreference(iKey.c_str(), &iValue);
    return ZorSysSettingRepository::GetRepository("DraftingOptions")
        ->WriteAttr(iKey.c_str(), &iValue);
  }
  static unsigned Read(const std::string& iKey) {
    unsigned value = 0;
    int rc = GetParam() == Target::Preferences
                 ? ZorSysPreferenceRepository::GetPreferenceRepository("TableSortCustomLists")
                       ->ReadPreference(iKey.c_str(), &value)
                 : ZorSysSettingRepository::GetRepository("DraftingOptions")
                       ->ReadAttr(iKey.c_str(), &value);
    return rc == 1 ? value : 0;
  }
  // What another process would leave: the file as this store would save it with these values.
  static nlohmann::json FileValues(const std::string& iPath) {
    return nlohmann::json::parse(ZorReadFile(iPath))["values"];
  }

  std::string _level;
};

// Eight processes each save their own key, all released at once, round after round.
TEST_P(ZorSettingSharing, SimultaneousSavesOfDistinctKeysLoseNone) {
  constexpr int kProcesses = 8;
  constexpr int kRounds = 6;
  for (int round = 0; round < kRounds; ++round) {
    int gate[2];
    ASSERT_EQ(0, pipe(gate));
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
      pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        close(gate[1]);
        char byte;
        while (read(gate[0], &byte, 1) < 0 && errno == EINTR) {
        }
        // A process of its own: it starts from the file as it is now.
        ZorSettingEnvironment::Reload();
        const std::string key = "Shared_" + std::to_string(round) + "_" + std::to_string(p);
        bool ok = Write(key, static_cast<unsigned>(100 * round + p)) == 1 &&
                  View().SaveRepository() == S_OK;
        _exit(ok ? 0 : 1);
      }
      children.push_back(pid);
    }
    close(gate[0]);
    close(gate[1]);  // releases every child at once
    for (pid_t pid : children) {
      int status = 0;
      ASSERT_EQ(pid, waitpid(pid, &status, 0));
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
  }
  Reload();
  for (int round = 0; round < kRounds; ++round)
    for (int p = 0; p < kProcesses; ++p)
      EXPECT_EQ(static_cast<unsigned>(100 * round + p),
                Read("Shared_" + std::to_string(round) + "_" + std::to_string(p)))
          << "round " << round << ", process " << p;
  EXPECT_EQ(std::vector<std::string>{}, checks.Texts());
}

TEST_P(ZorSettingSharing, SaveKeepsWhatAnotherProcessSavedMeanwhile) {
  ASSERT_EQ(1, Write("Mine", 1));
  ASSERT_EQ(1, Write("Both", 1));
  ASSERT_EQ(1, Write("Dropped", 1));
  ASSERT_EQ(S_OK, View().SaveRepository());

  // This process changes two keys and removes one ...
  ASSERT_EQ(1, Write("Mine", 2));
  ASSERT_EQ(1, Write("Both", 2));
  ASSERT_EQ(1, View().DelAttribute("Dropped"));
  // ... while another saved a key of its own and one that both change.
  nlohmann::json doc = nlohmann::json::parse(ZorReadFile(File()));
  doc["values"]["Theirs"] = {{"type", "unsigned int"}, {"value", {7}}};
  doc["values"]["Both"] = {{"type", "unsigned int"}, {"value", {9}}};
  doc["comment"] = "theirs";
  ZorWriteFile(File(), doc.dump());

  ZorNotificationRecorder heard(&View());
  ASSERT_EQ(S_OK, View().SaveRepository());
  // Only the key this process had not seen changes for its listeners.
  EXPECT_EQ(std::vector<std::string>{"Theirs\t"}, heard.texts);
  nlohmann::json values = FileValues(File());
  EXPECT_EQ(nlohmann::json::array({2}), values["Mine"]["value"]);
  EXPECT_EQ(nlohmann::json::array({2}), values["Both"]["value"]);  // this save's value wins
  EXPECT_EQ(nlohmann::json::array({7}), values["Theirs"]["value"]);
  EXPECT_FALSE(values.contains("Dropped"));
  EXPECT_EQ("theirs", nlohmann::json::parse(ZorReadFile(File()))["comment"]);
  // The repository now shows the merged file.
  EXPECT_EQ(7u, Read("Theirs"));
  EXPECT_EQ(2u, Read("Both"));
  EXPECT_EQ(std::vector<std::string>{}, checks.Texts());
}

// The first save after a load writes from the layer only while the file is as it was loaded:
// another process's change of the same length is still found and kept.
TEST_P(ZorSettingSharing, FirstSaveAfterALoadKeepsAChangeOfTheSameLength) {
  ASSERT_EQ(1, Write("Mine", 1));
  ASSERT_EQ(1, Write("Theirs", 1));
  ASSERT_EQ(S_OK, View().SaveRepository());
  Reload();
  ASSERT_EQ(1, Write("Mine", 2));
  std::string bytes = ZorReadFile(File());
  const size_t theirs = bytes.find("[1]", bytes.find("\"Theirs\""));
  ASSERT_NE(std::string::npos, theirs);
  bytes[theirs + 1] = '7';
  ZorWriteFile(File(), bytes);

  ASSERT_EQ(S_OK, View().SaveRepository());
  nlohmann::json values = FileValues(File());
  EXPECT_EQ(nlohmann::json::array({2}), values["Mine"]["value"]);
  EXPECT_EQ(nlohmann::json::array({7}), values["Theirs"]["value"]);
  EXPECT_EQ(7u, Read("Theirs"));
}

// Two administrators of one level lock different keys at once: both locks stay.
TEST_F(ZorSettingsTest, AdministratorsLocksMergeWithAnotherAdministrators) {
  const std::string level = AddAdminLevel();
  const std::string file = level + "/DraftingOptions.json";
  ZorWriteFile(file, R"({"locked": ["DrwLegendTableTitleHeight", "DrwPaperLengthUnit"]})");
  ZorSettingEnvironment::SetAdminLevel(0);
  Reload();
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository("DraftingOptions");
  ZorSettingInfo info;
  ASSERT_EQ(S_OK, rep->GetInfo("DrwLegendTableImageWidth", &info));
  ASSERT_EQ(S_OK, info.Lock());
  ASSERT_EQ(S_OK, rep->GetInfo("DrwLegendTableTitleHeight", &info));
  ASSERT_EQ(S_OK, info.Unlock());
  // Meanwhile the other administrator locked a key and unlocked another.
  ZorWriteFile(file, R"({"locked": ["DrwLegendTableTitleHeight", "DrwLegendTableLegendWidth"]})");
  ASSERT_EQ(S_OK, rep->SaveRepository());
  EXPECT_EQ(
      "{\n  \"locked\": [\"DrwLegendTableImageWidth\",\"DrwLegendTableLegendWidth\"],\n"
      "  \"values\": {}\n}\n",
      ZorReadFile(file));
  char code = 0;
  ASSERT_EQ(S_OK, rep->GetInfo("DrwLegendTableLegendWidth", &info));
  info.GetLock(code);
  EXPECT_EQ('O', code);
  ASSERT_EQ(S_OK, rep->GetInfo("DrwPaperLengthUnit", &info));
  info.GetLock(code);
  EXPECT_EQ('V', code);
}

// A save that finds a file of its own removed by another process writes only its changes.
TEST_P(ZorSettingSharing, SaveAfterTheFileWasRemovedWritesOnlyThisProcessesChanges) {
  ASSERT_EQ(1, Write("Old", 1));
  ASSERT_EQ(S_OK, View().SaveRepository());
  ASSERT_EQ(0, remove(File().c_str()));
  ASSERT_EQ(1, Write("New", 2));
  ASSERT_EQ(S_OK, View().SaveRepository());
  nlohmann::json values = FileValues(File());
  EXPECT_FALSE(values.contains("Old"));
  EXPECT_EQ(nlohmann::json::array({2}), values["New"]["value"]);
  EXPECT_EQ(0u, Read("Old"));
}

// A writer killed between creating its temporary file and renaming it leaves the file behind;
// the next load of the repository removes it, but never one of a live writer.
TEST_P(ZorSettingSharing, TemporaryFilesOfGoneWritersAreRemoved) {
  ASSERT_EQ(1, Write("Key", 1));
  ASSERT_EQ(S_OK, View().SaveRepository());
  pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) _exit(0);
  ASSERT_EQ(gone, waitpid(gone, nullptr, 0));
  const std::string dead = File() + ".tmp-" + std::to_string(gone) + "-1";
  const std::string alive = File() + ".tmp-" + std::to_string(getpid()) + "-1";
  const std::string other = File() + ".tmp-notapid";
  for (const std::string& path : {dead, alive, other}) ZorWriteFile(path, "{\"values\": {}}");

  Reload();
  EXPECT_FALSE(ZorFileExists(dead));
  EXPECT_TRUE(ZorFileExists(alive));
  EXPECT_TRUE(ZorFileExists(other));

  // A load after a directory that long stayed as it was still finds what was left since.
  const std::string dir = File().substr(0, File().rfind('/'));
  const struct timespec longAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
  ASSERT_EQ(0, utimensat(AT_FDCWD, dir.c_str(), longAgo, 0));
  Reload();
  ZorWriteFile(dead, "{}");
  Reload();
  EXPECT_FALSE(ZorFileExists(dead));
  EXPECT_TRUE(ZorFileExists(alive));
  // And one that follows a load at once, within the directory's time resolution.
  ZorWriteFile(dead, "{}");
  Reload();
  EXPECT_FALSE(ZorFileExists(dead));
  remove(alive.c_str());
  remove(other.c_str());
}

// Editors keep a linked file linked: the link's target is replaced in its own directory.
TEST_P(ZorSettingSharing, LinkedFileStaysALinkAndItsTargetGetsTheSave) {
  ZorTempDir elsewhere;
  const std::string target = elsewhere.File("shared.json");
  ZorWriteFile(target, "{\"values\": {\"Other\": {\"type\": \"unsigned int\", \"value\": [4]}}}");
  mkdir(userDir.File("preferences").c_str(), 0755);
  ASSERT_EQ(0, symlink(target.c_str(), File().c_str()));
  Reload();
  EXPECT_EQ(4u, Read("Other"));

  ASSERT_EQ(1, Write("Key", 3));
  ASSERT_EQ(S_OK, View().SaveRepository());
  struct stat st {};
  ASSERT_EQ(0, lstat(File().c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  nlohmann::json values = FileValues(target);
  EXPECT_EQ(nlohmann::json::array({3}), values["Key"]["value"]);
  EXPECT_EQ(nlohmann::json::array({4}), values["Other"]["value"]);
  EXPECT_EQ(std::vector<std::string>{}, checks.Texts());
}

TEST_F(ZorSettingsTest, LinkThatLeadsNowhereIsNotReplaced) {
  const std::string file = userDir.File("DraftingOptions.json");
  ASSERT_EQ(0, symlink(userDir.File("gone/DraftingOptions.json").c_str(), file.c_str()));
  Reload();
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository("DraftingOptions");
  ASSERT_NE(nullptr, rep);
  const int unit = 5;
  ASSERT_EQ(1, rep->WriteAttr("DrwPaperLengthUnit", &unit));
  EXPECT_EQ(E_FAIL, rep->SaveRepository());
  EXPECT_EQ((std::vector<std::string>{"Could not save settings file \"" + file +
                                      "\": it is a symbolic link that leads nowhere (No such file "
                                      "or directory); the link is unchanged"}),
            checks.Texts());
  struct stat st {};
  ASSERT_EQ(0, lstat(file.c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// The same through the host, as users run it: bursts of eight "zorhost settings set" at once,
// each on a key of its own; after every burst each key holds what its process set.
TEST_F(ZorSettingsTest, BurstsOfHostSettingsSetLoseNoKey) {
  const char* const keys[] = {
      "DrwLegendTableCountPerViewAlignmentNoOverload", "DrwLegendTableCountPerViewWidthNoOverload",
      "DrwLegendTableHeadersHeightNoOverload",         "DrwLegendTableImageAlignmentNoOverload",
      "DrwLegendTableImageHeightNoOverload",           "DrwLegendTableImageWidthNoOverload",
      "DrwLegendTableLegendAlignmentNoOverload",       "DrwLegendTableLegendWidthNoOverload"};
  const std::string host = "ZOR_SETTINGS_DIR=" + ZorShellQuoted(userDir.Path()) + " " +
                           ZorShellQuoted(ZOR_TEST_HOST_PATH) + " settings set DraftingOptions ";
  for (int burst = 1; burst <= 5; ++burst) {
    std::string command;
    for (const char* key : keys)
      command += "(" + host + key + " " + std::to_string(burst) + " >/dev/null 2>&1 || echo " +
                 key + ") & ";
    ZorCommandResult result = ZorRunCommand(command + "wait");
    EXPECT_EQ(0, result.status);
    EXPECT_EQ("", result.out) << "burst " << burst;  // the keys whose process failed
    Reload();
    for (const char* key : keys) {
      int value = 0;
      EXPECT_EQ(1,
                ZorSysSettingRepository::GetRepository("DraftingOptions")->ReadAttr(key, &value));
      EXPECT_EQ(burst, value) << key << ", burst " << burst;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, ZorSettingSharing,
                         ::testing::Values(Target::UserSettings, Target::Preferences,
                                           Target::AdminLevel0),
                         [](const ::testing::TestParamInfo<Target>& iInfo) {
                           switch (iInfo.param) {
                             case Target::UserSettings:
                               return std::string("UserSettings");
                             case Target::Preferences:
                               return std::string("Preferences");
                             case Target::AdminLevel0:
                               break;
                           }
                           return std::string("AdminLevel0");
                         });

}  // namespace

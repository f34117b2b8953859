#pragma once

// Test fixtures: a fresh settings directory per test, a capturing check sink, user mode.

#include <gtest/gtest.h>

#include <string>

#include "ZorCheck.h"

// Makes a temporary directory and removes it with its content.
class ZorTempDir {
 public:
  ZorTempDir();
  ~ZorTempDir();
  ZorTempDir(const ZorTempDir&) = delete;
  ZorTempDir& operator=(const ZorTempDir&) = delete;
  const std::string& Path() const { return _path; }
  std::string File(const std::string& iName) const { return _path + "/" + iName; }

 private:
  std::string _path;
};

// Every test of a settings-backed behaviour derives from this: it points the user settings at a
// fresh directory, clears ZorReferenceSettingPath, returns to user mode and reloads every
// repository; reports are captured in `checks`.
class ZorSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds an administrator level directory (level = its index) and reloads.
  std::string AddAdminLevel();
  void Reload();

  ZorTempDir userDir;
  ZorCheckCapture checks;

 private:
  std::vector<std::unique_ptr<ZorTempDir>> _adminDirs;
};

std::string ZorReadFile(const std::string& iPath);

// Runs a shell command and collects its standard output; status is the exit code, or -1 when it
// did not exit normally.
struct ZorCommandResult {
  int status = -1;
  std::string out;
};
ZorCommandResult ZorRunCommand(const std::string& iShellCommand);
// Quotes a word for the shell.
std::string ZorShellQuoted(const std::string& iWord);
void ZorWriteFile(const std::string& iPath, const std::string& iContent);

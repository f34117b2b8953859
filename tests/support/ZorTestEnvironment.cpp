/*
 * Gives each test settings of its own by way of the process environment: ZOR_SETTINGS_DIR names
 * the user directory and ZorReferenceSettingPath the administrator ones. Changing a variable is
 * followed by a reload, so that the repositories take up the new directories. The free functions
 * read and write whole files and run shell commands.
 */
#include "ZorTestEnvironment.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ZorSettingEnvironment.h"

ZorTempDir::ZorTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zortest-XXXXXX").string();
  // mkdtemp writes the final name over the X's in the buffer, so the pattern must be writable. On
  // failure the path stays empty and the destructor removes nothing.
  char* made = mkdtemp(pattern.data());
  _path = made ? made : "";
}

ZorTempDir::~ZorTempDir() {
  std::error_code ec;
  if (!_path.empty()) std::filesystem::remove_all(_path, ec);
}

void ZorSettingsTest::SetUp() {
  setenv("ZOR_SETTINGS_DIR", userDir.Path().c_str(), 1);
  unsetenv("ZorReferenceSettingPath");
  ZorSettingEnvironment::SetAdminLevel(-1);
  ZorSettingEnvironment::Reload();
  checks.Clear();
}

void ZorSettingsTest::TearDown() {
  unsetenv("ZorReferenceSettingPath");
  ZorSettingEnvironment::SetAdminLevel(-1);
  ZorSettingEnvironment::Reload();
}

std::string ZorSettingsTest::AddAdminLevel() {
  _adminDirs.push_back(std::make_unique<ZorTempDir>());
  std::string path;
  // Rebuilds the whole list in order of creation, so the first directory added stays level 0: two
  // of them give "first:second".
  for (const auto& dir : _adminDirs) path += (path.empty() ? "" : ":") + dir->Path();
  setenv("ZorReferenceSettingPath", path.c_str(), 1);
  Reload();
  return _adminDirs.back()->Path();
}

void ZorSettingsTest::Reload() {
  ZorSettingEnvironment::Reload();
}

std::string ZorReadFile(const std::string& iPath) {
  std::ifstream in(iPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void ZorWriteFile(const std::string& iPath, const std::string& iContent) {
  std::ofstream out(iPath, std::ios::binary | std::ios::trunc);
  out << iContent;
}

ZorCommandResult ZorRunCommand(const std::string& iShellCommand) {
  ZorCommandResult result;
  FILE* pipe = popen(iShellCommand.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
  int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string ZorShellQuoted(const std::string& iWord) {
  std::string quoted = "'";
  // A quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // reopens them: it's becomes 'it'\''s'.
  for (char c : iWord) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

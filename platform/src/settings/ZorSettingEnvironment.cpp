#include "ZorSettingEnvironment.h"

#include <cstdlib>
#include <sstream>

#include "ZorSettingStore.h"

namespace {

// An empty variable counts as unset, as shells commonly leave them.
const char* Variable(const char* iName) {
  const char* value = std::getenv(iName);
  return value && *value ? value : nullptr;
}

}  // namespace

void ZorSettingEnvironment::SetAdminLevel(int iLevel) {
  ZorSettingStore::SetAdminLevel(iLevel);
}

int ZorSettingEnvironment::GetAdminLevel() {
  return ZorSettingStore::AdminLevel();
}

std::string ZorSettingEnvironment::UserDirectory() {
  if (const char* dir = Variable("ZOR_SETTINGS_DIR")) return dir;
  // A relative XDG_CONFIG_HOME is invalid by its own rules and is ignored.
  if (const char* config = Variable("XDG_CONFIG_HOME"); config && config[0] == '/')
    return std::string(config) + "/zor";
  if (const char* home = Variable("HOME")) return std::string(home) + "/.config/zor";
  return std::string();
}

std::vector<std::string> ZorSettingEnvironment::ReferenceDirectories() {
  std::vector<std::string> dirs;
  const char* path = Variable("ZorReferenceSettingPath");
  if (!path) return dirs;
  std::stringstream list(path);
  std::string dir;
  while (std::getline(list, dir, ':'))
    if (!dir.empty()) dirs.push_back(dir);
  return dirs;
}

std::vector<std::string> ZorSettingEnvironment::UnsavedRepositories() {
  return ZorSettingStore::UnsavedNames(ZorSettingStore::Kind::Setting);
}

void ZorSettingEnvironment::Reload() {
  ZorSettingStore::ReloadAll();
}

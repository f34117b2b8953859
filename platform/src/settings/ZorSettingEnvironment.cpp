/*
 * Turns environment variables into the places where settings live: the user's own directory and
 * the ordered list of administrator levels, in which an entry's position is its level number. No
 * result is cached here, so a changed variable shows at the next call. The remaining functions
 * either forward to the setting store or go through the site levels, which are the entries that
 * are database URLs, to gather warnings, sockets and retry times.
 */
#include "ZorSettingEnvironment.h"

#include <cstdlib>

#include "ZorPLMStore.h"
#include "ZorSettingStore.h"
#include "ZorSiteLevel.h"

namespace {

// An empty variable counts as unset, as shells commonly leave them.
const char* Variable(const char* iName) {
  // The pointer leads into the process environment, which a later setenv may change, so the
  // callers here copy the text into a std::string at once.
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

// The first usable variable wins. ZOR_SETTINGS_DIR is taken exactly as given, while the other two
// get a subdirectory appended: HOME=/home/u gives /home/u/.config/zor.
std::string ZorSettingEnvironment::UserDirectory() {
  if (const char* dir = Variable("ZOR_SETTINGS_DIR")) return dir;
  // A relative XDG_CONFIG_HOME is invalid by its own rules and is ignored.
  if (const char* config = Variable("XDG_CONFIG_HOME"); config && config[0] == '/')
    return std::string(config) + "/zor";
  if (const char* home = Variable("HOME")) return std::string(home) + "/.config/zor";
  // An empty result means that no variable names a place, so callers must not take the result for
  // a path unchecked.
  return std::string();
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test, and a
// case-sensitive one.
bool ZorSettingEnvironment::IsDatabaseLevel(const std::string& iEntry) {
  return iEntry.rfind("postgresql://", 0) == 0 || iEntry.rfind("postgres://", 0) == 0;
}

// A database's URL holds ':' itself (a port, a password): it runs from its scheme to the end of
// its path, the first ':' after the '/' that ends the host part.
std::vector<std::string> ZorSettingEnvironment::ReferenceDirectories() {
  std::vector<std::string> entries;
  const char* variable = Variable("ZorReferenceSettingPath");
  if (!variable) return entries;
  const std::string list = variable;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    // The longer scheme prefix has 13 characters, so a slice of 14 is enough to recognise either
    // one without copying the rest of the list.
    if (IsDatabaseLevel(list.substr(start, 14))) {
      const size_t hostPart = list.find("://", start) + 3;
      const size_t path = list.find('/', hostPart);
      end = path == std::string::npos ? std::string::npos : list.find(':', path);
    }
    if (end == std::string::npos) end = list.size();
    // Empty entries are dropped and take no level number: "a::b" gives a as level 0 and b as level
    // 1.
    if (end > start) entries.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

std::vector<std::string> ZorSettingEnvironment::UnsavedRepositories() {
  return ZorSettingStore::UnsavedNames(ZorSettingStore::Kind::Setting);
}

void ZorSettingEnvironment::Reload() {
  ZorSettingStore::ReloadAll();
}

std::string ZorSettingEnvironment::DescribeLevel(const std::string& iEntry) {
  return IsDatabaseLevel(iEntry) ? ZorPLMStore::Describe(iEntry) : iEntry;
}

std::vector<std::string> ZorSettingEnvironment::LevelWarnings() {
  std::vector<std::string> warnings;
  const std::vector<std::string> entries = ReferenceDirectories();
  for (size_t i = 0; i < entries.size(); ++i) {
    // Directories get no warning but still count in i, so the number shown is the position in the
    // whole list.
    if (!IsDatabaseLevel(entries[i])) continue;
    const ZorSiteLevel& level = ZorSiteLevel::For(entries[i]);
    const std::string name = "Level " + std::to_string(i) + " (" + level.Name() + ")";
    if (level.GetSource() == ZorSiteLevel::Source::Copy)
      warnings.push_back(name + " cannot be reached: this seat uses its copy of revision " +
                         std::to_string(level.Revision()));
    else if (level.GetSource() == ZorSiteLevel::Source::Nothing)
      warnings.push_back(name +
                         " cannot be reached and this seat has no copy of it: its settings are "
                         "locked");
  }
  return warnings;
}

bool ZorSettingEnvironment::PollSiteLevels(int iTimeoutMs) {
  return ZorSettingStore::PollSites(iTimeoutMs);
}

std::vector<int> ZorSettingEnvironment::SiteLevelSockets() {
  std::vector<int> sockets;
  // A negative socket means the level has none to wait on, so the result can be shorter than the
  // list of levels.
  for (const ZorSiteLevel* level : ZorSiteLevel::All())
    if (level->Socket() >= 0) sockets.push_back(level->Socket());
  return sockets;
}

// Gives the shortest wait among the levels, or -1 when none has a retry due: waits of 500, -1 and
// 200 give 200.
int ZorSettingEnvironment::SiteLevelRetryInMs() {
  int soonest = -1;
  for (const ZorSiteLevel* level : ZorSiteLevel::All()) {
    const int retry = level->RetryInMs();
    if (retry >= 0 && (soonest < 0 || retry < soonest)) soonest = retry;
  }
  return soonest;
}

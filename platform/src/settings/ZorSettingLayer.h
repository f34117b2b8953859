#pragma once

// The parts of a store that its loading, saving and access files share; not for callers.

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ZorSettingDocument.h"
#include "ZorSettingStore.h"
#include "ZorSiteLevel.h"

// What one settings file holds, and what must survive a save of it: members and entries that
// this version cannot use are written back exactly as they were read.
struct ZorSettingStore::Layer {
  std::string path;
  std::string directory;
  nlohmann::json extras = nlohmann::json::object();    // top-level members other than values, locks
  std::map<std::string, nlohmann::json> rawValues;     // entries that could not be taken, verbatim
  std::set<std::string> locked;                        // keys locked at this level
  nlohmann::json rawLocked = nlohmann::json::array();  // lock entries that are not key names
  // An administrator's file that could not be used locks every key for the levels below: a
  // lock must never fail open.
  bool lockAll = false;
  bool dirty = false;
  // What this process changed since the layer was loaded or last saved: a save applies only
  // these to the file as it then is, so other processes' changes stay.
  std::set<std::string> changedKeys;        // values set or removed
  std::map<std::string, bool> lockChanges;  // key -> locked now
  // The file as this process last loaded or saved it, while the layer holds what it says apart
  // from the changes above: a save that finds the file so has nothing to merge.
  zor::settings::FileFingerprint known;
  // A level served from a site's database instead of a file; not owned. Its rows as this layer
  // took them, for the keys changed here since: a save merges against them.
  ZorSiteLevel* site = nullptr;
  std::map<std::string, ZorSiteRow> siteBase;
};

namespace zor::settings {

constexpr char kValuesMember[] = "values";
constexpr char kLockedMember[] = "locked";

// The directories of a store's layers, administrator levels first, the user's last.
std::vector<std::string> LayerDirectories(ZorSettingStore::Kind iKind);
bool FileExists(const std::string& iPath);
// The file a save replaces: the target of a symbolic link, so the link stays a link; else iPath.
// Empty, with errno set, for a link that leads nowhere.
std::string WrittenPath(const std::string& iPath);
// A settings file holds an object with a "values" object and a "locked" array, both optional.
bool IsSettingsObject(const nlohmann::json& iDoc);

}  // namespace zor::settings

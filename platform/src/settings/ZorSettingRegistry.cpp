// The registry of stores: one per kind and name, made on first use and kept for the process.

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

#include "ZorCheck.h"
#include "ZorResources.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingKeys.h"
#include "ZorSettingLayer.h"
#include "ZorSettingRepository.h"
#include "ZorSysPreferenceRepository.h"
#include "ZorSysSettingRepository.h"

using namespace zor::settings;

namespace {

// Keyed by a view of each store's own name, so that finding a repository allocates nothing.
struct Registry {
  // Indexed by the integer value of Kind. Each key points into the name held by its store, which
  // sits on the heap behind the unique_ptr, so a rehash moves neither; the name must not change
  // while the store is registered.
  std::unordered_map<std::string_view, std::unique_ptr<ZorSettingStore>> stores[2];
};

// Never destroyed: views are handed out as plain pointers that callers keep.
Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

}  // namespace

ZorSettingStore* ZorSettingStore::Find(Kind iKind, const char* iName) {
  const char* what = iKind == Kind::Setting ? "setting" : "preference";
  if (!IsPlainName(iName)) {
    ZOR_ERROR(std::string("Refused ") + what + " repository name \"" +
              Printable(iName ? iName : "") + "\": not a plain name");
    return nullptr;
  }
  auto& stores = TheRegistry().stores[static_cast<int>(iKind)];
  auto found = stores.find(std::string_view(iName));
  if (found == stores.end()) {
    // A store is made only for a repository that is declared or saved, so arbitrary names
    // cost nothing.
    bool known = !ZorResources::Find(DeclarationName(iKind, iName)).empty();
    // The directories come in the order Load makes its layers from, and the search stops at the
    // first level that knows the name.
    const std::vector<std::string> dirs = LayerDirectories(iKind);
    for (size_t level = 0; level < dirs.size() && !known; ++level) {
      const std::string& dir = dirs[level];
      if (ZorSettingEnvironment::IsDatabaseLevel(dir)) {
        ZorSiteLevel& site = ZorSiteLevel::For(dir);
        site.EnsureLoaded(static_cast<int>(level));
        known = site.HasRepository(iName);
      } else {
        known = !dir.empty() && FileExists(dir + "/" + iName + ".json");
      }
    }
    if (known) {
      auto store = std::make_unique<ZorSettingStore>(iKind, iName);
      store->Load();
      // The view is taken from the store itself, not from iName, whose buffer belongs to the
      // caller and may be gone after this call.
      std::string_view name(store->Name());
      found = stores.emplace(name, std::move(store)).first;
    }
  }
  // Asked of stores found in the registry too, since a reload can change the answer; the store
  // then stays registered and only the lookup gives null.
  if (found != stores.end() && found->second->Exists()) return found->second.get();
  ZOR_ERROR(std::string("No ") + what + " repository named \"" + iName + "\"");
  return nullptr;
}

// Unlike Find, this makes nothing, reports nothing and does not ask Exists.
ZorSettingStore* ZorSettingStore::Loaded(Kind iKind, const std::string& iName) {
  auto& stores = TheRegistry().stores[static_cast<int>(iKind)];
  auto found = stores.find(std::string_view(iName));
  return found == stores.end() ? nullptr : found->second.get();
}

void ZorSettingStore::ReloadAll() {
  // Must come before the loads, which read database levels through ZorSiteLevel. Each store is
  // loaded in place, so pointers to it stay valid, but its layers are rebuilt and unsaved changes
  // are dropped.
  ZorSiteLevel::InvalidateAll();
  for (auto& stores : TheRegistry().stores)
    for (auto& named : stores) named.second->Load();
}

std::vector<std::string> ZorSettingStore::UnsavedNames(Kind iKind) {
  std::vector<std::string> names;
  for (auto& named : TheRegistry().stores[static_cast<int>(iKind)]) {
    const int layer = named.second->WriteLayer();
    // WriteLayer is negative when the administrator level does not exist for this store.
    if (layer >= 0 && named.second->_layers[static_cast<size_t>(layer)]->dirty)
      names.push_back(named.second->Name());
  }
  // The map iterates in no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

void ZorSettingStore::SetAdminLevel(int iLevel) {
  // Any negative level becomes -1, so -5 is stored as -1; a level too high is kept and makes Save
  // fail.
  _adminLevel = iLevel < 0 ? -1 : iLevel;
}

ZorSettingStore::ZorSettingStore(Kind iKind, std::string iName)
    : _kind(iKind), _name(std::move(iName)) {
  if (_kind == Kind::Setting) {
    _spSys = ZorAdopt(new ZorSysSettingRepository(*this));
    _spSetting = ZorAdopt(new ZorSettingRepository(*this));
  } else {
    _spPreference = ZorAdopt(new ZorSysPreferenceRepository(*this));
  }
}

ZorSettingStore::~ZorSettingStore() = default;

std::string ZorSettingStore::DeclarationName(Kind iKind, const std::string& iName) {
  // A setting "DraftingOptions" gives "settings/DraftingOptions.json", a preference of that name
  // "settings/preferences/DraftingOptions.json".
  return std::string(iKind == Kind::Setting ? "settings/" : "settings/preferences/") + iName +
         ".json";
}

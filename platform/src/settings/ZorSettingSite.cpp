// A store's layers that are served from a site's database: taken as a file's document would be,
// so that a database level behaves in every way as a directory level does; saved in one
// transaction that merges with the rows as they are; kept up to date from the level's
// notifications.

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "ZorCheck.h"
#include "ZorSettingJson.h"
#include "ZorSettingLayer.h"

using nlohmann::json;
using namespace zor::settings;

json ZorSettingStore::SiteDocument(int iLayer) const {
  const ZorSiteLevel& site = *_layers[iLayer]->site;
  json values = json::object();
  json locked = json::array();
  auto repository = site.Repositories().find(_name);
  if (repository != site.Repositories().end()) {
    for (const auto& [key, row] : repository->second) {
      if (row.value) {
        // A value that is not JSON is kept aside with a report, as a file's would be.
        json value = json::parse(*row.value, nullptr, false);
        if (value.is_discarded()) value = *row.value;
        values[key] = {{"type", row.type}, {"value", std::move(value)}};
      }
      if (row.locked) locked.push_back(key);
    }
  }
  return {{kValuesMember, std::move(values)}, {kLockedMember, std::move(locked)}};
}

void ZorSettingStore::TakeSite(int iLayer) {
  Layer& layer = *_layers[iLayer];
  layer.site->EnsureLoaded(iLayer);
  // Nothing known of the level: its locks are unknown, so everything is locked below it.
  if (layer.site->GetSource() == ZorSiteLevel::Source::Nothing) {
    layer.lockAll = true;
    return;
  }
  auto repository = layer.site->Repositories().find(_name);
  if (repository == layer.site->Repositories().end()) return;
  _hadFile = true;
  // The rows are written out as the settings file of the repository would hold them and read
  // the way such a file is, so the level is taken exactly as a directory's.
  std::string bytes;
  if (!layer.site->TakeFileText(_name, bytes) || !TakeUsualBytes(iLayer, bytes))
    TakeDocument(iLayer, SiteDocument(iLayer), true);
}

void ZorSettingStore::RememberSiteBase(Layer& ioLayer, const std::string& iKey) {
  if (ioLayer.siteBase.count(iKey)) return;
  const ZorSiteRow* row = ioLayer.site->Find(_name, iKey);
  ioLayer.siteBase.emplace(iKey, row ? *row : ZorSiteRow());
}

ZorSiteLevel* ZorSettingStore::SiteOf(int iLayer) const {
  return iLayer >= 0 && iLayer < static_cast<int>(_layers.size()) ? _layers[iLayer]->site : nullptr;
}

void ZorSettingStore::CollectSiteChanges(int iLayer, std::vector<ZorSiteChange>& oChanges) const {
  const Layer& layer = *_layers[iLayer];
  std::map<std::string, ZorSiteChange> changes;
  for (const std::string& key : layer.changedKeys) {
    ZorSiteChange& change = changes[key];
    change.valueChanged = true;
    const Entry* entry = FindEntry(key);
    if (entry && entry->values[iLayer]) {
      change.type = ZorSettingTypeName(entry->type);
      change.value = ZorSettingValueToJson(*entry->values[iLayer]).dump();
    }
  }
  for (const auto& [key, locked] : layer.lockChanges) {
    ZorSiteChange& change = changes[key];
    change.lockChanged = true;
    change.locked = locked;
  }
  for (auto& [key, change] : changes) {
    change.repository = _name;
    change.key = key;
    auto base = layer.siteBase.find(key);
    if (base != layer.siteBase.end()) change.base = base->second;
    oChanges.push_back(std::move(change));
  }
}

void ZorSettingStore::FinishSiteSave(int iLayer,
                                     const std::vector<ZorSiteLevel::Conflict>& iConflicts) {
  ForgetChanges(iLayer);
  _layers[iLayer]->siteBase.clear();
  _hadFile = true;
  for (const ZorSiteLevel::Conflict& conflict : iConflicts)
    if (conflict.repository == _name)
      ZOR_ERROR("\"" + _name + "\": the " + conflict.what + " of \"" + conflict.key +
                "\" was changed meanwhile by another administrator to " + conflict.theirs +
                "; yours, " + conflict.ours + ", was not saved");
}

HRESULT ZorSettingStore::SaveToSite(int iLayer) {
  std::vector<ZorSiteChange> changes;
  CollectSiteChanges(iLayer, changes);
  std::vector<ZorSiteLevel::Conflict> conflicts;
  std::string error;
  if (!_layers[iLayer]->site->Write(changes, conflicts, error)) {
    ZOR_ERROR("\"" + _name + "\" could not be saved to settings level " + std::to_string(iLayer) +
              " (" + error + "); nothing was changed there and the changes are kept");
    return E_FAIL;
  }
  FinishSiteSave(iLayer, conflicts);
  // What was written, and whatever others wrote meanwhile, shows from now on.
  PollSites(0);
  return conflicts.empty() ? S_OK : S_FALSE;
}

void ZorSettingStore::ApplySiteRows(int iLayer, const std::vector<std::string>& iKeys) {
  Layer& layer = *_layers[iLayer];
  // A level that was locked whole for want of a copy is taken again whole.
  if (layer.lockAll) return RetakeWithNotice(iLayer, SiteDocument(iLayer));
  const int seen = ReadLayer();
  std::vector<std::string> changed;
  for (const std::string& key : iKeys) {
    // A change of this process's own that is not saved yet is merged by its save.
    if (layer.changedKeys.count(key) || layer.lockChanges.count(key)) continue;
    const ZorSiteRow* row = layer.site->Find(_name, key);
    Entry* entry = FindEntry(std::string_view(key));
    std::optional<ZorSettingValue> before;
    char beforeCode = 0;
    if (entry) {
      before = Effective(*entry, seen);
      beforeCode = LockCode(*entry);
    }
    const bool locked = row && row->locked;
    if (locked)
      layer.locked.insert(key);
    else
      layer.locked.erase(key);
    if (entry) entry->values[iLayer].SetLocked(locked);
    layer.rawValues.erase(key);
    if (row && row->value) {
      json value = json::parse(*row->value, nullptr, false);
      if (value.is_discarded()) value = *row->value;
      TakeFileValue(iLayer, key, {{"type", row->type}, {"value", std::move(value)}}, true);
      entry = FindEntry(std::string_view(key));
    } else if (entry) {
      entry->values[iLayer].reset();
      if (!entry->declared && !Held(*entry)) {
        Forget(*entry);
        entry = nullptr;
      }
    }
    if (!entry) {
      if (before) changed.push_back(key);
      continue;
    }
    if (!before || Effective(*entry, seen) != *before || LockCode(*entry) != beforeCode)
      changed.push_back(key);
  }
  std::sort(changed.begin(), changed.end());
  Notify(changed);
}

bool ZorSettingStore::PollSites(int iTimeoutMs) {
  std::vector<ZorSiteLevel*> sites = ZorSiteLevel::All();
  if (sites.empty()) return false;
  std::vector<pollfd> sockets;
  for (ZorSiteLevel* site : sites)
    if (site->Socket() >= 0) sockets.push_back({site->Socket(), POLLIN, 0});
  if (iTimeoutMs > 0) {
    if (!sockets.empty())
      poll(sockets.data(), sockets.size(), iTimeoutMs);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min(iTimeoutMs, 50)));
  }
  bool any = false;
  for (ZorSiteLevel* site : sites) {
    std::vector<std::pair<std::string, std::string>> keys;
    if (!site->Poll(keys)) continue;
    any = true;
    std::map<std::string, std::vector<std::string>> byRepository;
    for (auto& [repository, key] : keys) byRepository[repository].push_back(key);
    for (auto& [repository, changedKeys] : byRepository) {
      ZorSettingStore* store = Loaded(Kind::Setting, repository);
      if (!store) continue;
      for (int l = 0; l < store->_nbAdminLevels; ++l)
        if (store->_layers[l]->site == site) store->ApplySiteRows(l, changedKeys);
    }
  }
  return any;
}

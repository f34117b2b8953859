// Exports and imports of levels: the store's side (one layer's content, and making a layer hold
// a given content) and the public operations that run them over every repository of a level.

#include "ZorSettingExchange.h"

#include <dirent.h>

#include <algorithm>

#include "ZorCheck.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingJson.h"
#include "ZorSettingKeys.h"
#include "ZorSettingLayer.h"

using nlohmann::json;
using namespace zor::settings;

// Describes what one layer itself holds, not the value that results from all layers. Entries are
// added to oContent without clearing it, so callers pass an empty one.
bool ZorSettingStore::LayerContent(int iLayer, ZorLevelRepository& oContent,
                                   std::string& oProblem) const {
  const Layer& layer = *_layers[iLayer];
  // A layer that could not be read must not pass for an empty one: an export would then lose its
  // settings silently, and an import would compare against nothing.
  if (layer.lockAll) {
    oProblem = "\"" + layer.path + "\" cannot be read";
    return false;
  }
  for (const auto& named : _entries) {
    const ZorSettingSlot& slot = named.second.values[iLayer];
    // Entries are shared by all layers, so a key set only in another layer has an empty slot here.
    if (!slot) continue;
    ZorLevelEntry& entry = oContent[std::string(named.first)];
    entry.type = ZorSettingTypeName(named.second.type);
    // The value travels as JSON text, which lets two entries be compared without knowing their
    // types; CheckContent and TakeContent parse it back.
    entry.value = ZorSettingValueToJson(*slot).dump();
  }
  // A key can be locked without having a value in this layer; the lookup then creates an entry
  // that carries only the lock.
  for (const std::string& key : layer.locked) oContent[key].locked = true;
  return true;
}

// Tells whether TakeContent could make the layer hold iContent, without changing anything. Keys
// from both sides are visited, because a key absent from iContent would be removed, and that is a
// change too. A key on both sides is simply checked twice.
bool ZorSettingStore::CheckContent(int iLayer, const ZorLevelRepository& iContent,
                                   std::string& oProblem) const {
  ZorLevelRepository now;
  if (!LayerContent(iLayer, now, oProblem)) return false;
  std::vector<std::string> keys;
  for (const auto& named : now) keys.push_back(named.first);
  for (const auto& named : iContent) keys.push_back(named.first);
  for (const std::string& key : keys) {
    auto wanted = iContent.find(key);
    auto held = now.find(key);
    // An entry that stays as it is passes even when a higher level locks it, so an exported level
    // can be imported again unchanged.
    if (wanted != iContent.end() && held != now.end() && wanted->second == held->second) continue;
    const std::string named = "\"" + _name + "\": \"" + key + "\"";
    const Entry* entry = FindEntry(std::string_view(key));
    if (entry && LockedAbove(*entry, iLayer)) {
      oProblem = named + " is locked at a higher level";
      return false;
    }
    // A removal or a bare lock brings no value, so there is no type or value to check.
    if (wanted == iContent.end() || !wanted->second.value) continue;
    ZorSettingType type;
    ZorSettingTypeFromName(wanted->second.type, type);
    // The type belongs to the entry and so to every layer at once; one layer cannot take a value
    // of another type.
    if (entry && entry->type != type) {
      oProblem = named + " holds " + ZorSettingTypeName(entry->type) + " values; the file gives " +
                 wanted->second.type;
      return false;
    }
    ZorSettingValue value;
    std::string problem;
    // The converted value is thrown away: only whether the conversion succeeds matters here, and
    // TakeContent repeats it.
    if (!ZorSettingValueFromJson(json::parse(*wanted->second.value), type, value, problem)) {
      oProblem = named + " " + problem;
      return false;
    }
  }
  return true;
}

// Makes the layer hold exactly iContent, removing keys that it lacks. CheckContent must have
// accepted the same content first, since failures are not reported here. Only memory changes;
// saving is left to the caller.
void ZorSettingStore::TakeContent(int iLayer, const ZorLevelRepository& iContent) {
  Layer& layer = *_layers[iLayer];
  ZorLevelRepository now;
  std::string ignored;
  LayerContent(iLayer, now, ignored);
  std::vector<std::string> keys;
  for (const auto& named : now) keys.push_back(named.first);
  // Keys already listed from the layer are left out, so each key is handled, and reported as
  // changed, once.
  for (const auto& named : iContent)
    if (!now.count(named.first)) keys.push_back(named.first);
  std::vector<std::string> changed;
  for (const std::string& key : keys) {
    auto wanted = iContent.find(key);
    auto held = now.find(key);
    // Stands for the side that lacks the key, so that additions and removals go through the same
    // comparisons as edits.
    const ZorLevelEntry none;
    const ZorLevelEntry& want = wanted == iContent.end() ? none : wanted->second;
    const ZorLevelEntry& have = held == now.end() ? none : held->second;
    if (want == have) continue;
    changed.push_back(key);
    if (want.locked != have.locked) {
      if (want.locked)
        layer.locked.insert(key);
      else
        layer.locked.erase(key);
      // Holds the new state of the lock, true for set and false for removed, so that a removal is
      // recorded as a change as well.
      layer.lockChanges[key] = want.locked;
      layer.dirty = true;
      if (layer.site) RememberSiteBase(layer, key);
      // A locked key without an entry has no slot to mark; its lock then stands in layer.locked
      // alone.
      if (Entry* entry = FindEntry(std::string_view(key)))
        entry->values[iLayer].SetLocked(want.locked);
    }
    // When only the lock differs, the work ends here and the value is not marked as changed.
    if (want.value == have.value && want.type == have.type) continue;
    Entry* entry = FindEntry(std::string_view(key));
    if (!want.value) {
      std::vector<std::string> dropped;
      if (entry) DropAt(*entry, iLayer, dropped);
      continue;
    }
    ZorSettingType type;
    ZorSettingTypeFromName(want.type, type);
    if (!entry) entry = CreateEntry(key, type, false);
    ZorSettingValue value;
    std::string problem;
    ZorSettingValueFromJson(json::parse(*want.value), type, value, problem);
    entry->values[iLayer] = std::move(value);
    MarkChanged(*entry, iLayer);
  }
  // Listeners are told once, after all keys are in place, so none of them sees a half-applied
  // import. The list is sorted because the keys were gathered as two runs, those held and those
  // new.
  std::sort(changed.begin(), changed.end());
  Notify(changed);
}

// ---------------------------------------------------------------------------------------------

namespace {

// The layer of a level in a store: an administrator level, or the user's own after them.
int LayerOf(const ZorSettingStore& iStore, int iLevel) {
  // Administrator levels use their own number as layer index. With two of them, levels 0 and 1 are
  // layers 0 and 1, and a negative level, the user's, is layer 2.
  return iLevel < 0 ? iStore.AdminLevelCount() : iLevel;
}

// The repositories a level holds: its files, or its database's repositories.
bool LevelRepositories(int iLevel, std::vector<std::string>& oNames, std::string& oError) {
  const std::vector<std::string> entries = ZorSettingEnvironment::ReferenceDirectories();
  if (iLevel >= static_cast<int>(entries.size())) {
    oError = "administrator level " + std::to_string(iLevel) + " does not exist";
    return false;
  }
  const std::string where = iLevel < 0 ? ZorSettingEnvironment::UserDirectory() : entries[iLevel];
  if (ZorSettingEnvironment::IsDatabaseLevel(where)) {
    ZorSiteLevel& site = ZorSiteLevel::For(where);
    // The load has to come before the source is asked for, as the source tells how that load went.
    site.EnsureLoaded(iLevel);
    // A seat's local copy is refused as well: a listing of the whole level must come from the
    // database itself, not from an older revision.
    if (site.GetSource() != ZorSiteLevel::Source::Database) {
      oError = "settings level " + std::to_string(iLevel) + " (" + site.Name() +
               ") cannot be reached (" + site.Problem() + ")";
      return false;
    }
    for (const auto& named : site.Repositories()) oNames.push_back(named.first);
    return true;
  }
  // A directory that cannot be opened gives no names and still counts as success, so a level whose
  // directory does not exist yet is an empty level.
  if (DIR* dir = opendir(where.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      // The length test leaves out a file named just ".json", whose repository name would be
      // empty.
      if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) {
        const std::string repository = name.substr(0, name.size() - 5);
        if (IsPlainName(repository.c_str())) oNames.push_back(repository);
      }
    }
    closedir(dir);
  }
  // readdir promises no order; sorting makes the result the same on every run.
  std::sort(oNames.begin(), oNames.end());
  return true;
}

// An empty iRepository means every repository of the level. On failure oContent may already hold
// some of them, so it is only good after true.
bool ReadLevel(int iLevel, const std::string& iRepository, ZorLevelContent& oContent,
               std::string& oError) {
  std::vector<std::string> names;
  if (!iRepository.empty())
    names.push_back(iRepository);
  else if (!LevelRepositories(iLevel, names, oError))
    return false;
  for (const std::string& name : names) {
    ZorSettingStore* store = ZorSettingStore::Find(ZorSettingStore::Kind::Setting, name.c_str());
    if (!store) {
      oError = "no settings repository named \"" + Printable(name) + "\"";
      return false;
    }
    // Indexing oContent creates the repository's entry even when the layer holds nothing, so an
    // empty repository is still listed.
    if (!store->LayerContent(LayerOf(*store, iLevel), oContent[name], oError)) return false;
  }
  return true;
}

}  // namespace

bool ZorSettingExchange::Export(int iLevel, const std::string& iRepository, std::string& oText,
                                std::string& oError) {
  ZorLevelContent content;
  if (!ReadLevel(iLevel, iRepository, content, oError)) return false;
  oText = ZorFormatLevel(content);
  return true;
}

// Works in stages: parse, check every repository, apply in memory, then save. Repositories that
// the text does not name are left alone, but within a named one the keys missing from the text are
// removed.
bool ZorSettingExchange::Import(const std::string& iText, int iLevel, bool iDryRun,
                                std::vector<std::string>& oChanges, std::string& oError,
                                bool* oConflicts) {
  if (oConflicts) *oConflicts = false;
  ZorLevelContent wanted;
  if (!ZorParseLevel(iText, wanted, oError)) return false;
  ZorLevelContent now;
  std::vector<ZorSettingStore*> stores;
  for (const auto& [name, keys] : wanted) {
    ZorSettingStore* store = ZorSettingStore::Find(ZorSettingStore::Kind::Setting, name.c_str());
    if (!store) {
      oError = "no settings repository named \"" + name + "\"; nothing was imported";
      return false;
    }
    const int layer = LayerOf(*store, iLevel);
    // The current content is kept in now for the list of changes below. All checks finish before
    // the first TakeContent, so a refusal in the third repository leaves the first two untouched.
    if (!store->LayerContent(layer, now[name], oError) ||
        !store->CheckContent(layer, keys, oError)) {
      oError += "; nothing was imported";
      return false;
    }
    stores.push_back(store);
  }
  // Computed before anything is applied, so a dry run and a real import report the same changes.
  oChanges = ZorLevelChanges(now, wanted, false);
  if (iDryRun || oChanges.empty()) return true;
  for (ZorSettingStore* store : stores)
    store->TakeContent(LayerOf(*store, iLevel), wanted.at(store->Name()));

  // A database level takes all of it in one transaction; directories one file at a time, each
  // whole, after everything was checked above.
  ZorSiteLevel* site = stores.front()->SiteOf(LayerOf(*stores.front(), iLevel));
  // The first store answers for all of them, since each is asked about the same level.
  if (site) {
    std::vector<ZorSiteChange> changes;
    // Every store adds to one list, so that a single Write carries the whole import.
    for (ZorSettingStore* store : stores) store->CollectSiteChanges(iLevel, changes);
    std::vector<ZorSiteLevel::Conflict> conflicts;
    if (!site->Write(changes, conflicts, oError)) {
      oError += "; nothing was imported";
      // TakeContent has already changed the stores in memory; reloading drops those values, which
      // the database did not take.
      ZorSettingEnvironment::Reload();
      return false;
    }
    for (ZorSettingStore* store : stores) store->FinishSiteSave(iLevel, conflicts);
    // Conflicts do not make the import fail: the result is still true, and this flag is the
    // caller's only sign of them.
    if (oConflicts) *oConflicts = !conflicts.empty();
    ZorSettingEnvironment::PollSiteLevels(0);
    return true;
  }
  for (ZorSettingStore* store : stores) {
    if (FAILED(store->Save())) {
      oError = "\"" + store->Name() + "\" could not be saved; the repositories before it were";
      return false;
    }
  }
  return true;
}

// Compares the two texts alone, without touching a store, so neither has to match a level that
// exists here.
bool ZorSettingExchange::Diff(const std::string& iA, const std::string& iB,
                              std::vector<std::string>& oLines, std::string& oError) {
  ZorLevelContent a, b;
  if (!ZorParseLevel(iA, a, oError)) {
    // The prefix tells the user which of the two texts could not be parsed.
    oError = "the first: " + oError;
    return false;
  }
  if (!ZorParseLevel(iB, b, oError)) {
    oError = "the second: " + oError;
    return false;
  }
  oLines = ZorLevelChanges(a, b, true);
  return true;
}

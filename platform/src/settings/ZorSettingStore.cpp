// Layers, locks and typed access: what a view reads and writes, all in memory. Nothing here
// touches a file or takes a lock, since views are read and written at every redraw.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "ZorCallbackManager.h"
#include "ZorCheck.h"
#include "ZorSettingKeys.h"
#include "ZorSettingLayer.h"
#include "ZorSettingNotif.h"
#include "ZorSettingRepository.h"
#include "ZorSysPreferenceRepository.h"
#include "ZorSysSettingRepository.h"

namespace {

template <class T>
bool IsStorable(const T*, int) {
  return true;
}
// JSON has no NaN or infinity: such a value would come back from the file as something else.
template <>
bool IsStorable(const double* iValues, int iCount) {
  for (int i = 0; i < iCount; ++i)
    if (!std::isfinite(iValues[i])) return false;
  return true;
}
// Texts must be UTF-8, and one value's texts are held in one block of at most 4 GiB.
template <class Text>
bool AreStorableTexts(const Text* iValues, int iCount) {
  size_t bytes = 0;
  for (int i = 0; i < iCount; ++i) {
    if (!ZorIsValidUtf8(iValues[i].Std())) return false;
    bytes += iValues[i].Std().size();
  }
  return bytes <= ZorSettingValue::kMaxTextBytes;
}
template <>
bool IsStorable(const ZorUnicodeString* iValues, int iCount) {
  return AreStorableTexts(iValues, iCount);
}
template <>
bool IsStorable(const ZorString* iValues, int iCount) {
  return AreStorableTexts(iValues, iCount);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Entries and layers

ZorSettingStore::Entry* ZorSettingStore::Entry::Create(std::string_view iKey, ZorSettingType iType,
                                                       bool iDeclared, size_t iLayers,
                                                       zor::settings::Pool* ipPool) {
  const size_t bytes = sizeof(Entry) + iKey.size() + 1;
  void* block = ipPool ? ipPool->Allocate(bytes) : ::operator new(bytes);
  Entry* entry;
  try {
    entry = new (block) Entry(iKey, iType, iDeclared, iLayers);
  } catch (...) {
    if (!ipPool) ::operator delete(block);
    throw;
  }
  entry->pooled = ipPool != nullptr;
  char* name = reinterpret_cast<char*>(entry + 1);
  std::memcpy(name, iKey.data(), iKey.size());
  name[iKey.size()] = '\0';
  return entry;
}

void ZorSettingStore::Entry::Destroy(Entry* ipEntry) noexcept {
  const bool pooled = ipEntry->pooled;
  ipEntry->~Entry();
  if (!pooled) ::operator delete(ipEntry);
}

ZorSettingStore::Entry* ZorSettingStore::FindEntry(std::string_view iKey) const {
  return _entries.find(iKey);
}

ZorSettingStore::Entry* ZorSettingStore::FindEntry(const char* iKey) const {
  const auto address = reinterpret_cast<std::uintptr_t>(iKey);
  Found& found = _found[((address >> 3) ^ (address >> 7)) % _found.size()];
  // The same address may hold another name by now: the name itself decides.
  if (found.name == iKey && found.entry && !std::strcmp(found.entry->Name(), iKey))
    return found.entry;
  Entry* entry = FindEntry(std::string_view(iKey));
  if (entry) found = {iKey, entry};
  return entry;
}

ZorSettingStore::Entry* ZorSettingStore::CreateEntry(std::string_view iKey, ZorSettingType iType,
                                                     bool iDeclared) {
  return CreateEntry(iKey, iType, iDeclared, zor::settings::NameHash(iKey));
}

ZorSettingStore::Entry* ZorSettingStore::CreateEntry(std::string_view iKey, ZorSettingType iType,
                                                     bool iDeclared, std::size_t iHash) {
  Entry& entry = _entries.insert(
      Entry::Create(iKey, iType, iDeclared, _layers.size(), _loading ? &_pool : nullptr), iHash);
  if (_sortedKnown) {
    try {
      _added.push_back(&entry);
    } catch (...) {
      ForgetOrder();
    }
  }
  for (int l = 0; l < _nbAdminLevels; ++l) {
    const Layer& layer = *_layers[l];
    entry.values[l].SetLocked(layer.lockAll ||
                              (!layer.locked.empty() && layer.locked.count(std::string(iKey))));
  }
  return &entry;
}

void ZorSettingStore::Forget(Entry& ioEntry) {
  ForgetFound();
  DropFromOrder(ioEntry);
  _entries.erase(ioEntry);
}

void ZorSettingStore::DropFromOrder(const Entry& iEntry) {
  if (!_sortedKnown) return;
  // A few keys removed leave the order as it is; many, as when another process's save took
  // them, are sorted again at the next save rather than removed one by one.
  constexpr int kFewRemoved = 64;
  if (++_removedSinceSort > kFewRemoved) return ForgetOrder();
  auto added = std::find(_added.begin(), _added.end(), &iEntry);
  if (added != _added.end()) {
    _added.erase(added);
    return;
  }
  auto sorted =
      std::lower_bound(_sorted.begin(), _sorted.end(), iEntry.Key(),
                       [](const Entry* iA, std::string_view iKey) { return iA->Key() < iKey; });
  if (sorted != _sorted.end() && *sorted == &iEntry)
    _sorted.erase(sorted);
  else
    ForgetOrder();
}

void ZorSettingStore::ForgetOrder() const {
  _sortedKnown = false;
  _removedSinceSort = 0;
  _sorted.clear();
  _added.clear();
}

const std::vector<ZorSettingStore::Entry*>& ZorSettingStore::SortedEntries() const {
  auto byKey = [](const Entry* iA, const Entry* iB) { return iA->Key() < iB->Key(); };
  if (!_sortedKnown) {
    _sorted.clear();
    _added.clear();
    _sorted.reserve(_entries.size());
    for (auto named : _entries) _sorted.push_back(&named.second);
    std::sort(_sorted.begin(), _sorted.end(), byKey);
    _sortedKnown = true;
    _removedSinceSort = 0;
  } else if (!_added.empty()) {
    // A file this store saved comes back in order: its entries were made in that order.
    if (!std::is_sorted(_added.begin(), _added.end(), byKey))
      std::sort(_added.begin(), _added.end(), byKey);
    const size_t before = _sorted.size();
    _sorted.insert(_sorted.end(), _added.begin(), _added.end());
    std::inplace_merge(_sorted.begin(), _sorted.begin() + static_cast<std::ptrdiff_t>(before),
                       _sorted.end(), byKey);
    _added.clear();
  }
  return _sorted;
}

bool ZorSettingStore::Held(const Entry& iEntry) const {
  for (const auto& value : iEntry.values)
    if (value) return true;
  return false;
}

int ZorSettingStore::ReadLayer() const {
  if (_kind == Kind::Preference) return 0;
  return _adminLevel >= 0 && _adminLevel < _nbAdminLevels ? _adminLevel : _nbAdminLevels;
}

int ZorSettingStore::WriteLayer() const {
  if (_kind == Kind::Preference || _adminLevel < 0) return static_cast<int>(_layers.size()) - 1;
  return _adminLevel < _nbAdminLevels ? _adminLevel : -1;
}

const ZorSettingValue& ZorSettingStore::Effective(const Entry& iEntry, int iLayer) const {
  int top = iLayer;
  const int above = std::min(iLayer, _nbAdminLevels);
  for (int l = 0; l < above; ++l) {
    if (iEntry.values[l].Locked()) {
      top = l;
      break;
    }
  }
  for (int l = top; l >= 0; --l)
    if (iEntry.values[l]) return *iEntry.values[l];
  return iEntry.defaultValue;
}

bool ZorSettingStore::LockedAbove(const Entry& iEntry, int iLayer) const {
  const int above = std::min(iLayer, _nbAdminLevels);
  for (int l = 0; l < above; ++l)
    if (iEntry.values[l].Locked()) return true;
  return false;
}

char ZorSettingStore::LockCode(const Entry& iEntry) const {
  if (_adminLevel >= 0) {
    const int level = std::min(_adminLevel, _nbAdminLevels);
    if (LockedAbove(iEntry, level)) return 'R';
    if (level < _nbAdminLevels && iEntry.values[level].Locked()) return 'O';
    return 'V';
  }
  if (LockedAbove(iEntry, _nbAdminLevels)) return 'r';
  for (int l = 0; l < _nbAdminLevels; ++l)
    if (iEntry.values[l]) return 'o';
  return 'v';
}

void ZorSettingStore::SyncLocks(int iLayer) {
  if (iLayer >= _nbAdminLevels) return;
  const Layer& layer = *_layers[iLayer];
  // The locks are few and the keys many: each lock finds its entry.
  for (auto named : _entries) named.second.values[iLayer].SetLocked(layer.lockAll);
  if (layer.lockAll) return;
  for (const std::string& key : layer.locked)
    if (Entry* entry = FindEntry(std::string_view(key))) entry->values[iLayer].SetLocked(true);
}

void ZorSettingStore::MarkChanged(Entry& ioEntry, int iLayer) {
  Layer& layer = *_layers[iLayer];
  layer.dirty = true;
  // The entry's bit spares the set a lookup at every write; layers past the bits use the set.
  const std::uint64_t bit = iLayer < 64 ? std::uint64_t{1} << iLayer : 0;
  if (!(ioEntry.changed & bit)) {
    ioEntry.changed |= bit;
    layer.changedKeys.emplace(ioEntry.Key());
    if (layer.site) RememberSiteBase(layer, std::string(ioEntry.Key()));
  }
  // The user's own value replaces an entry of the file that could not be used.
  if (!layer.rawValues.empty()) layer.rawValues.erase(std::string(ioEntry.Key()));
}

void ZorSettingStore::DropAt(Entry& ioEntry, int iLayer, std::vector<std::string>& ioChanged) {
  Layer& layer = *_layers[iLayer];
  if (!layer.rawValues.empty() && layer.rawValues.count(std::string(ioEntry.Key())))
    MarkChanged(ioEntry, iLayer);
  if (!ioEntry.values[iLayer]) return;
  ZorSettingValue old = std::move(*ioEntry.values[iLayer]);
  ioEntry.values[iLayer].reset();
  MarkChanged(ioEntry, iLayer);
  if (!ioEntry.declared && !Held(ioEntry)) {
    ioChanged.emplace_back(ioEntry.Key());
    Forget(ioEntry);
    return;
  }
  if (Effective(ioEntry, iLayer) != old) ioChanged.emplace_back(ioEntry.Key());
}

bool ZorSettingStore::HasListeners() const {
  static const ZorCallbackManager& manager = ZorCallbackManager::Instance();
  // Counting walks every callback of the process; it is done again only once one came or went.
  if (manager.Generation() == _listenGeneration) return _listening;
  const char* name = ZorSettingRepository::Repository_Modified();
  _listening = false;
  for (ZorBaseUnknown* view : Views())
    if (view && manager.CountCallbacks(view, name) > 0) _listening = true;
  _listenGeneration = manager.Generation();
  return _listening;
}

void ZorSettingStore::Notify(const std::vector<std::string>& iKeys) {
  if (iKeys.empty() || !HasListeners()) return;
  std::string text;
  for (const std::string& key : iKeys) {
    text += key;
    text += '\t';
  }
  Dispatch(std::move(text));
}

void ZorSettingStore::Dispatch(std::string iText) {
  ZorNotification_var notif = ZorAdopt(new ZorSettingNotif(ZorUnicodeString(std::move(iText))));
  const char* name = ZorSettingRepository::Repository_Modified();
  ZorCallbackManager& manager = ZorCallbackManager::Instance();
  // Subscribers may use any view of the name; each hears the change once.
  for (ZorBaseUnknown* view : Views())
    if (view) manager.DispatchCallbacks(view, name, notif, view);
}

std::array<ZorBaseUnknown*, 3> ZorSettingStore::Views() const {
  return {_spSetting.Get(), _spSys.Get(), _spPreference.Get()};
}

// ---------------------------------------------------------------------------------------------
// Typed access

template <class T>
int ZorSettingStore::Read(const char* iKey, T* oValues, int iCount) const {
  if (!iKey || !*iKey || !oValues || iCount < 1 || iCount > ZorSettingMaxCount) return -2;
  const Entry* entry = FindEntry(iKey);
  if (!entry || entry->type != ZorSettingTraits<T>::kType) return -3;
  const ZorSettingValue& values = Effective(*entry, ReadLayer());
  if (values.Type() != ZorSettingTraits<T>::kType) return -3;
  return values.CopyTo(oValues, iCount);
}

int ZorSettingStore::RefuseKey(const char* iKey) const {
  if (zor::settings::HasControlCharacter(iKey))
    ZOR_ERROR("Refused key \"" + zor::settings::Printable(iKey) + "\" of \"" + _name +
              "\": it holds a control character");
  return -2;
}

template <class T>
int ZorSettingStore::Write(const char* iKey, const T* iValues, int iCount) {
  if (!iKey || !*iKey || !iValues || iCount < 1 || iCount > ZorSettingMaxCount) return -2;
  if (!IsStorable(iValues, iCount)) return -2;
  Entry* entry = FindEntry(iKey);
  // A key that is found is valid: only a new one needs looking at.
  if (!entry && !zor::settings::IsValidKey(iKey)) return RefuseKey(iKey);
  // Names are held with a 32-bit length.
  if (!entry && std::strlen(iKey) > UINT32_MAX) return -2;
  if (entry && entry->type != ZorSettingTraits<T>::kType) return -3;
  const int layer = WriteLayer();
  if (layer < 0) return -1;
  bool created = false;
  if (!entry) {
    // Writing a key nobody declared declares it with the written type.
    entry = CreateEntry(iKey, ZorSettingTraits<T>::kType, false);
    created = true;
  }
  if (LockedAbove(*entry, layer)) {
    if (created) Forget(*entry);
    return -1;
  }
  ZorSettingSlot& slot = entry->values[layer];
  if (slot && slot->Equals(iValues, iCount)) return 1;
  // Nothing locks the key above, so the layer sees its own value when it holds one.
  const bool changed = created || slot || !Effective(*entry, layer).Equals(iValues, iCount);
  slot.emplace(iValues, iCount);
  MarkChanged(*entry, layer);
  // The text is built only for someone to hear it: writes are frequent, listeners are few.
  if (changed && HasListeners()) Dispatch(std::string(entry->Key()) + '\t');
  return 1;
}

#define ZOR_SETTING_ACCESS(T)                                        \
  template int ZorSettingStore::Read<T>(const char*, T*, int) const; \
  template int ZorSettingStore::Write<T>(const char*, const T*, int)
ZOR_SETTING_ACCESS(int);
ZOR_SETTING_ACCESS(unsigned int);
ZOR_SETTING_ACCESS(double);
ZOR_SETTING_ACCESS(ZorUnicodeString);
ZOR_SETTING_ACCESS(ZorString);
#undef ZOR_SETTING_ACCESS

// ---------------------------------------------------------------------------------------------
// Keys, locks, resets

HRESULT ZorSettingStore::GetInfo(const char* iKey, ZorSettingInfo* oInfo) const {
  if (!iKey || !oInfo) return E_FAIL;
  const Entry* entry = FindEntry(iKey);
  if (!entry) return E_FAIL;
  oInfo->_pStore = const_cast<ZorSettingStore*>(this);
  oInfo->_key = entry->Key();
  oInfo->_code = LockCode(*entry);
  return S_OK;
}

int ZorSettingStore::Delete(const char* iKey) {
  if (!iKey || !*iKey) return -2;
  Entry* entry = FindEntry(iKey);
  if (!entry) return -3;
  const int layer = WriteLayer();
  if (layer < 0 || LockedAbove(*entry, layer)) return -1;
  std::vector<std::string> changed;
  DropAt(*entry, layer, changed);
  Notify(changed);
  return 1;
}

HRESULT ZorSettingStore::Reset(const std::vector<const char*>& iKeys) {
  const int layer = WriteLayer();
  if (layer < 0) return E_FAIL;
  bool refused = false;
  std::vector<std::string> changed;
  for (const char* key : iKeys) {
    Entry* entry = key ? FindEntry(key) : nullptr;
    if (!entry) continue;
    if (LockedAbove(*entry, layer)) {
      refused = true;
      continue;
    }
    DropAt(*entry, layer, changed);
  }
  Notify(changed);
  return refused ? E_FAIL : S_OK;
}

bool ZorSettingStore::DiffersFromAdminValue(const char* iKey) const {
  const int layer = WriteLayer();
  const Entry* entry = layer >= 0 ? FindEntry(iKey) : nullptr;
  if (!entry || !entry->values[layer] || LockedAbove(*entry, layer)) return false;
  // Not locked above: what shows without this layer's value is the nearest layer above, else
  // the default.
  for (int l = layer - 1; l >= 0; --l)
    if (entry->values[l]) return *entry->values[l] != *entry->values[layer];
  return entry->defaultValue != *entry->values[layer];
}

int ZorSettingStore::ReadResetValue(const char* iKey, double* oValues, int iCount) const {
  if (!iKey || !*iKey || !oValues || iCount < 1 || iCount > ZorSettingMaxCount) return -2;
  const Entry* entry = FindEntry(iKey);
  if (!entry || entry->type != ZorSettingType::Double) return -3;
  const int layer = WriteLayer();
  // A layer that cannot be written resets nothing: what it shows stays.
  const ZorSettingValue& values = layer < 0    ? Effective(*entry, ReadLayer())
                                  : layer == 0 ? entry->defaultValue
                                               : Effective(*entry, layer - 1);
  if (values.Type() != ZorSettingType::Double) return -3;
  return values.CopyTo(oValues, iCount);
}

HRESULT ZorSettingStore::SetLock(const std::string& iKey, bool iLock, char& ioCode) {
  // Locks belong to administrator levels; a user, and a preference, has none to set.
  if (_kind == Kind::Preference || _adminLevel < 0 || _adminLevel >= _nbAdminLevels) return E_FAIL;
  const int level = _adminLevel;
  Entry* entry = FindEntry(iKey);
  if (!entry || LockedAbove(*entry, level)) return E_FAIL;
  if (entry->values[level].Locked() != iLock) {
    entry->values[level].SetLocked(iLock);
    Layer& layer = *_layers[level];
    if (iLock)
      layer.locked.insert(iKey);
    else
      layer.locked.erase(iKey);
    layer.lockChanges[iKey] = iLock;
    if (layer.site) RememberSiteBase(layer, iKey);
    layer.dirty = true;
    Notify({iKey});
  }
  // Notify may have reloaded the store; the entry is looked up again.
  entry = FindEntry(iKey);
  ioCode = entry ? LockCode(*entry) : (iLock ? 'O' : 'V');
  return S_OK;
}

std::vector<std::string> ZorSettingStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_entries.size());
  for (const auto& named : _entries) keys.emplace_back(named.first);
  std::sort(keys.begin(), keys.end());
  return keys;
}

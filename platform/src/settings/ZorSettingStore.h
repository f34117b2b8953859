#pragma once

// The one store behind every view of a repository name. Stores are created on first use and live
// for the process, so the views they own can be handed out as plain pointers.
//
// A store holds one layer per administrator level (level 0 first) and then the user's layer;
// a preference store holds the user's layer only. Each key has its type, its declared default
// (an empty array for a key that was only ever written) and at most one value per layer.
//
// The value seen at layer C comes from the nearest layer at or above C that holds one, else the
// default; but while a key is locked at a level above C, C sees what that level sees. The user's
// own value stays stored under a lock and shows again once the lock goes.
//
// The store is kept in one file per reason to change: the registry of stores
// (ZorSettingRegistry.cpp), loading files (ZorSettingLoading.cpp), layers, locks and typed access
// (ZorSettingStore.cpp), and merging saves (ZorSettingSaving.cpp).

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorSettingFileWriter.h"
#include "ZorSettingInfo.h"
#include "ZorSettingLevelText.h"
#include "ZorSettingPool.h"
#include "ZorSettingTable.h"
#include "ZorSettingValue.h"
#include "ZorSiteLevel.h"
#include "ZorTypes.h"

class ZorSysSettingRepository;
namespace zor::settings {
struct DocumentSize;
struct StreamedLayer;
struct StreamedValue;
}  // namespace zor::settings
class ZorSettingRepository;
class ZorSysPreferenceRepository;

class ZorSettingStore {
 public:
  enum class Kind { Setting = 0, Preference = 1 };

  // The store of that name, created and loaded on first use. Null, with a report, for a name that
  // is not plain (empty, a path separator, "..", a control character) and for a repository that
  // is neither declared nor saved.
  static ZorSettingStore* Find(Kind iKind, const char* iName);
  // Reloads every store in place, from the environment and the files as they are now.
  static void ReloadAll();
  // The store of that name when it is loaded already; null otherwise, without a report.
  static ZorSettingStore* Loaded(Kind iKind, const std::string& iName);
  // See ZorSettingEnvironment::PollSiteLevels.
  static bool PollSites(int iTimeoutMs);
  // The names of the stores of that kind whose edited layer holds changes not saved yet.
  static std::vector<std::string> UnsavedNames(Kind iKind);

  // -1 for user mode, else the administrator level being edited.
  static void SetAdminLevel(int iLevel);
  static int AdminLevel() { return _adminLevel; }

  const std::string& Name() const { return _name; }
  Kind GetKind() const { return _kind; }

  ZorSysSettingRepository* SysView() const { return _spSys.Get(); }
  ZorSettingRepository* SettingView() const { return _spSetting.Get(); }
  ZorSysPreferenceRepository* PreferenceView() const { return _spPreference.Get(); }

  // Typed access with the return codes of ZorSettingView.h. T is int, unsigned int, double,
  // ZorUnicodeString or ZorString.
  template <class T>
  int Read(const char* iKey, T* oValues, int iCount) const;
  template <class T>
  int Write(const char* iKey, const T* iValues, int iCount);

  HRESULT GetInfo(const char* iKey, ZorSettingInfo* oInfo) const;
  int Delete(const char* iKey);
  HRESULT Reset(const std::vector<const char*>& iKeys);
  bool DiffersFromAdminValue(const char* iKey) const;
  // What a reset at the current layer would show: the administrator's value or the default.
  int ReadResetValue(const char* iKey, double* oValues, int iCount) const;
  HRESULT Save();
  // Locks or unlocks the key at the administrator's own level; ioCode gets the new lock code.
  HRESULT SetLock(const std::string& iKey, bool iLock, char& ioCode);
  // Every known key, sorted.
  std::vector<std::string> Keys() const;
  int AdminLevelCount() const { return _nbAdminLevels; }

  // Exports and imports of one layer (ZorSettingExchange.cpp). False, with the reason, for a
  // layer whose content is not known (a damaged file, an unreachable database).
  bool LayerContent(int iLayer, ZorLevelRepository& oContent, std::string& oProblem) const;
  // Whether iLayer can be made to hold iContent: types agree, values convert, nothing that
  // would change is locked above.
  bool CheckContent(int iLayer, const ZorLevelRepository& iContent, std::string& oProblem) const;
  // Makes iLayer hold iContent, as changes of this process that the next save writes.
  void TakeContent(int iLayer, const ZorLevelRepository& iContent);
  // A database layer's unsaved changes, and what is left to do once they are written.
  void CollectSiteChanges(int iLayer, std::vector<ZorSiteChange>& oChanges) const;
  void FinishSiteSave(int iLayer, const std::vector<ZorSiteLevel::Conflict>& iConflicts);
  ZorSiteLevel* SiteOf(int iLayer) const;

  ZorSettingStore(Kind iKind, std::string iName);
  ~ZorSettingStore();
  ZorSettingStore(const ZorSettingStore&) = delete;
  ZorSettingStore& operator=(const ZorSettingStore&) = delete;

 private:
  // An entry and its name are one block, the name right after the entry, ending with a NUL
  // (which no key holds).
  struct Entry {
    // From ipPool when given, else from the heap.
    static Entry* Create(std::string_view iKey, ZorSettingType iType, bool iDeclared,
                         size_t iLayers, zor::settings::Pool* ipPool);
    static void Destroy(Entry* ipEntry) noexcept;
    const char* Name() const { return reinterpret_cast<const char*>(this + 1); }
    std::string_view Key() const { return std::string_view(Name(), nameSize); }

    Entry(std::string_view iKey, ZorSettingType iType, bool iDeclared, size_t iLayers)
        : defaultValue(iType),
          values(iLayers),
          type(iType),
          declared(iDeclared),
          nameSize(static_cast<std::uint32_t>(iKey.size())) {}
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    ZorSettingValue defaultValue;
    ZorSettingSlots values;  // one per layer, with its lock at administrator levels
    // Layers (bit per layer) whose value of this key changed since their last load or save.
    std::uint64_t changed = 0;
    ZorSettingType type;
    bool declared = false;
    bool pooled = false;  // its memory is the store's pool's
    std::uint32_t nameSize;
  };
  struct Layer;

  // Loading
  void Load();
  void LoadDeclarations();
  void LoadLayer(int iLayer);
  // Takes a settings document as iLayer's content; reports unusable entries when iReport.
  void TakeDocument(int iLayer, const nlohmann::json& iDoc, bool iReport);
  void TakeFileValue(int iLayer, const std::string& iKey, const nlohmann::json& iJson,
                     bool iReport);
  void TakeLock(int iLayer, const nlohmann::json& iLock, bool iReport);
  // The usual file, read as a stream: values taken straight into the entries.
  class StreamTaker;
  // Takes the bytes of a usual settings file as iLayer's content, as they are read; false when
  // they are no usual file, with nothing taken.
  bool TakeUsualBytes(int iLayer, const std::string& iBytes);
  // False, with nothing changed, when the value is not taken as it stands. ipEntry is the key's
  // entry, or null when it has none.
  bool TakeStreamedValue(int iLayer, const zor::settings::StreamedValue& iValue, Entry* ipEntry,
                         std::size_t iHash);
  // Replaces iLayer's content by iDoc, as when the layer's file changed under the store.
  void RetakeLayer(int iLayer, const nlohmann::json& iDoc);
  bool SetAside(Layer& ioLayer, const std::string& iProblem);
  // A key declared with one value: a file's empty list for it is no value.
  static bool TakesOneValue(const Entry& iEntry);
  bool Exists() const { return _declared || _hadFile; }
  static std::string DeclarationName(Kind iKind, const std::string& iName);

  Entry* FindEntry(std::string_view iKey) const;
  // The same for a caller's name, which is most often one of a few literals passed again and
  // again: entries found recently are kept by the name's address and only compared.
  Entry* FindEntry(const char* iKey) const;
  void ForgetFound() const { _found.fill({}); }
  // -2, reported when the key holds a control character.
  int RefuseKey(const char* iKey) const;
  Entry* CreateEntry(std::string_view iKey, ZorSettingType iType, bool iDeclared);
  // The same with the key's NameHash, already known.
  Entry* CreateEntry(std::string_view iKey, ZorSettingType iType, bool iDeclared,
                     std::size_t iHash);
  void Forget(Entry& ioEntry);
  // Every entry, sorted by key as files are written. The order is kept from one save to the
  // next: keys added since are sorted alone and merged in, and keys removed taken out, so that
  // a save of a large repository does not sort it again.
  const std::vector<Entry*>& SortedEntries() const;
  void DropFromOrder(const Entry& iEntry);
  void ForgetOrder() const;
  bool Held(const Entry& iEntry) const;

  // The layer whose view reads see, and the layer writes change (-1 when none may be changed).
  int ReadLayer() const;
  int WriteLayer() const;
  const ZorSettingValue& Effective(const Entry& iEntry, int iLayer) const;
  bool LockedAbove(const Entry& iEntry, int iLayer) const;
  char LockCode(const Entry& iEntry) const;

  // Drops iLayer's value of the key; appends the key to ioChanged when what iLayer sees changed.
  // May forget the entry.
  void DropAt(Entry& ioEntry, int iLayer, std::vector<std::string>& ioChanged);
  void MarkChanged(Entry& ioEntry, int iLayer);
  void SyncLocks(int iLayer);

  // Database levels (ZorSettingSite.cpp)
  void TakeSite(int iLayer);
  nlohmann::json SiteDocument(int iLayer) const;
  HRESULT SaveToSite(int iLayer);
  // Takes the rows of the keys that changed at a database level, telling listeners.
  void ApplySiteRows(int iLayer, const std::vector<std::string>& iKeys);
  void RememberSiteBase(Layer& ioLayer, const std::string& iKey);

  // An administrator level's changes of one save, appended to the level's history file
  // (ZorSettingHistory.cpp): iOld and iNew are the file's bytes before and after.
  void RecordHistory(int iLayer, const std::string& iOld, const std::string& iNew) const;

  // Saving
  nlohmann::json LayerDocument(int iLayer) const;
  // The file's bytes for iLayer as it is held, written straight from the entries: the same
  // bytes as formatting LayerDocument(iLayer).
  // oSize: what the bytes take of a load's bounds.
  std::string LayerBytes(int iLayer, zor::settings::DocumentSize& oSize) const;
  nlohmann::json EntryJson(const Entry& iEntry, int iLayer) const;
  // iBase, the file as it is now, with this process's changes of iLayer applied.
  nlohmann::json Merge(int iLayer, nlohmann::json iBase) const;
  void ForgetChanges(int iLayer);
  // RetakeLayer, telling listeners of the values that changed by it.
  void RetakeWithNotice(int iLayer, const nlohmann::json& iDoc);
  // Tells the listeners of every view, in one notification, that the keys changed.
  void Notify(const std::vector<std::string>& iKeys);
  bool HasListeners() const;
  void Dispatch(std::string iText);
  std::array<ZorBaseUnknown*, 3> Views() const;

  static inline int _adminLevel = -1;

  Kind _kind;
  std::string _name;
  bool _declared = false;
  bool _hadFile = false;
  int _nbAdminLevels = 0;
  // The own file's directory as last looked through for leftovers, kept from load to load.
  ZorSettingFileWriter::DirectoryStamp _leftoversLook;
  std::vector<std::unique_ptr<Layer>> _layers;
  // Before the entries, which it outlives.
  zor::settings::Pool _pool;
  bool _loading = false;  // entries made now come from the pool
  zor::settings::Table<Entry> _entries;
  mutable std::vector<Entry*> _sorted;  // all entries, by key, while _sortedKnown
  mutable std::vector<Entry*> _added;   // made since, in no order
  mutable bool _sortedKnown = false;
  mutable int _removedSinceSort = 0;

  ZorVar<ZorSysSettingRepository> _spSys;
  ZorVar<ZorSettingRepository> _spSetting;
  ZorVar<ZorSysPreferenceRepository> _spPreference;

  struct Found {
    const char* name = nullptr;
    Entry* entry = nullptr;
  };
  mutable std::array<Found, 16> _found{};

  // HasListeners as last counted, while the callback manager's generation stays the same.
  mutable unsigned long long _listenGeneration = ~0ULL;
  mutable bool _listening = false;
};

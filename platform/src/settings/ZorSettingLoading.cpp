// Loading a store: its declarations, then one file per layer. A file that cannot be used is
// reported; it is kept aside only when it is the user's own or the layer this process
// administers, and an administrator's file that cannot be used locks every key below it.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <set>
#include <type_traits>
#include <vector>

#include "ZorCheck.h"
#include "ZorResources.h"
#include "ZorSettingDocument.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingFileWriter.h"
#include "ZorSettingJson.h"
#include "ZorSettingKeys.h"
#include "ZorSettingLayer.h"
#include "ZorSettingView.h"

using nlohmann::json;
using namespace zor::settings;

namespace zor::settings {

// The user's directory is added even when it is empty, so the list has at least one element and
// its last index is the user's layer. Two reference directories give a Setting store three layers,
// with the user at index 2; a Preference store has the user's layer alone.
std::vector<std::string> LayerDirectories(ZorSettingStore::Kind iKind) {
  std::vector<std::string> dirs;
  if (iKind == ZorSettingStore::Kind::Setting) dirs = ZorSettingEnvironment::ReferenceDirectories();
  std::string user = ZorSettingEnvironment::UserDirectory();
  if (iKind == ZorSettingStore::Kind::Preference && !user.empty()) user += "/preferences";
  dirs.push_back(user);
  return dirs;
}

bool FileExists(const std::string& iPath) {
  struct stat st;
  return stat(iPath.c_str(), &st) == 0;
}

std::string WrittenPath(const std::string& iPath) {
  // lstat looks at the link itself, where stat would follow it. A path that does not exist yet
  // comes back unchanged, so a first save can create it.
  struct stat st {};
  if (lstat(iPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return iPath;
  char* target = realpath(iPath.c_str(), nullptr);
  if (!target) return std::string();
  std::string resolved = target;
  std::free(target);
  return resolved;
}

bool IsSettingsObject(const json& iDoc) {
  if (!iDoc.is_object()) return false;
  auto values = iDoc.find(kValuesMember);
  auto locked = iDoc.find(kLockedMember);
  return (values == iDoc.end() || values->is_object()) &&
         (locked == iDoc.end() || locked->is_array());
}

}  // namespace zor::settings

namespace {

// A damaged file is moved beside itself under a name that no later save will take.
std::string AsideName(const std::string& iPath) {
  // The stamp counts whole seconds, so a second damaged file within the same second gets "-2", the
  // next "-3", and no earlier copy is overwritten.
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::string base = iPath + ".corrupt-" + stamp;
  std::string name = base;
  for (int i = 2; FileExists(name); ++i) name = base + "-" + std::to_string(i);
  return name;
}

}  // namespace

// Takes a usual file's values straight into the entries as they are read. A value that needs a
// report waits for the end of the file, so that a file that turns out to be no usual one, and
// is then read as a document, is reported once; the locks wait as well.
class ZorSettingStore::StreamTaker final : public StreamedSink {
 public:
  StreamTaker(ZorSettingStore& ioStore, int iLayer) : _store(ioStore), _layer(iLayer) {}

  void Expect(size_t iValues) override {
    _store._entries.reserve(_store._entries.size() + iValues);
    if (_store._sortedKnown) _store._added.reserve(_store._added.size() + iValues);
  }
  // Each value is taken once the next one is read: its key's slot, asked for when it was read,
  // has come from memory by then, which counts in a large file.
  bool TakeValue(StreamedValue& ioValue) override {
    const std::size_t hash = NameHash(ioValue.key);
    _store._entries.prefetch(hash);
    const bool taken = !_pending || Take(_next, _nextHash);
    std::swap(_next, ioValue);
    _nextHash = hash;
    _pending = true;
    return taken;
  }
  void TakeLock(std::string iLock) override { _locks.push_back(std::move(iLock)); }
  void Restart() override {
    _pending = false;
    _waiting.clear();
    _waitingKeys.clear();
    _locks.clear();
    if (!_taken) return;
    _taken = false;
    std::vector<Entry*> gone;
    for (auto named : _store._entries) {
      Entry& entry = named.second;
      entry.values[_layer].reset();
      if (!entry.declared && !_store.Held(entry)) gone.push_back(&entry);
    }
    for (Entry* entry : gone) _store.Forget(*entry);
  }

  // False, after a restart, when the file holds a key twice after all.
  bool Finish() {
    if (_pending && !Take(_next, _nextHash)) {
      Restart();
      return false;
    }
    _pending = false;
    for (StreamedValue& value : _waiting)
      _store.TakeFileValue(_layer, value.key, value.ToJson(), true);
    Layer& layer = *_store._layers[_layer];
    for (std::string& lock : _locks) {
      if (!lock.empty() && !HasControlCharacter(lock))
        layer.locked.insert(std::move(lock));
      else
        _store.TakeLock(_layer, json(std::move(lock)), true);
    }
    return true;
  }

 private:
  bool Take(StreamedValue& ioValue, std::size_t iHash) {
    // A key given twice is the document parser's to settle.
    if (!_waitingKeys.empty() && _waitingKeys.count(ioValue.key)) return false;
    Entry* entry = _store._entries.find(ioValue.key, iHash);
    if (entry && entry->values[_layer]) return false;
    _taken = true;
    if (_store.TakeStreamedValue(_layer, ioValue, entry, iHash)) return true;
    _waitingKeys.insert(ioValue.key);
    _waiting.push_back(std::move(ioValue));
    return true;
  }

  ZorSettingStore& _store;
  const int _layer;
  bool _taken = false;
  bool _pending = false;  // _next waits to be taken
  StreamedValue _next;
  std::size_t _nextHash = 0;
  std::vector<StreamedValue> _waiting;
  std::set<std::string, std::less<>> _waitingKeys;
  std::vector<std::string> _locks;
};

void ZorSettingStore::Load() {
  ForgetFound();
  ForgetOrder();
  // The entries to come are kept in the order they are made, mostly the order of the files.
  _sortedKnown = true;
  _entries.clear();
  _pool.Clear();
  _layers.clear();
  _declared = false;
  _hadFile = false;
  std::vector<std::string> dirs = LayerDirectories(_kind);
  _nbAdminLevels = static_cast<int>(dirs.size()) - 1;
  for (const std::string& dir : dirs) {
    auto layer = std::make_unique<Layer>();
    layer->directory = dir;
    if (ZorSettingEnvironment::IsDatabaseLevel(dir)) {
      layer->site = &ZorSiteLevel::For(dir);
      // Reports name the repository within the level; no file is ever written there.
      layer->path = layer->site->Name() + "/" + _name;
    } else if (!dir.empty()) {
      // Without any settings directory the user's values live until the process ends.
      layer->path = dir + "/" + _name + ".json";
    }
    _layers.push_back(std::move(layer));
  }
  if (std::any_of(_layers.begin(), _layers.end(), [](const auto& iLayer) { return iLayer->site; }))
    ZorSiteLevel::EnsureNamedLoaded();
  // What the files hold lives until the next load: its entries come from the pool.
  _loading = true;
  LoadDeclarations();
  for (int i = 0; i < static_cast<int>(_layers.size()); ++i) LoadLayer(i);
  _loading = false;
  // Locks are read per layer after the values, so entries made by a later layer see them only
  // now.
  for (int l = 0; l < _nbAdminLevels; ++l) SyncLocks(l);

  const int own = WriteLayer();
  if (own >= 0 && !_layers[own]->site && !_layers[own]->path.empty()) {
    const std::string written = WrittenPath(_layers[own]->path);
    if (!written.empty()) ZorSettingFileWriter::RemoveLeftovers(written, _leftoversLook);
  }
}

// Turns each usable declaration into an entry with a type and a default. A bad key is reported and
// skipped while the others still count; a file that is unusable as a whole declares nothing, yet
// _declared stays true because a declaration was found.
void ZorSettingStore::LoadDeclarations() {
  std::string path = ZorResources::Find(DeclarationName(_kind, _name));
  if (path.empty()) return;
  _declared = true;
  Document file = ReadDocument(path);
  if (file.state == FileState::Missing || file.state == FileState::Unreadable) {
    ZOR_ERROR("Settings declaration \"" + path + "\" cannot be read (" +
              (file.problem.empty() ? std::strerror(ENOENT) : file.problem) +
              "); its keys are not declared");
    return;
  }
  if (file.state == FileState::Damaged) {
    ZOR_ERROR("Settings declaration \"" + path + "\" is damaged (" + file.problem +
              "); its keys are not declared");
    return;
  }
  const json& doc = file.doc;
  if (!doc.is_object() || !doc.contains("keys") || !doc["keys"].is_object()) {
    ZOR_ERROR("Settings declaration \"" + path +
              "\" holds no \"keys\" object; its keys are not declared");
    return;
  }
  for (const auto& item : doc["keys"].items()) {
    const std::string& key = item.key();
    const json& declaration = item.value();
    std::string problem;
    ZorSettingType type = ZorSettingType::Int;
    ZorSettingValue value;
    // The order of the tests matters: the type is read as a string only once it is known to be
    // one, and the default is converted only once the type is known. The last test fills in the
    // problem itself, giving for example "has a default that does not hold int values".
    if (key.empty()) {
      problem = "is not a key name";
    } else if (HasControlCharacter(key)) {
      problem = "holds a control character";
    } else if (!declaration.is_object() || !declaration.contains("type") ||
               !declaration["type"].is_string() || !declaration.contains("default")) {
      problem = "needs a \"type\" and a \"default\"";
    } else if (!ZorSettingTypeFromName(declaration["type"].get<std::string>(), type)) {
      problem = "has the unknown type \"" + declaration["type"].get<std::string>() + "\"";
    } else if (ZorSettingValueFromJson(declaration["default"], type, value, problem)) {
      CreateEntry(key, type, true)->defaultValue = std::move(value);
      continue;
    } else {
      problem = "has a default that " + problem;
    }
    ZOR_ERROR("Settings declaration \"" + path + "\": \"" + Printable(key) + "\" " + problem +
              "; the key is not declared");
  }
}

bool ZorSettingStore::TakeUsualBytes(int iLayer, const std::string& iBytes) {
  StreamTaker taker(*this, iLayer);
  return StreamSettings(iBytes, taker) && taker.Finish();
}

void ZorSettingStore::LoadLayer(int iLayer) {
  Layer& layer = *_layers[iLayer];
  if (layer.site) return TakeSite(iLayer);
  if (layer.path.empty()) return;
  Document file = ReadBytes(layer.path);
  if (file.state == FileState::Missing) return;
  _hadFile = true;
  if (file.state == FileState::Ok) {
    // The usual file is taken as it is read; any other is parsed whole, which also says what
    // is wrong with it.
    if (TakeUsualBytes(iLayer, file.bytes)) {
      layer.known = FileFingerprint::Of(file.bytes);
      return;
    }
    if (!ParseDocument(file.bytes, file.doc, file.problem)) file.state = FileState::Damaged;
  }
  if (file.state == FileState::Ok && !IsSettingsObject(file.doc)) {
    file.state = FileState::Damaged;
    file.problem = "not a settings object";
  }
  if (file.state == FileState::Ok) {
    TakeDocument(iLayer, file.doc, true);
    layer.known = FileFingerprint::Of(file.bytes);
    return;
  }
  // Only the user's own file, or the level this administrator works at, may be moved; any other
  // administrator's file is left as it is and, since its locks are unknown, locks everything.
  const bool own = iLayer == _nbAdminLevels || iLayer == WriteLayer();
  const bool damaged = file.state == FileState::Damaged;
  if (!own) {
    layer.lockAll = true;
    ZOR_ERROR("Settings file \"" + layer.path + "\" " +
              (damaged ? "is damaged (" : "cannot be read (") + file.problem +
              "); every key of \"" + _name + "\" is locked below it");
  } else if (damaged) {
    SetAside(layer, file.problem);
  } else {
    ZOR_ERROR("Settings file \"" + layer.path + "\" cannot be read (" + file.problem +
              "); it is not used and not overwritten");
  }
}

// Sorts a document's members into the layer: values, locks, and everything else into extras so
// that a save can write it back. The "values" member must be an object and "locked" an array when
// present. With iReport false the same entries are kept or dropped, but without messages.
void ZorSettingStore::TakeDocument(int iLayer, const json& iDoc, bool iReport) {
  Layer& layer = *_layers[iLayer];
  for (const auto& item : iDoc.items())
    if (item.key() != kValuesMember && item.key() != kLockedMember)
      layer.extras[item.key()] = item.value();
  if (auto values = iDoc.find(kValuesMember); values != iDoc.end())
    for (const auto& item : values->items())
      TakeFileValue(iLayer, item.key(), item.value(), iReport);
  auto locks = iDoc.find(kLockedMember);
  if (locks == iDoc.end()) return;
  for (const json& lock : *locks) TakeLock(iLayer, lock, iReport);
}

void ZorSettingStore::TakeLock(int iLayer, const json& iLock, bool iReport) {
  Layer& layer = *_layers[iLayer];
  // An empty string is not a name either, so "" goes to rawLocked just as a number or an object
  // does.
  const bool isName = iLock.is_string() && !iLock.get_ref<const std::string&>().empty();
  if (isName && HasControlCharacter(iLock.get_ref<const std::string&>())) {
    // No such key can exist, so dropping its lock opens nothing.
    if (iReport)
      ZOR_ERROR("Settings file \"" + layer.path + "\": the lock entry \"" +
                Printable(iLock.get_ref<const std::string&>()) +
                "\" holds a control character; it is dropped");
  } else if (isName) {
    layer.locked.insert(iLock.get<std::string>());
  } else {
    layer.rawLocked.push_back(iLock);
    if (iReport)
      ZOR_ERROR("Settings file \"" + layer.path + "\": the lock entry " + iLock.dump() +
                " is not a key name; it is kept as it is and not used");
  }
}

namespace {

// Declared without a general body, so an element type needs its own specialization; text types do
// not pass through here.
template <class T>
bool StreamedElement(const StreamedScalar& iScalar, T& oValue);

// The range is checked before the cast, which could otherwise change the value: 2147483648 arrives
// as unsigned and is refused, while -5 arrives as a signed integer and is taken. A number written
// with a fraction, even 3.0, is refused here and left to the fallback.
template <>
bool StreamedElement(const StreamedScalar& iScalar, int& oValue) {
  if (iScalar.kind == StreamedScalar::Kind::Unsigned) {
    if (iScalar.unsignedInteger > static_cast<std::uint64_t>(INT_MAX)) return false;
    oValue = static_cast<int>(iScalar.unsignedInteger);
    return true;
  }
  if (iScalar.kind != StreamedScalar::Kind::Integer) return false;
  if (iScalar.integer < INT_MIN || iScalar.integer > INT_MAX) return false;
  oValue = static_cast<int>(iScalar.integer);
  return true;
}

template <>
bool StreamedElement(const StreamedScalar& iScalar, unsigned int& oValue) {
  // The parser gives every integer that is not negative as unsigned.
  if (iScalar.kind != StreamedScalar::Kind::Unsigned || iScalar.unsignedInteger > UINT_MAX)
    return false;
  oValue = static_cast<unsigned int>(iScalar.unsignedInteger);
  return true;
}

// Whole numbers are accepted for a double, so 3 becomes 3.0; beyond 2^53 the nearest double is
// taken. A number that is not finite is refused.
template <>
bool StreamedElement(const StreamedScalar& iScalar, double& oValue) {
  switch (iScalar.kind) {
    case StreamedScalar::Kind::Integer:
      oValue = static_cast<double>(iScalar.integer);
      return true;
    case StreamedScalar::Kind::Unsigned:
      oValue = static_cast<double>(iScalar.unsignedInteger);
      return true;
    case StreamedScalar::Kind::Float:
      oValue = iScalar.number;
      return std::isfinite(oValue);
    default:
      return false;
  }
}

template <class T>
bool StreamedArray(const StreamedValue& iValue, ZorSettingValue& oValue,
                   zor::settings::Pool* ipPool) {
  if (iValue.scalars.size() > static_cast<size_t>(ZorSettingMaxCount)) return false;
  const int count = static_cast<int>(iValue.scalars.size());
  if constexpr (std::is_arithmetic_v<T>) {
    T* values = oValue.ResizeNumbers<T>(count);
    for (int i = 0; i < count; ++i)
      if (!StreamedElement(iValue.scalars[i], values[i])) return false;
  } else {
    for (const StreamedScalar& scalar : iValue.scalars)
      if (scalar.kind != StreamedScalar::Kind::Text) return false;
    oValue.AssignTexts(
        ZorSettingTraits<T>::kType, count,
        [&iValue](int i) { return std::string_view(iValue.scalars[i].text); }, ipPool);
  }
  return true;
}

// Texts come from ipPool when given: a load frees them all at once with its entries.
bool StreamedSettingValue(const StreamedValue& iValue, ZorSettingType iType,
                          ZorSettingValue& oValue, zor::settings::Pool* ipPool) {
  switch (iType) {
    case ZorSettingType::Int:
      return StreamedArray<int>(iValue, oValue, ipPool);
    case ZorSettingType::Unsigned:
      return StreamedArray<unsigned int>(iValue, oValue, ipPool);
    case ZorSettingType::Double:
      return StreamedArray<double>(iValue, oValue, ipPool);
    case ZorSettingType::Text:
      return StreamedArray<ZorUnicodeString>(iValue, oValue, ipPool);
    case ZorSettingType::Identifier:
      return StreamedArray<ZorString>(iValue, oValue, ipPool);
  }
  return false;
}

}  // namespace

bool ZorSettingStore::TakeStreamedValue(int iLayer, const StreamedValue& iValue, Entry* ipEntry,
                                        std::size_t iHash) {
  // Only what is taken as it stands is done here; whatever needs a report goes the way of a
  // document's entries, with the same words.
  if (iValue.key.empty() || HasControlCharacter(iValue.key)) return false;
  ZorSettingType fileType = ZorSettingType::Int;
  if (iValue.knownType >= 0)
    fileType = static_cast<ZorSettingType>(iValue.knownType);
  else if (iValue.typed && !ZorSettingTypeFromName(iValue.typeName, fileType))
    return false;
  Entry* entry = ipEntry;
  ZorSettingType type;
  if (entry) {
    type = entry->type;
    if (iValue.typed && fileType != type) return false;
  } else if (iValue.typed) {
    type = fileType;
  } else {
    return false;
  }
  if (entry && TakesOneValue(*entry) && iValue.scalars.empty()) return false;
  ZorSettingValue value;
  if (!StreamedSettingValue(iValue, type, value, _loading ? &_pool : nullptr)) return false;
  if (!entry) entry = CreateEntry(iValue.key, type, false, iHash);
  entry->values[iLayer] = std::move(value);
  return true;
}

bool ZorSettingStore::TakesOneValue(const Entry& iEntry) {
  // Readers of such a key read one value: an empty list would give them nothing, silently.
  // Lists, declared empty, may well be empty.
  return iEntry.declared && iEntry.defaultValue.Size() == 1;
}

void ZorSettingStore::TakeFileValue(int iLayer, const std::string& iKey, const json& iJson,
                                    bool iReport) {
  Layer& layer = *_layers[iLayer];
  if (HasControlCharacter(iKey)) {
    if (iReport)
      ZOR_ERROR("Settings file \"" + layer.path + "\": the key \"" + Printable(iKey) +
                "\" holds a control character; the entry is dropped");
    return;
  }
  auto keep = [&](const std::string& iProblem) {
    layer.rawValues[iKey] = iJson;
    if (iReport)
      ZOR_ERROR("Settings file \"" + layer.path + "\": \"" + iKey + "\" " + iProblem +
                "; the entry is kept as it is and not used");
  };
  if (iKey.empty()) return keep("is not a key name");

  // A key that is not declared carries its type with it: {"type": ..., "value": [...]}.
  const json* valueJson = &iJson;
  std::optional<ZorSettingType> fileType;
  if (iJson.is_object()) {
    ZorSettingType type;
    if (!iJson.contains("type") || !iJson["type"].is_string() || !iJson.contains("value"))
      return keep("is neither a value nor a typed value");
    if (!ZorSettingTypeFromName(iJson["type"].get<std::string>(), type))
      return keep("has the unknown type \"" + iJson["type"].get<std::string>() + "\"");
    fileType = type;
    valueJson = &iJson["value"];
  }
  Entry* entry = FindEntry(iKey);
  ZorSettingType type;
  if (entry) {
    type = entry->type;
    if (fileType && *fileType != type)
      return keep(std::string("does not hold ") + ZorSettingTypeName(type) + " values");
  } else if (fileType) {
    type = *fileType;
  } else {
    return keep("is not declared and has no type");
  }
  ZorSettingValue value;
  std::string problem;
  if (!ZorSettingValueFromJson(*valueJson, type, value, problem)) return keep(problem);
  if (entry && TakesOneValue(*entry) && value.Size() == 0)
    return keep("holds no value where it takes one");
  if (!entry) entry = CreateEntry(iKey, type, false);
  entry->values[iLayer] = std::move(value);
}

// Replaces what one layer holds with iDoc, leaving the values of other layers alone. The old
// values are cleared first, so a key that iDoc no longer mentions loses its value here. The record
// of this process's own changes is not reset by this function.
void ZorSettingStore::RetakeLayer(int iLayer, const json& iDoc) {
  std::vector<Entry*> gone;
  for (auto named : _entries) {
    Entry& entry = named.second;
    entry.values[iLayer].reset();
    // A declared entry stays even without a value, as it still has its default. Others are
    // collected now and forgotten after the loop, so the map is not changed while it is walked.
    if (!entry.declared && !Held(entry)) gone.push_back(&entry);
  }
  for (Entry* entry : gone) Forget(*entry);
  Layer& layer = *_layers[iLayer];
  layer.extras = json::object();
  layer.rawValues.clear();
  layer.locked.clear();
  layer.rawLocked = json::array();
  // The document has been read, so its own list of locks applies again instead of the blanket one.
  layer.lockAll = false;
  // Entries this version cannot use were reported when the file was loaded.
  TakeDocument(iLayer, iDoc, false);
  // Comes last because TakeDocument has just replaced the layer's locks and may have created
  // entries that need them.
  SyncLocks(iLayer);
}

// The rename stays within the directory and keeps the damaged content as it was. On true the path
// is free for a new file; on false the damaged file still occupies it.
bool ZorSettingStore::SetAside(Layer& ioLayer, const std::string& iProblem) {
  std::string aside = AsideName(ioLayer.path);
  if (std::rename(ioLayer.path.c_str(), aside.c_str()) == 0) {
    ZOR_ERROR("Settings file \"" + ioLayer.path + "\" is damaged (" + iProblem +
              "); it was kept as \"" + aside + "\" and \"" + _name + "\" is read without it");
    return true;
  }
  ZOR_ERROR("Settings file \"" + ioLayer.path + "\" is damaged (" + iProblem +
            ") and could not be kept aside (" + std::strerror(errno) +
            "); it is not used and not overwritten");
  return false;
}

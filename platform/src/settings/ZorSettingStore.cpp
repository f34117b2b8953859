#include "ZorSettingStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>

#include "ZorCallbackManager.h"
#include "ZorCheck.h"
#include "ZorResources.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingFileWriter.h"
#include "ZorSettingJson.h"
#include "ZorSettingNotif.h"
#include "ZorSettingRepository.h"
#include "ZorSysPreferenceRepository.h"
#include "ZorSysSettingRepository.h"

using nlohmann::json;

// What one settings file holds, and what must survive a save of it: members and entries that
// this version cannot use are written back exactly as they were read.
struct ZorSettingStore::Layer {
  std::string path;
  std::string directory;
  json extras = json::object();           // top-level members other than values and locks
  std::map<std::string, json> rawValues;  // entries that could not be taken, verbatim
  std::set<std::string> locked;           // keys locked at this level
  json rawLocked = json::array();         // lock entries that are not key names, verbatim
  std::string diskBytes;                  // the file's content when read or last written
  bool fileExists = false;
  bool writable = true;  // false when the file could be neither read nor kept aside
  bool dirty = false;
};

namespace {

const char kValuesMember[] = "values";
const char kLockedMember[] = "locked";

int gAdminLevel = -1;

// Keyed by a view of each store's own name, so that finding a repository allocates nothing.
struct Registry {
  std::unordered_map<std::string_view, std::unique_ptr<ZorSettingStore>> stores[2];
};

// Never destroyed: views are handed out as plain pointers that callers keep.
Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

// A name as it can be shown in a report: control characters are escaped.
std::string Printable(const char* iText) {
  std::string out;
  for (const char* p = iText; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == 0x7F) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      out += buffer;
    } else {
      out += *p;
    }
  }
  return out;
}

// Repository names become file names: only a plain name may.
bool IsPlainName(const char* iName) {
  if (!iName || !*iName) return false;
  if (std::strstr(iName, "..")) return false;
  for (const char* p = iName; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
  }
  return true;
}

// False with errno when the file cannot be read; ENOENT for a file that does not exist.
bool ReadWholeFile(const std::string& iPath, std::string& oBytes, int& oErrno) {
  int fd = open(iPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    oErrno = errno;
    return false;
  }
  struct stat st {};
  const bool isFile = fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  if (!isFile) {
    oErrno = S_ISDIR(st.st_mode) ? EISDIR : errno;
    close(fd);
    return false;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      oErrno = errno;
      close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  oBytes = std::move(bytes);
  return true;
}

bool FileExists(const std::string& iPath) {
  struct stat st;
  return stat(iPath.c_str(), &st) == 0;
}

// nlohmann's messages start with an internal tag that says nothing to a reader.
std::string ParseProblem(const char* iWhat) {
  std::string text = iWhat;
  size_t close = text.find("] ");
  if (text.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
    text.erase(0, close + 2);
  return text;
}

// The parser and the values it builds recurse once per level of nesting, so a file nested
// deeply enough would exhaust the stack. Settings need four levels; far more is damage.
constexpr int kMaxNesting = 64;

bool NestsTooDeeply(const std::string& iBytes) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : iBytes) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// False with the problem in words when iBytes is not one JSON document.
bool ParseDocument(const std::string& iBytes, json& oDoc, std::string& oProblem) {
  if (NestsTooDeeply(iBytes)) {
    oProblem = "nested more than " + std::to_string(kMaxNesting) + " levels deep";
    return false;
  }
  try {
    oDoc = json::parse(iBytes);
  } catch (const json::exception& e) {
    oProblem = ParseProblem(e.what());
    return false;
  }
  return true;
}

// A damaged file is moved beside itself under a name that no later save will take.
std::string AsideName(const std::string& iPath) {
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
template <>
bool IsStorable(const ZorUnicodeString* iValues, int iCount) {
  for (int i = 0; i < iCount; ++i)
    if (!ZorIsValidUtf8(iValues[i].Std())) return false;
  return true;
}
template <>
bool IsStorable(const ZorString* iValues, int iCount) {
  for (int i = 0; i < iCount; ++i)
    if (!ZorIsValidUtf8(iValues[i].Std())) return false;
  return true;
}

template <class T>
bool SameValues(const std::vector<T>& iStored, const T* iValues, int iCount) {
  return iStored.size() == static_cast<size_t>(iCount) &&
         std::equal(iStored.begin(), iStored.end(), iValues);
}

std::vector<std::string> LayerDirectories(ZorSettingStore::Kind iKind) {
  std::vector<std::string> dirs;
  if (iKind == ZorSettingStore::Kind::Setting) dirs = ZorSettingEnvironment::ReferenceDirectories();
  std::string user = ZorSettingEnvironment::UserDirectory();
  if (iKind == ZorSettingStore::Kind::Preference && !user.empty()) user += "/preferences";
  dirs.push_back(user);
  return dirs;
}

// One member per line and one value per line, each value on one line, so that administrators
// can read and edit the files and diffs stay small. Objects iterate sorted by key, so equal
// settings give equal bytes.
std::string FormatLayer(const json& iDoc) {
  std::string out = "{";
  const char* separator = "\n";
  for (const auto& member : iDoc.items()) {
    out += separator;
    separator = ",\n";
    out += "  " + json(member.key()).dump() + ": ";
    const json& value = member.value();
    if (member.key() == kValuesMember && value.is_object() && !value.empty()) {
      const char* inner = "{\n";
      for (const auto& entry : value.items()) {
        out += inner;
        inner = ",\n";
        out += "    " + json(entry.key()).dump() + ": " + entry.value().dump();
      }
      out += "\n  }";
    } else {
      out += value.dump();
    }
  }
  return out + "\n}\n";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Registry and environment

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
    for (const std::string& dir : LayerDirectories(iKind))
      known = known || (!dir.empty() && FileExists(dir + "/" + iName + ".json"));
    if (known) {
      auto store = std::make_unique<ZorSettingStore>(iKind, iName);
      store->Load();
      std::string_view name(store->Name());
      found = stores.emplace(name, std::move(store)).first;
    }
  }
  if (found != stores.end() && found->second->Exists()) return found->second.get();
  ZOR_ERROR(std::string("No ") + what + " repository named \"" + iName + "\"");
  return nullptr;
}

void ZorSettingStore::ReloadAll() {
  for (auto& stores : TheRegistry().stores)
    for (auto& named : stores) named.second->Load();
}

void ZorSettingStore::SetAdminLevel(int iLevel) {
  gAdminLevel = iLevel < 0 ? -1 : iLevel;
}

int ZorSettingStore::AdminLevel() {
  return gAdminLevel;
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
  return std::string(iKind == Kind::Setting ? "settings/" : "settings/preferences/") + iName +
         ".json";
}

// ---------------------------------------------------------------------------------------------
// Loading

void ZorSettingStore::Load() {
  _entries.clear();
  _layers.clear();
  _declared = false;
  _hadFile = false;
  std::vector<std::string> dirs = LayerDirectories(_kind);
  _nbAdminLevels = static_cast<int>(dirs.size()) - 1;
  for (const std::string& dir : dirs) {
    auto layer = std::make_unique<Layer>();
    layer->directory = dir;
    // Without any settings directory the user's values live until the process ends.
    if (!dir.empty()) layer->path = dir + "/" + _name + ".json";
    _layers.push_back(std::move(layer));
  }
  LoadDeclarations();
  for (int i = 0; i < static_cast<int>(_layers.size()); ++i) LoadLayer(i);
  // Locks are read per layer after the values, so entries made by a later layer see them only
  // now.
  for (auto& named : _entries) {
    Entry& entry = *named.second;
    for (int l = 0; l < _nbAdminLevels; ++l) entry.locked[l] = _layers[l]->locked.count(entry.key);
  }
}

void ZorSettingStore::LoadDeclarations() {
  std::string path = ZorResources::Find(DeclarationName(_kind, _name));
  if (path.empty()) return;
  _declared = true;
  std::string bytes;
  int error = 0;
  if (!ReadWholeFile(path, bytes, error)) {
    ZOR_ERROR("Settings declaration \"" + path + "\" cannot be read (" + std::strerror(error) +
              "); its keys are not declared");
    return;
  }
  json doc;
  std::string damage;
  if (!ParseDocument(bytes, doc, damage)) {
    ZOR_ERROR("Settings declaration \"" + path + "\" is damaged (" + damage +
              "); its keys are not declared");
    return;
  }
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
    if (key.empty()) {
      problem = "is not a key name";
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
    ZOR_ERROR("Settings declaration \"" + path + "\": \"" + key + "\" " + problem +
              "; the key is not declared");
  }
}

void ZorSettingStore::LoadLayer(int iLayer) {
  Layer& layer = *_layers[iLayer];
  std::string bytes;
  int error = 0;
  if (layer.path.empty()) return;
  if (!ReadWholeFile(layer.path, bytes, error)) {
    if (error == ENOENT || error == ENOTDIR) return;
    _hadFile = true;
    layer.writable = false;
    ZOR_ERROR("Settings file \"" + layer.path + "\" cannot be read (" + std::strerror(error) +
              "); it is not used and not overwritten");
    return;
  }
  _hadFile = true;
  layer.fileExists = true;
  layer.diskBytes = bytes;

  json doc;
  std::string problem;
  if (ParseDocument(bytes, doc, problem) &&
      (!doc.is_object() || (doc.contains(kValuesMember) && !doc[kValuesMember].is_object()) ||
       (doc.contains(kLockedMember) && !doc[kLockedMember].is_array())))
    problem = "not a settings object";
  if (!problem.empty()) {
    SetAside(layer, problem);
    return;
  }

  for (const auto& item : doc.items())
    if (item.key() != kValuesMember && item.key() != kLockedMember)
      layer.extras[item.key()] = item.value();
  if (doc.contains(kValuesMember))
    for (const auto& item : doc[kValuesMember].items())
      TakeFileValue(iLayer, item.key(), item.value());
  if (doc.contains(kLockedMember)) {
    for (const json& lock : doc[kLockedMember]) {
      if (lock.is_string() && !lock.get_ref<const std::string&>().empty()) {
        layer.locked.insert(lock.get<std::string>());
      } else {
        layer.rawLocked.push_back(lock);
        ZOR_ERROR("Settings file \"" + layer.path + "\": the lock entry " + lock.dump() +
                  " is not a key name; it is kept as it is and not used");
      }
    }
  }
}

void ZorSettingStore::TakeFileValue(int iLayer, const std::string& iKey, const json& iJson) {
  Layer& layer = *_layers[iLayer];
  auto keep = [&](const std::string& iProblem) {
    layer.rawValues[iKey] = iJson;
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
  if (!entry) entry = CreateEntry(iKey, type, false);
  entry->values[iLayer] = std::move(value);
}

void ZorSettingStore::SetAside(Layer& ioLayer, const std::string& iProblem) {
  std::string aside = AsideName(ioLayer.path);
  if (std::rename(ioLayer.path.c_str(), aside.c_str()) == 0) {
    ioLayer.fileExists = false;
    ioLayer.diskBytes.clear();
    ZOR_ERROR("Settings file \"" + ioLayer.path + "\" is damaged (" + iProblem +
              "); it was kept as \"" + aside + "\" and \"" + _name + "\" is read without it");
  } else {
    ioLayer.writable = false;
    ZOR_ERROR("Settings file \"" + ioLayer.path + "\" is damaged (" + iProblem +
              ") and could not be kept aside (" + std::strerror(errno) +
              "); it is not used and not overwritten");
  }
}

// ---------------------------------------------------------------------------------------------
// Entries and layers

ZorSettingStore::Entry* ZorSettingStore::FindEntry(std::string_view iKey) const {
  auto found = _entries.find(iKey);
  return found == _entries.end() ? nullptr : found->second.get();
}

ZorSettingStore::Entry* ZorSettingStore::CreateEntry(const std::string& iKey, ZorSettingType iType,
                                                     bool iDeclared) {
  auto entry = std::make_unique<Entry>();
  entry->key = iKey;
  entry->type = iType;
  entry->declared = iDeclared;
  entry->defaultValue = ZorSettingEmptyValue(iType);
  entry->values.resize(_layers.size());
  entry->locked.resize(static_cast<size_t>(_nbAdminLevels));
  for (int l = 0; l < _nbAdminLevels; ++l) entry->locked[l] = _layers[l]->locked.count(iKey);
  std::string_view name(entry->key);  // the entry's own string: it moves with the pointer only
  return _entries.emplace(name, std::move(entry)).first->second.get();
}

void ZorSettingStore::Forget(Entry& ioEntry) {
  _entries.erase(std::string_view(ioEntry.key));
}

bool ZorSettingStore::Held(const Entry& iEntry) const {
  for (const auto& value : iEntry.values)
    if (value) return true;
  return false;
}

int ZorSettingStore::ReadLayer() const {
  if (_kind == Kind::Preference) return 0;
  return gAdminLevel >= 0 && gAdminLevel < _nbAdminLevels ? gAdminLevel : _nbAdminLevels;
}

int ZorSettingStore::WriteLayer() const {
  if (_kind == Kind::Preference || gAdminLevel < 0) return static_cast<int>(_layers.size()) - 1;
  return gAdminLevel < _nbAdminLevels ? gAdminLevel : -1;
}

const ZorSettingValue& ZorSettingStore::Effective(const Entry& iEntry, int iLayer) const {
  int top = iLayer;
  const int above = std::min(iLayer, _nbAdminLevels);
  for (int l = 0; l < above; ++l) {
    if (iEntry.locked[l]) {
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
    if (iEntry.locked[l]) return true;
  return false;
}

char ZorSettingStore::LockCode(const Entry& iEntry) const {
  if (gAdminLevel >= 0) {
    const int level = std::min(gAdminLevel, _nbAdminLevels);
    if (LockedAbove(iEntry, level)) return 'R';
    if (level < _nbAdminLevels && iEntry.locked[level]) return 'O';
    return 'V';
  }
  if (LockedAbove(iEntry, _nbAdminLevels)) return 'r';
  for (int l = 0; l < _nbAdminLevels; ++l)
    if (iEntry.values[l]) return 'o';
  return 'v';
}

void ZorSettingStore::MarkChanged(int iLayer, std::string_view iKey) {
  Layer& layer = *_layers[iLayer];
  layer.dirty = true;
  // The user's own value replaces an entry of the file that could not be used.
  if (!layer.rawValues.empty()) layer.rawValues.erase(std::string(iKey));
}

void ZorSettingStore::DropAt(Entry& ioEntry, int iLayer, std::vector<std::string>& ioChanged) {
  Layer& layer = *_layers[iLayer];
  if (!layer.rawValues.empty() && layer.rawValues.erase(ioEntry.key)) layer.dirty = true;
  if (!ioEntry.values[iLayer]) return;
  ZorSettingValue old = std::move(*ioEntry.values[iLayer]);
  ioEntry.values[iLayer].reset();
  layer.dirty = true;
  if (!ioEntry.declared && !Held(ioEntry)) {
    ioChanged.push_back(ioEntry.key);
    Forget(ioEntry);
    return;
  }
  if (Effective(ioEntry, iLayer) != old) ioChanged.push_back(ioEntry.key);
}

bool ZorSettingStore::HasListeners() const {
  const char* name = ZorSettingRepository::Repository_Modified();
  const ZorCallbackManager& manager = ZorCallbackManager::Instance();
  for (ZorBaseUnknown* view : Views())
    if (view && manager.CountCallbacks(view, name) > 0) return true;
  return false;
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
  const auto* values = std::get_if<std::vector<T>>(&Effective(*entry, ReadLayer()));
  if (!values) return -3;
  const int n = std::min(iCount, static_cast<int>(values->size()));
  std::copy_n(values->begin(), n, oValues);
  return n;
}

template <class T>
int ZorSettingStore::Write(const char* iKey, const T* iValues, int iCount) {
  if (!iKey || !*iKey || !iValues || iCount < 1 || iCount > ZorSettingMaxCount) return -2;
  if (!IsStorable(iValues, iCount)) return -2;
  Entry* entry = FindEntry(iKey);
  if (entry && entry->type != ZorSettingTraits<T>::kType) return -3;
  const int layer = WriteLayer();
  if (layer < 0) return -1;
  bool created = false;
  if (!entry) {
    if (!ZorIsValidUtf8(iKey)) return -2;
    // Writing a key nobody declared declares it with the written type.
    entry = CreateEntry(iKey, ZorSettingTraits<T>::kType, false);
    created = true;
  }
  if (LockedAbove(*entry, layer)) {
    if (created) Forget(*entry);
    return -1;
  }
  const auto& seen = std::get<std::vector<T>>(Effective(*entry, layer));
  const bool changed = created || !SameValues(seen, iValues, iCount);

  std::optional<ZorSettingValue>& slot = entry->values[layer];
  auto* stored = slot ? std::get_if<std::vector<T>>(&*slot) : nullptr;
  if (stored && SameValues(*stored, iValues, iCount)) return 1;
  if (stored)
    stored->assign(iValues, iValues + iCount);
  else
    slot.emplace(std::in_place_type<std::vector<T>>, iValues, iValues + iCount);
  MarkChanged(layer, entry->key);
  // The text is built only for someone to hear it: writes are frequent, listeners are few.
  if (changed && HasListeners()) Dispatch(entry->key + '\t');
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
  oInfo->_key = entry->key;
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

HRESULT ZorSettingStore::SetLock(const std::string& iKey, bool iLock, char& ioCode) {
  // Locks belong to administrator levels; a user, and a preference, has none to set.
  if (_kind == Kind::Preference || gAdminLevel < 0 || gAdminLevel >= _nbAdminLevels) return E_FAIL;
  const int level = gAdminLevel;
  Entry* entry = FindEntry(iKey);
  if (!entry || LockedAbove(*entry, level)) return E_FAIL;
  if (static_cast<bool>(entry->locked[level]) != iLock) {
    entry->locked[level] = iLock;
    Layer& layer = *_layers[level];
    if (iLock)
      layer.locked.insert(iKey);
    else
      layer.locked.erase(iKey);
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
  for (const auto& named : _entries) keys.push_back(named.second->key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// ---------------------------------------------------------------------------------------------
// Saving

bool ZorSettingStore::IsEmptyLayer(int iLayer) const {
  const Layer& layer = *_layers[iLayer];
  if (!layer.rawValues.empty() || !layer.locked.empty() || !layer.rawLocked.empty() ||
      !layer.extras.empty())
    return false;
  for (const auto& named : _entries)
    if (named.second->values[iLayer]) return false;
  return true;
}

bool ZorSettingStore::Serialize(int iLayer, std::string& oBytes) const {
  const Layer& layer = *_layers[iLayer];
  json doc = layer.extras;
  json values = json::object();
  for (const auto& raw : layer.rawValues) values[raw.first] = raw.second;
  for (const auto& named : _entries) {
    const Entry& entry = *named.second;
    const auto& value = entry.values[iLayer];
    if (!value) continue;
    if (entry.declared)
      values[entry.key] = ZorSettingValueToJson(*value);
    else
      values[entry.key] = {{"type", ZorSettingTypeName(entry.type)},
                           {"value", ZorSettingValueToJson(*value)}};
  }
  doc[kValuesMember] = std::move(values);
  json locked = json::array();
  for (const std::string& key : layer.locked) locked.push_back(key);
  for (const json& raw : layer.rawLocked) locked.push_back(raw);
  if (!locked.empty()) doc[kLockedMember] = std::move(locked);
  try {
    oBytes = FormatLayer(doc);
  } catch (const json::exception& e) {
    ZOR_ERROR("Settings file \"" + layer.path + "\" cannot be written (" + ParseProblem(e.what()) +
              ")");
    return false;
  }
  return true;
}

HRESULT ZorSettingStore::Save() {
  const int level = WriteLayer();
  if (level < 0) {
    ZOR_ERROR("\"" + _name + "\" cannot be saved: administrator level " +
              std::to_string(gAdminLevel) + " does not exist");
    return E_FAIL;
  }
  Layer& layer = *_layers[level];
  if (!layer.dirty) return S_OK;
  if (layer.path.empty()) {
    ZOR_ERROR("\"" + _name +
              "\" cannot be saved: no settings directory (set ZOR_SETTINGS_DIR or HOME)");
    return E_FAIL;
  }
  if (!layer.writable) {
    ZOR_ERROR("Settings file \"" + layer.path +
              "\" is not saved: it could not be read and is left as it is");
    return E_FAIL;
  }
  std::string bytes;
  if (!Serialize(level, bytes)) return E_FAIL;
  if (layer.fileExists ? bytes == layer.diskBytes : IsEmptyLayer(level)) {
    layer.dirty = false;
    return S_OK;
  }
  std::error_code ec;
  std::filesystem::create_directories(layer.directory, ec);
  if (ec) {
    ZOR_ERROR("Could not save settings file \"" + layer.path + "\": " + ec.message() +
              " while creating its directory; the previous file is unchanged");
    return E_FAIL;
  }
  std::string error;
  bool replaced = false;
  if (!ZorSettingFileWriter::Replace(layer.path, bytes, error, &replaced)) {
    if (replaced) {
      // The new bytes are in place but not known to be on disk: the next save writes again.
      layer.fileExists = true;
      layer.diskBytes.clear();
      _hadFile = true;
    }
    ZOR_ERROR("Could not save settings file \"" + layer.path + "\": " + error);
    return E_FAIL;
  }
  layer.fileExists = true;
  layer.diskBytes = std::move(bytes);
  layer.dirty = false;
  _hadFile = true;
  return S_OK;
}

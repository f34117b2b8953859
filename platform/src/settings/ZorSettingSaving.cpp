// Saving one layer of a store. Several processes may save the same file at once, so a save
// never writes its whole layer over the file: under an exclusive lock beside the file it reads
// the file as it is now, applies only the changes this process made since it loaded or last
// saved (a key changed by both takes this save's value), and replaces the file atomically.
// Afterwards the layer shows the merged file.

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <variant>

#include "ZorCheck.h"
#include "ZorFileRead.h"
#include "ZorSettingDocument.h"
#include "ZorSettingFileLock.h"
#include "ZorSettingFileWriter.h"
#include "ZorSettingJson.h"
#include "ZorSettingKeys.h"
#include "ZorSettingLayer.h"

using nlohmann::json;
using namespace zor::settings;

namespace {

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

// The bytes a JSON string copies as they are: printable ASCII but the quote and the backslash.
struct PlainBytes {
  bool plain[256] = {};
  constexpr PlainBytes() {
    for (int c = 0x20; c <= 0x7E; ++c) plain[c] = c != '"' && c != '\\';
  }
};
constexpr PlainBytes kPlainBytes;

// A JSON string as nlohmann writes it: printable ASCII is copied, anything else is left to it.
void AppendString(std::string& ioOut, std::string_view iText) {
  // Every byte is looked at, without a branch each: names and texts are short and most often
  // plain.
  bool plain = true;
  for (char c : iText) plain &= kPlainBytes.plain[static_cast<unsigned char>(c)];
  if (!plain) {
    ioOut += json(std::string(iText)).dump();
    return;
  }
  ioOut += '"';
  ioOut.append(iText.data(), iText.size());
  ioOut += '"';
}

template <class T>
void AppendNumber(std::string& ioOut, T iValue) {
  char digits[16];
  ioOut.append(digits, std::to_chars(digits, digits + sizeof digits, iValue).ptr);
}
void AppendElement(std::string& ioOut, int iValue) {
  AppendNumber(ioOut, iValue);
}
void AppendElement(std::string& ioOut, unsigned int iValue) {
  AppendNumber(ioOut, iValue);
}
void AppendElement(std::string& ioOut, double iValue) {
  if (!std::isfinite(iValue)) {
    ioOut += "null";
    return;
  }
  // nlohmann's own shortest form, so that the bytes are those a dump gives.
  char digits[64];
  ioOut.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof digits, iValue));
}
void AppendElement(std::string& ioOut, std::string_view iValue) {
  AppendString(ioOut, iValue);
}

// The elements, between the brackets the caller writes.
void AppendElements(std::string& ioOut, const ZorSettingValue& iValue) {
  bool first = true;
  iValue.ForEach([&ioOut, &first](auto iElement) {
    if (!first) ioOut += ',';
    first = false;
    AppendElement(ioOut, iElement);
  });
}

// What stands between a key that is not declared and its elements, per type: the type it
// carries, so that another process can read it.
std::string_view TypedOpening(ZorSettingType iType) {
  static const std::string kOpenings[] = {
      std::string(": {\"type\":\"") + ZorSettingTypeName(ZorSettingType::Int) + "\",\"value\":[",
      std::string(": {\"type\":\"") + ZorSettingTypeName(ZorSettingType::Unsigned) +
          "\",\"value\":[",
      std::string(": {\"type\":\"") + ZorSettingTypeName(ZorSettingType::Double) + "\",\"value\":[",
      std::string(": {\"type\":\"") + ZorSettingTypeName(ZorSettingType::Text) + "\",\"value\":[",
      std::string(": {\"type\":\"") + ZorSettingTypeName(ZorSettingType::Identifier) +
          "\",\"value\":["};
  return kOpenings[static_cast<int>(iType)];
}

// Why a load would refuse the bytes a save is about to write, or nothing: a save never writes
// a file that its next load sets aside.
std::string Unloadable(const std::string& iBytes, const DocumentSize& iSize) {
  std::string problem;
  if (iBytes.size() > zor::files::kDefaultReadLimit) {
    zor::files::ReadResult tooLarge;
    tooLarge.status = zor::files::ReadStatus::TooLarge;
    problem = tooLarge.Problem();
  } else {
    problem = iSize.Problem();
  }
  if (problem.empty()) return problem;
  return "the new content " + problem + ", more than a load takes; the previous file is unchanged";
}

// Nothing but an empty "values": no file is needed for it.
bool IsEmptyDocument(const json& iDoc) {
  return iDoc.size() == 1 && iDoc.contains(kValuesMember) && iDoc[kValuesMember].empty();
}

// Locks as they are written: key names sorted, then the entries that are not key names as found.
json LockList(const std::set<std::string>& iKeys, const json& iRaw) {
  json locked = json::array();
  for (const std::string& key : iKeys) locked.push_back(key);
  for (const json& raw : iRaw) locked.push_back(raw);
  return locked;
}

}  // namespace

json ZorSettingStore::EntryJson(const Entry& iEntry, int iLayer) const {
  const ZorSettingValue& value = *iEntry.values[iLayer];
  if (iEntry.declared) return ZorSettingValueToJson(value);
  // A key that is not declared carries its type, so that another process can read it.
  return {{"type", ZorSettingTypeName(iEntry.type)}, {"value", ZorSettingValueToJson(value)}};
}

json ZorSettingStore::LayerDocument(int iLayer) const {
  const Layer& layer = *_layers[iLayer];
  json doc = layer.extras;
  json values = json::object();
  for (const auto& raw : layer.rawValues) values[raw.first] = raw.second;
  for (const auto& named : _entries)
    if (named.second.values[iLayer]) values[named.first] = EntryJson(named.second, iLayer);
  doc[kValuesMember] = std::move(values);
  json locked = LockList(layer.locked, layer.rawLocked);
  if (!locked.empty()) doc[kLockedMember] = std::move(locked);
  return doc;
}

std::string ZorSettingStore::LayerBytes(int iLayer, DocumentSize& oSize) const {
  const Layer& layer = *_layers[iLayer];
  // The values sorted by key, an entry taking the place of a kept entry of the same key.
  struct Value {
    std::string_view key;
    const Entry* entry;
    const json* raw;
  };
  // Both come sorted: the entries in their kept order, the kept entries in their map.
  std::vector<Value> values;
  values.reserve(_entries.size() + layer.rawValues.size());
  auto raw = layer.rawValues.begin();
  auto takeRawBefore = [&](const std::string_view* iKey) {
    for (; raw != layer.rawValues.end() && (!iKey || std::string_view(raw->first) < *iKey); ++raw) {
      const Entry* entry = FindEntry(std::string_view(raw->first));
      if (!entry || !entry->values[iLayer]) values.push_back({raw->first, nullptr, &raw->second});
    }
  };
  for (const Entry* entry : SortedEntries()) {
    if (!entry->values[iLayer]) continue;
    const std::string_view key = entry->Key();
    takeRawBefore(&key);
    values.push_back({key, entry, nullptr});
  }
  takeRawBefore(nullptr);

  const json locked = LockList(layer.locked, layer.rawLocked);
  std::vector<std::string_view> members;
  for (const auto& extra : layer.extras.items()) members.push_back(extra.key());
  members.push_back(kValuesMember);
  if (!locked.empty()) members.push_back(kLockedMember);
  std::sort(members.begin(), members.end());
  // Counted as a load counts: the root and its members' keys, then what each member holds.
  oSize = DocumentSize();
  oSize.entries = 1 + members.size();

  std::string out = "{";
  out.reserve(64 + values.size() * 64);
  const char* separator = "\n";
  for (std::string_view member : members) {
    out += separator;
    separator = ",\n";
    out += "  ";
    AppendString(out, member);
    out += ": ";
    if (member == kLockedMember) {
      oSize.Add(locked);
      out += locked.dump();
    } else if (member != kValuesMember) {
      const json& extra = *layer.extras.find(std::string(member));
      oSize.Add(extra);
      out += extra.dump();
    } else if (values.empty()) {
      ++oSize.entries;
      out += "{}";
    } else {
      oSize.entries += 1 + values.size();
      constexpr std::string_view kFirst = "{\n    ", kNext = ",\n    ";
      bool first = true;
      for (const Value& value : values) {
        out.append(first ? kFirst : kNext);
        first = false;
        AppendString(out, value.key);
        if (value.raw) {
          oSize.Add(*value.raw);
          out += ": ";
          out += value.raw->dump();
          continue;
        }
        const ZorSettingValue& held = *value.entry->values[iLayer];
        // The array and its elements; a typed value adds its object, two keys and the type name.
        oSize.entries += 1;
        oSize.scalars += static_cast<size_t>(held.Size());
        if (value.entry->declared) {
          out.append(": [", 3);
          AppendElements(out, held);
          out += ']';
        } else {
          oSize.entries += 3;
          ++oSize.scalars;
          out.append(TypedOpening(value.entry->type));
          AppendElements(out, held);
          out.append("]}", 2);
        }
      }
      out += "\n  }";
    }
  }
  return out + "\n}\n";
}

json ZorSettingStore::Merge(int iLayer, json iBase) const {
  const Layer& layer = *_layers[iLayer];
  json values = json::object();
  if (auto found = iBase.find(kValuesMember); found != iBase.end())
    for (auto& item : found->items())
      if (!HasControlCharacter(item.key())) values[item.key()] = std::move(item.value());
  for (const std::string& key : layer.changedKeys) {
    const Entry* entry = FindEntry(key);
    if (entry && entry->values[iLayer])
      values[key] = EntryJson(*entry, iLayer);
    else
      values.erase(key);
  }

  std::set<std::string> locked;
  json rawLocked = json::array();
  if (auto found = iBase.find(kLockedMember); found != iBase.end()) {
    for (const json& lock : *found) {
      if (!lock.is_string() || lock.get_ref<const std::string&>().empty())
        rawLocked.push_back(lock);
      else if (!HasControlCharacter(lock.get_ref<const std::string&>()))
        locked.insert(lock.get<std::string>());
    }
  }
  for (const auto& change : layer.lockChanges) {
    if (change.second)
      locked.insert(change.first);
    else
      locked.erase(change.first);
  }

  iBase.erase(kLockedMember);
  iBase[kValuesMember] = std::move(values);
  json lockList = LockList(locked, rawLocked);
  if (!lockList.empty()) iBase[kLockedMember] = std::move(lockList);
  return iBase;
}

void ZorSettingStore::ForgetChanges(int iLayer) {
  Layer& layer = *_layers[iLayer];
  const std::uint64_t bit = iLayer < 64 ? std::uint64_t{1} << iLayer : 0;
  for (const std::string& key : layer.changedKeys)
    if (Entry* entry = FindEntry(key)) entry->changed &= ~bit;
  layer.changedKeys.clear();
  layer.lockChanges.clear();
  layer.dirty = false;
}

HRESULT ZorSettingStore::Save() {
  const int level = WriteLayer();
  if (level < 0) {
    ZOR_ERROR("\"" + _name + "\" cannot be saved: administrator level " +
              std::to_string(_adminLevel) + " does not exist");
    return E_FAIL;
  }
  Layer& layer = *_layers[level];
  if (!layer.dirty) return S_OK;
  if (layer.site) return SaveToSite(level);
  if (layer.path.empty()) {
    ZOR_ERROR("\"" + _name +
              "\" cannot be saved: no settings directory (set ZOR_SETTINGS_DIR or HOME)");
    return E_FAIL;
  }
  const std::string failed = "Could not save settings file \"" + layer.path + "\": ";
  // A linked file stays linked: its target is replaced, in the target's own directory.
  const std::string target = WrittenPath(layer.path);
  if (target.empty()) {
    ZOR_ERROR(failed + "it is a symbolic link that leads nowhere (" + std::strerror(errno) +
              "); the link is unchanged");
    return E_FAIL;
  }
  std::string error;
  ZorSettingFileLock lock;
  if (!lock.Acquire(target, error)) {
    // The directory is made only when it is missing: where it is, that costs nothing.
    if (errno != ENOENT || target != layer.path) {
      ZOR_ERROR(failed + error);
      return E_FAIL;
    }
    std::error_code ec;
    std::filesystem::create_directories(layer.directory, ec);
    if (ec) {
      ZOR_ERROR(failed + ec.message() +
                " while creating its directory; the previous file is unchanged");
      return E_FAIL;
    }
    error.clear();
    if (!lock.Acquire(target, error)) {
      ZOR_ERROR(failed + error);
      return E_FAIL;
    }
  }
  // Leftovers of writers killed while saving are the next load's to remove: they hold nothing
  // this save needs.

  // The file as this process last loaded or saved it holds what the layer holds apart from this
  // process's changes: the layer is written as it is, with nothing to merge or take again.
  if (FileMatches(target, layer.known)) {
    std::string bytes;
    DocumentSize size;
    try {
      bytes = LayerBytes(level, size);
    } catch (const json::exception& e) {
      ZOR_ERROR("Settings file \"" + layer.path + "\" cannot be written (" + e.what() + ")");
      return E_FAIL;
    }
    if (const std::string refused = Unloadable(bytes, size); !refused.empty()) {
      ZOR_ERROR(failed + refused);
      return E_FAIL;
    }
    // The file's fingerprint is the layer's known one: only bytes with the same one may be the
    // same, and only then is the file read whole to compare them.
    const FileFingerprint written = FileFingerprint::Of(bytes);
    bool unchanged = false;
    if (written.size == layer.known.size && written.hash == layer.known.hash) {
      const Document same = ReadBytes(target);
      unchanged = same.state == FileState::Ok && same.bytes == bytes;
    }
    // An administrator's change goes to the level's history with what the file held before.
    const std::string before =
        level < _nbAdminLevels && !unchanged ? ReadBytes(target).bytes : std::string();
    if (!unchanged && !ZorSettingFileWriter::Replace(target, bytes, error)) {
      ZOR_ERROR(failed + error);
      return E_FAIL;
    }
    _hadFile = true;
    RecordHistory(level, unchanged ? bytes : before, bytes);
    ForgetChanges(level);
    layer.known = written;
    return S_OK;
  }
  layer.known = {};
  Document disk = ReadDocument(target);
  if (disk.state == FileState::Ok && !IsSettingsObject(disk.doc)) {
    disk.state = FileState::Damaged;
    disk.problem = "not a settings object";
  }
  json merged;
  switch (disk.state) {
    case FileState::Unreadable:
      ZOR_ERROR("Settings file \"" + layer.path +
                "\" is not saved: it could not be read and is left as it is");
      return E_FAIL;
    case FileState::Damaged:
      // Damaged since this process loaded it. Only a plain file of this layer's own is moved;
      // a link's target may be anything.
      if (target != layer.path) {
        ZOR_ERROR("Settings file \"" + layer.path + "\" is damaged (" + disk.problem +
                  ") and is a link; it is not saved");
        return E_FAIL;
      }
      if (!SetAside(layer, disk.problem)) return E_FAIL;
      merged = LayerDocument(level);  // what this process holds is all there is now
      break;
    case FileState::Missing:
      merged = Merge(level, json::object());
      break;
    case FileState::Ok:
      merged = Merge(level, std::move(disk.doc));
      break;
  }

  std::string bytes;
  try {
    bytes = FormatLayer(merged);
  } catch (const json::exception& e) {
    ZOR_ERROR("Settings file \"" + layer.path + "\" cannot be written (" + e.what() + ")");
    return E_FAIL;
  }
  DocumentSize size;
  size.Add(merged);
  if (const std::string refused = Unloadable(bytes, size); !refused.empty()) {
    ZOR_ERROR(failed + refused);
    return E_FAIL;
  }
  const bool unchanged = disk.state == FileState::Ok
                             ? bytes == disk.bytes
                             : disk.state == FileState::Missing && IsEmptyDocument(merged);
  if (!unchanged) {
    // Until the new file is in place the changes stay this process's own: the next save
    // applies them again.
    if (!ZorSettingFileWriter::Replace(target, bytes, error)) {
      ZOR_ERROR(failed + error);
      return E_FAIL;
    }
  }
  const bool fileHolds = !unchanged || disk.state == FileState::Ok;
  if (fileHolds) _hadFile = true;
  RecordHistory(level, disk.state == FileState::Ok ? disk.bytes : std::string(), bytes);
  ForgetChanges(level);
  RetakeWithNotice(level, merged);
  if (fileHolds) layer.known = FileFingerprint::Of(bytes);
  return S_OK;
}

void ZorSettingStore::RetakeWithNotice(int iLayer, const json& iDoc) {
  if (!HasListeners()) return RetakeLayer(iLayer, iDoc);
  // Values another process saved show here from now on: whoever listens hears of them.
  const int seen = ReadLayer();
  std::map<std::string, ZorSettingValue> before;
  for (const auto& named : _entries) before.emplace(named.first, Effective(named.second, seen));
  RetakeLayer(iLayer, iDoc);
  std::vector<std::string> changed;
  for (const auto& old : before) {
    const Entry* entry = FindEntry(old.first);
    if (!entry || Effective(*entry, seen) != old.second) changed.push_back(old.first);
  }
  for (const auto& named : _entries)
    if (!before.count(std::string(named.first))) changed.emplace_back(named.first);
  std::sort(changed.begin(), changed.end());
  Notify(changed);
}

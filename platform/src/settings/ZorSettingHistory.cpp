/*
 * Writes and reads the log of settings changes at a directory level. RecordHistory takes the bytes
 * of a settings file before and after a save, works out per changed key what differs, and passes
 * the rows to AppendHistory, which turns them into JSON lines. ReadHistory parses those lines back
 * into rows and filters them, so the member names in the two functions must stay in step. An empty
 * value string in a row stands for no value and is stored as JSON null.
 */
#include "ZorSettingHistory.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "ZorCheck.h"
#include "ZorSettingDocument.h"
#include "ZorSettingLayer.h"

using nlohmann::json;

namespace zor::settings {

// The effective user counts, not the one who logged in. An account without a passwd entry is given
// by its number, such as "1001".
std::string OperatingSystemUser() {
  if (passwd* user = getpwuid(geteuid())) return user->pw_name;
  return std::to_string(geteuid());
}

// The buffer starts zeroed and its last byte is never offered to gethostname, so a name cut to fit
// still ends in a zero.
std::string HostName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return "unknown";
  return name;
}

// All rows are built into one string first so that they go out in a single write. A failure is
// reported but not returned, so the caller carries on as if the rows were written.
void AppendHistory(const std::string& iDirectory, const std::vector<HistoryRow>& iRows) {
  if (iRows.empty()) return;
  std::string lines;
  for (const HistoryRow& row : iRows) {
    // The list of name and value pairs becomes a JSON object. dbUser is not among them, so rows
    // read back have it empty.
    json line = {{"time", row.time},
                 {"os_user", row.osUser},
                 {"os_host", row.osHost},
                 {"repository", row.repository},
                 {"key", row.key},
                 {"old_locked", row.oldLocked},
                 {"new_locked", row.newLocked}};
    // The row holds JSON text, so it is parsed before being stored: "[5]" becomes an array in the
    // line, not a quoted string.
    line["old_value"] = row.oldValue.empty() ? json() : json::parse(row.oldValue);
    line["new_value"] = row.newValue.empty() ? json() : json::parse(row.newValue);
    lines += line.dump() + "\n";
  }
  const std::string path = iDirectory + "/" + kHistoryFileName;
  // One write of whole lines to a file opened for appending: writers of other repositories'
  // saves add theirs before or after, never inside.
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0 || write(fd, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size()))
    ZOR_ERROR("The history of settings level \"" + iDirectory + "\" could not be written to \"" +
              path + "\" (" + std::strerror(errno) + ")");
  if (fd >= 0) close(fd);
}

// Rows come back in file order. A file that does not exist gives no rows and no error, while one
// that cannot be read is reported.
std::vector<HistoryRow> ReadHistory(const std::string& iDirectory, const std::string& iRepository,
                                    const std::string& iKey, const std::string& iSince) {
  std::vector<HistoryRow> rows;
  const std::string path = iDirectory + "/" + kHistoryFileName;
  Document file = ReadBytes(path);
  if (file.state == FileState::Missing) return rows;
  if (file.state != FileState::Ok) {
    ZOR_ERROR("The history \"" + path + "\" cannot be read (" + file.problem + ")");
    return rows;
  }
  size_t start = 0;
  int number = 0;
  while (start < file.bytes.size()) {
    size_t end = file.bytes.find('\n', start);
    if (end == std::string::npos) end = file.bytes.size();
    const std::string text = file.bytes.substr(start, end - start);
    start = end + 1;
    ++number;
    // With exceptions off, bad JSON gives a discarded value, on which at() throws. Broken text, a
    // line that is not an object and a missing or mistyped member thus all end in the one catch
    // below.
    json line = json::parse(text, nullptr, false);
    HistoryRow row;
    try {
      row.time = line.at("time");
      row.osUser = line.at("os_user");
      row.osHost = line.at("os_host");
      row.repository = line.at("repository");
      row.key = line.at("key");
      row.oldLocked = line.at("old_locked");
      row.newLocked = line.at("new_locked");
      // at() comes first because it throws when the member is missing; the non-const operator[]
      // would add a null instead.
      if (!line.at("old_value").is_null()) row.oldValue = line["old_value"].dump();
      if (!line.at("new_value").is_null()) row.newValue = line["new_value"].dump();
    } catch (const json::exception&) {
      ZOR_ERROR("The history \"" + path + "\": line " + std::to_string(number) +
                " is not a change; it is skipped");
      continue;
    }
    if (!iRepository.empty() && row.repository != iRepository) continue;
    if (!iKey.empty() && row.key != iKey) continue;
    // Times are compared as text, which works because the stamps have a fixed width with the
    // largest unit first. A bare date serves too: "2027-01-01" sorts before
    // "2027-01-01T06:00:00Z", so that day's rows are kept.
    if (!iSince.empty() && row.time < iSince) continue;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace zor::settings

using namespace zor::settings;

namespace {

// The document of a file's bytes as a save saw them; an empty object when there was none.
json DocumentOf(const std::string& iBytes) {
  json doc;
  std::string problem;
  if (iBytes.empty() || !ParseDocument(iBytes, doc, problem) || !doc.is_object())
    return json::object();
  return doc;
}

// Gives the value as compact JSON text, or an empty string when the key has none. As both sides of
// a comparison are dumped afresh, different spacing in a file does not count as a change.
std::string ValueOf(const json& iDoc, const std::string& iKey) {
  auto values = iDoc.find(kValuesMember);
  if (values == iDoc.end() || !values->is_object()) return std::string();
  auto value = values->find(iKey);
  if (value == values->end()) return std::string();
  // A key that is not declared is kept with its type; the history shows its values.
  if (value->is_object() && value->contains("value")) return (*value)["value"].dump();
  return value->dump();
}

bool LockedIn(const json& iDoc, const std::string& iKey) {
  auto locked = iDoc.find(kLockedMember);
  if (locked == iDoc.end() || !locked->is_array()) return false;
  for (const json& lock : *locked)
    if (lock.is_string() && lock.get_ref<const std::string&>() == iKey) return true;
  return false;
}

}  // namespace

// Must run while the layer still holds its changedKeys and lockChanges, since they name the keys
// to compare. Administrator levels come first in _layers, so an index from _nbAdminLevels on is
// not one and is not recorded.
void ZorSettingStore::RecordHistory(int iLayer, const std::string& iOld,
                                    const std::string& iNew) const {
  if (_kind != Kind::Setting || iLayer >= _nbAdminLevels) return;
  const Layer& layer = *_layers[iLayer];
  // A set, so a key whose value and lock both changed gets one row.
  std::set<std::string> keys = layer.changedKeys;
  for (const auto& change : layer.lockChanges) keys.insert(change.first);
  if (keys.empty()) return;
  const json before = DocumentOf(iOld);
  const json after = DocumentOf(iNew);
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  std::vector<HistoryRow> rows;
  for (const std::string& key : keys) {
    HistoryRow row;
    row.time = stamp;
    row.osUser = OperatingSystemUser();
    row.osHost = HostName();
    row.repository = _name;
    row.key = key;
    row.oldValue = ValueOf(before, key);
    row.newValue = ValueOf(after, key);
    row.oldLocked = LockedIn(before, key);
    row.newLocked = LockedIn(after, key);
    // A key that was set to the value it already had is dropped here.
    if (row.oldValue != row.newValue || row.oldLocked != row.newLocked) rows.push_back(row);
  }
  AppendHistory(layer.directory, rows);
}

#include "ZorSiteLevel.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "ZorCheck.h"
#include "ZorPLMStore.h"
#include "ZorSettingDocument.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingFileWriter.h"
#include "ZorSettingHistory.h"
#include "ZorSiteConnection.h"
#include "ZorSiteFileText.h"

using nlohmann::json;

namespace {

const char kChannel[] = "zor_settings";

// The tables, one migration per version. A seat only reads them; the first administrator's
// write of a database creates them.
const char* const kMigrations[] = {
    // 1
    "CREATE TABLE zor_settings_state ("
    " id BOOLEAN PRIMARY KEY DEFAULT TRUE CHECK (id),"
    " revision BIGINT NOT NULL,"
    // Tells this database from one made anew under the same name, for a seat's copy.
    " site TEXT NOT NULL DEFAULT md5(random()::text || clock_timestamp()::text));"
    "INSERT INTO zor_settings_state (revision) VALUES (0);"
    "CREATE TABLE zor_setting ("
    " repository TEXT NOT NULL,"
    " key TEXT NOT NULL,"
    " type TEXT,"
    " value TEXT,"
    " locked BOOLEAN NOT NULL DEFAULT FALSE,"
    " revision BIGINT NOT NULL,"
    " PRIMARY KEY (repository, key),"
    " CHECK ((type IS NULL) = (value IS NULL)));"
    "CREATE INDEX zor_setting_by_revision ON zor_setting (revision);"
    "CREATE TABLE zor_setting_audit ("
    " id BIGSERIAL PRIMARY KEY,"
    " changed_at TIMESTAMPTZ NOT NULL DEFAULT now(),"
    " os_user TEXT NOT NULL,"
    " os_host TEXT NOT NULL,"
    " db_user TEXT NOT NULL DEFAULT current_user,"
    " repository TEXT NOT NULL,"
    " key TEXT NOT NULL,"
    " old_type TEXT, old_value TEXT, new_type TEXT, new_value TEXT,"
    " old_locked BOOLEAN NOT NULL, new_locked BOOLEAN NOT NULL,"
    " revision BIGINT NOT NULL);"
    "CREATE INDEX zor_setting_audit_by_time ON zor_setting_audit (changed_at);",
};
const int kSchemaVersion = sizeof kMigrations / sizeof kMigrations[0];
// Taken while the tables are created, so that two administrators starting at once do not race
// in the catalog.
const char kMigrationLock[] = "7428190352";

const char kRowColumns[] = "repository, key, type, value, locked, revision";

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// FNV-1a: a checksum that stays the same across builds, for a file that outlives them.
std::uint64_t Checksum(std::string_view iBytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (unsigned char c : iBytes) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string Hex(std::uint64_t iValue) {
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016" PRIx64, iValue);
  return buffer;
}

bool IsTrue(const std::optional<std::string>& iText) {
  return iText && (*iText == "t" || *iText == "true");
}

ZorSiteRow RowOf(const std::vector<ZorSiteValue>& iColumns, size_t iFirst) {
  ZorSiteRow row;
  row.type = iColumns[iFirst].value_or("");
  row.value = iColumns[iFirst + 1];
  row.locked = IsTrue(iColumns[iFirst + 2]);
  row.revision = std::atoll(iColumns[iFirst + 3].value_or("0").c_str());
  return row;
}

std::vector<std::unique_ptr<ZorSiteLevel>>& Levels() {
  static auto* levels = new std::vector<std::unique_ptr<ZorSiteLevel>>;
  return *levels;
}

// Ends a transaction that failed; its own failure changes nothing more.
void Rollback(ZorSiteConnection& iConnection) {
  std::string ignored;
  iConnection.Execute("ROLLBACK", {}, nullptr, ignored);
}

}  // namespace

ZorSiteLevel& ZorSiteLevel::For(const std::string& iLocation) {
  for (auto& level : Levels())
    if (level->_location == iLocation) return *level;
  Levels().push_back(std::unique_ptr<ZorSiteLevel>(new ZorSiteLevel(iLocation)));
  return *Levels().back();
}

void ZorSiteLevel::InvalidateAll() {
  // A level the environment no longer names is let go: nothing listens to it any more.
  const std::vector<std::string> named = ZorSettingEnvironment::ReferenceDirectories();
  for (auto& level : Levels()) {
    level->_loaded = false;
    level->_inUse = std::find(named.begin(), named.end(), level->_location) != named.end();
    if (!level->_inUse) level->_connection.reset();
  }
}

std::vector<ZorSiteLevel*> ZorSiteLevel::All() {
  std::vector<ZorSiteLevel*> all;
  for (auto& level : Levels())
    if (level->_inUse) all.push_back(level.get());
  return all;
}

ZorSiteLevel::ZorSiteLevel(std::string iLocation)
    : _location(std::move(iLocation)), _name(ZorPLMStore::Describe(_location)) {}

ZorSiteLevel::~ZorSiteLevel() = default;

bool ZorSiteLevel::HasRepository(const std::string& iName) const {
  return _repositories.count(iName) > 0;
}

const ZorSiteRow* ZorSiteLevel::Find(const std::string& iRepository,
                                     const std::string& iKey) const {
  auto repository = _repositories.find(iRepository);
  if (repository == _repositories.end()) return nullptr;
  auto row = repository->second.find(iKey);
  return row == repository->second.end() ? nullptr : &row->second;
}

std::string ZorSiteLevel::CopyPath() const {
  const std::string dir = ZorSettingEnvironment::UserDirectory();
  if (dir.empty()) return std::string();
  // Named after the location without its password, so a changed password keeps the copy.
  return dir + "/site-levels/" + Hex(Checksum(_name)) + ".copy";
}

bool ZorSiteLevel::Connect(std::string& oError) {
  if (_connection && _connection->IsOpen()) return true;
  _connection = ZorSiteBackends::OpenPostgres(_location, oError);
  if (!_connection) return false;
  // Listening starts before anything is read, so no change falls between the two.
  std::string listen = std::string("LISTEN ") + kChannel;
  if (!_connection->Execute(listen, {}, nullptr, oError)) {
    _connection.reset();
    return false;
  }
  return true;
}

void ZorSiteLevel::EnsureLoaded(int iLevel) {
  if (!_loaded) Load({{this, iLevel}});
}

void ZorSiteLevel::EnsureNamedLoaded() {
  const std::vector<std::string> entries = ZorSettingEnvironment::ReferenceDirectories();
  std::vector<std::pair<ZorSiteLevel*, int>> levels;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!ZorSettingEnvironment::IsDatabaseLevel(entries[i])) continue;
    ZorSiteLevel* level = &For(entries[i]);
    // A location named twice is one level, read once.
    const bool listed = std::any_of(levels.begin(), levels.end(), [level](const auto& iListed) {
      return iListed.first == level;
    });
    if (!level->_loaded && !listed) levels.emplace_back(level, static_cast<int>(i));
  }
  if (!levels.empty()) Load(levels);
}

void ZorSiteLevel::Load(const std::vector<std::pair<ZorSiteLevel*, int>>& iLevels) {
  for (const auto& [level, number] : iLevels) {
    level->_loaded = true;
    level->_inUse = true;
  }
  std::vector<Reading> readings(iLevels.size());
  std::vector<std::thread> threads;
  // The first level is read on this thread; a level whose thread cannot start is read here too.
  for (size_t i = 1; i < iLevels.size(); ++i) {
    try {
      threads.emplace_back([&iLevels, &readings, i] { iLevels[i].first->Read(readings[i]); });
    } catch (const std::system_error&) {
      iLevels[i].first->Read(readings[i]);
    }
  }
  iLevels[0].first->Read(readings[0]);
  for (std::thread& thread : threads) thread.join();
  // Reports are made in the order of the levels, on the thread that asked for them.
  for (size_t i = 0; i < iLevels.size(); ++i)
    iLevels[i].first->Settle(readings[i], iLevels[i].second);
}

void ZorSiteLevel::Read(Reading& oReading) {
  // The login, most of what a level costs, goes on while the copy is read: when the database
  // still holds what the copy says, only the rows changed since are fetched. The two touch
  // nothing of each other's.
  bool connected = false;
  auto login = [this, &connected, &oReading] { connected = Connect(oReading.error); };
  std::thread loginThread;
  try {
    loginThread = std::thread(login);
  } catch (const std::system_error&) {
  }
  oReading.fromCopy = ReadCopy(oReading.copyProblem);
  MakeFileTexts();
  if (loginThread.joinable())
    loginThread.join();
  else
    login();
  oReading.reached = connected && ReadAll(oReading.fromCopy, oReading.error);
  if (!oReading.reached) _connection.reset();
  // Those of the repositories the database changed, or of all when it was read whole.
  MakeFileTexts();
  // The copy to keep of what was read, made here, written by Settle.
  if (oReading.reached && _copiedRevision != _revision) _copyBytes = CopyBytes();
}

void ZorSiteLevel::Settle(const Reading& iReading, int iLevel) {
  if (iReading.reached) {
    _source = Source::Database;
    _problem.clear();
    _reported = false;
    // Written on the asking thread: the file writer is not made for several at once.
    WriteCopy();
    return;
  }
  _retryAtMs = NowMs();
  _backoffMs = 250;
  _problem = iReading.error;
  _source = iReading.fromCopy ? Source::Copy : Source::Nothing;
  if (_reported) return;
  _reported = true;
  const std::string level = "Settings level " + std::to_string(iLevel) + " (" + _name + ")";
  if (iReading.fromCopy)
    ZOR_ERROR(level + " cannot be reached (" + _problem + "); its copy of revision " +
              std::to_string(_revision) + " is used until it can be");
  else
    ZOR_ERROR(level + " cannot be reached (" + _problem + ") and " + iReading.copyProblem +
              "; every key of its repositories is locked below it");
}

bool ZorSiteLevel::ReadAll(bool iFromCopy, std::string& oError) {
  ZorSiteConnection& db = *_connection;
  // One statement, so one snapshot and one round trip: the level's state, in the row without a
  // repository, then the rows this seat needs. A copy of this very database, not newer than it,
  // needs only the rows changed since; a database made anew, or restored to an older state, is
  // read whole. Rows of tables newer than this program knows are not read. Each way of reading
  // is a branch of its own behind a condition the server evaluates once, so that the rows
  // changed since a copy come from the revision index, not from a scan of the whole level.
  ZorSiteRows rows;
  std::string state;
  const bool read = db.Execute(
      "WITH state AS (SELECT (SELECT coalesce(max(version), 0) FROM zor_settings_schema)"
      " AS version, revision, site, coalesce(site = $1 AND revision >= $2::bigint, false)"
      " AS since FROM zor_settings_state)"
      " SELECT NULL, NULL, version::text, site, since, revision FROM state"
      " UNION ALL SELECT s.repository, s.key, s.type, s.value, s.locked, s.revision"
      " FROM zor_setting s WHERE (SELECT version <= $3::integer AND since FROM state)"
      " AND s.revision > $2::bigint"
      " UNION ALL SELECT s.repository, s.key, s.type, s.value, s.locked, s.revision"
      " FROM zor_setting s WHERE (SELECT version <= $3::integer AND NOT since FROM state)"
      " AND (s.value IS NOT NULL OR s.locked)",
      {iFromCopy ? ZorSiteValue(_site) : std::nullopt, std::to_string(_revision),
       std::to_string(kSchemaVersion)},
      &rows, oError, &state);
  if (!read) {
    // A database no administrator has written yet is an empty level; one whose tables are
    // there but not as this program knows them is not.
    const std::string undefinedTable = "42P01";
    ZorSiteRows schema;
    std::string ignored;
    if (state != undefinedTable ||
        !db.Execute("SELECT to_regclass('zor_settings_schema') IS NOT NULL", {}, &schema,
                    ignored) ||
        schema.empty() || IsTrue(schema[0][0]))
      return false;
    oError.clear();
    _repositories.clear();
    _fileTexts.clear();
    _revision = 0;
    _site.clear();
    return true;
  }
  auto stateRow = std::find_if(rows.begin(), rows.end(),
                               [](const std::vector<ZorSiteValue>& iRow) { return !iRow[0]; });
  int version = 0;
  long long revision = 0;
  std::string site;
  bool sinceCopy = false;
  if (stateRow != rows.end()) {
    version = std::atoi((*stateRow)[2].value_or("0").c_str());
    site = (*stateRow)[3].value_or("");
    sinceCopy = IsTrue((*stateRow)[4]);
    revision = std::atoll((*stateRow)[5].value_or("0").c_str());
  }
  if (version > kSchemaVersion) {
    oError = _name + ": its tables are of version " + std::to_string(version) +
             ", newer than this program knows (" + std::to_string(kSchemaVersion) + ")";
    return false;
  }
  if (!sinceCopy) {
    _copiedRevision = -1;
    _repositories.clear();
    _fileTexts.clear();
  }
  for (const auto& columns : rows) {
    if (!columns[0]) continue;
    if (sinceCopy)
      Take(*columns[0], *columns[1], RowOf(columns, 2));
    else
      _repositories[*columns[0]][*columns[1]] = RowOf(columns, 2);
  }
  _revision = revision;
  _site = site;
  return true;
}

void ZorSiteLevel::MakeFileTexts() {
  for (const auto& [name, rows] : _repositories) {
    if (_fileTexts.count(name)) continue;
    FileText& text = _fileTexts[name];
    text.whole = ZorSiteFileText(rows, text.bytes);
  }
}

bool ZorSiteLevel::TakeFileText(const std::string& iRepository, std::string& oBytes) {
  auto text = _fileTexts.find(iRepository);
  if (text == _fileTexts.end()) {
    auto repository = _repositories.find(iRepository);
    return ZorSiteFileText(
        repository == _repositories.end() ? ZorSiteRepository() : repository->second, oBytes);
  }
  const bool whole = text->second.whole;
  oBytes = std::move(text->second.bytes);
  _fileTexts.erase(text);
  return whole;
}

void ZorSiteLevel::Take(const std::string& iRepository, const std::string& iKey, ZorSiteRow iRow) {
  _fileTexts.erase(iRepository);
  if (iRow.revision > _revision) _revision = iRow.revision;
  if (iRow.Empty()) {
    auto repository = _repositories.find(iRepository);
    if (repository != _repositories.end()) repository->second.erase(iKey);
    return;
  }
  _repositories[iRepository][iKey] = std::move(iRow);
}

void ZorSiteLevel::Lost(const std::string& iProblem) {
  _connection.reset();
  _problem = iProblem;
  _source = Source::Copy;
  _retryAtMs = NowMs() + _backoffMs;
  _backoffMs = _backoffMs ? std::min<long long>(_backoffMs * 2, 30000) : 250;
  if (!_reported) {
    _reported = true;
    ZOR_ERROR("Settings level " + _name + " was lost (" + iProblem +
              "); what it held is kept and it is reconnected to in the background");
  }
}

int ZorSiteLevel::Socket() const {
  return _connection ? _connection->Socket() : -1;
}

int ZorSiteLevel::RetryInMs() const {
  if (_connection && _connection->IsOpen()) return -1;
  return static_cast<int>(std::clamp<long long>(_retryAtMs - NowMs(), 0, 30000));
}

bool ZorSiteLevel::Poll(std::vector<std::pair<std::string, std::string>>& oChangedKeys) {
  std::string error;
  int count = 0;
  if (!_connection || !_connection->IsOpen()) {
    if (NowMs() < _retryAtMs) return false;
    if (!Connect(error)) {
      Lost(error);
      return false;
    }
    // Caught up below from the last revision seen, whatever happened meanwhile.
    _source = Source::Database;
    _problem.clear();
    _reported = false;
    _backoffMs = 0;
    count = 1;
  } else if (!_connection->TakeNotifications(count, error)) {
    Lost(error);
    return false;
  }
  // A notification that came in with the answer to a catch-up is in hand already and will not
  // make the socket readable again: it is caught up with now, or whoever waits on the socket
  // would hear of it only with the next one.
  while (count > 0) {
    if (!CatchUp(oChangedKeys, error) || !_connection->TakeNotifications(count, error)) {
      // What was caught up with before is kept, and told.
      Lost(error);
      break;
    }
  }
  if (!oChangedKeys.empty()) WriteCopy();
  return !oChangedKeys.empty();
}

bool ZorSiteLevel::CatchUp(std::vector<std::pair<std::string, std::string>>& oChangedKeys,
                           std::string& oError) {
  ZorSiteRows rows;
  std::string state;
  // One statement, one round trip; a database no administrator has written yet has no table
  // and nothing to catch up with.
  if (!_connection->Execute(std::string("SELECT ") + kRowColumns +
                                " FROM zor_setting WHERE revision > $1::bigint ORDER BY revision",
                            {std::to_string(_revision)}, &rows, oError, &state)) {
    const std::string undefinedTable = "42P01";
    if (state != undefinedTable) return false;
    oError.clear();
    return true;
  }
  for (const auto& columns : rows) {
    oChangedKeys.emplace_back(*columns[0], *columns[1]);
    Take(*columns[0], *columns[1], RowOf(columns, 2));
  }
  return true;
}

bool ZorSiteLevel::Migrate(std::string& oError) {
  if (!Connect(oError)) return false;
  ZorSiteConnection& db = *_connection;
  ZorSiteRows rows;
  // Most writes find the tables as they should be and take no lock.
  if (!db.Execute("SELECT to_regclass('zor_settings_schema') IS NOT NULL", {}, &rows, oError))
    return false;
  if (!rows.empty() && IsTrue(rows[0][0])) {
    rows.clear();
    if (!db.Execute("SELECT max(version) FROM zor_settings_schema", {}, &rows, oError))
      return false;
    if (!rows.empty() && std::atoi(rows[0][0].value_or("0").c_str()) >= kSchemaVersion) return true;
  }
  if (!db.Execute("BEGIN", {}, nullptr, oError)) return false;
  rows.clear();
  if (!db.ExecuteScript(std::string("SELECT pg_advisory_xact_lock(") + kMigrationLock +
                            ");"
                            "CREATE TABLE IF NOT EXISTS zor_settings_schema ("
                            " version INTEGER PRIMARY KEY,"
                            " applied_at TIMESTAMPTZ NOT NULL DEFAULT now());",
                        oError) ||
      !db.Execute("SELECT coalesce(max(version), 0) FROM zor_settings_schema", {}, &rows, oError)) {
    Rollback(db);
    return false;
  }
  for (int version = std::atoi(rows[0][0].value_or("0").c_str()); version < kSchemaVersion;
       ++version) {
    if (!db.ExecuteScript(kMigrations[version], oError) ||
        !db.Execute("INSERT INTO zor_settings_schema (version) VALUES ($1)",
                    {std::to_string(version + 1)}, nullptr, oError)) {
      Rollback(db);
      return false;
    }
  }
  if (!db.Execute("COMMIT", {}, nullptr, oError)) {
    Rollback(db);
    return false;
  }
  return true;
}

bool ZorSiteLevel::Write(const std::vector<ZorSiteChange>& iChanges,
                         std::vector<Conflict>& oConflicts, std::string& oError) {
  if (!Migrate(oError)) return false;
  ZorSiteConnection& db = *_connection;
  ZorSiteRows rows;
  // The revision row is held until the commit, so revisions are given in the order the writes
  // commit: a seat reading the rows past its last revision misses none.
  if (!db.Execute("BEGIN", {}, nullptr, oError) ||
      !db.Execute("SELECT revision FROM zor_settings_state FOR UPDATE", {}, &rows, oError)) {
    Rollback(db);
    return false;
  }
  const std::string revision = std::to_string(std::atoll(rows[0][0].value_or("0").c_str()) + 1);
  const std::string user = zor::settings::OperatingSystemUser();
  const std::string host = zor::settings::HostName();
  bool wrote = false;
  for (const ZorSiteChange& change : iChanges) {
    rows.clear();
    if (!db.Execute("SELECT type, value, locked, revision FROM zor_setting"
                    " WHERE repository = $1 AND key = $2 FOR UPDATE",
                    {change.repository, change.key}, &rows, oError)) {
      Rollback(db);
      return false;
    }
    const ZorSiteRow now = rows.empty() ? ZorSiteRow() : RowOf(rows[0], 0);
    const ZorSiteRow& base = change.base;
    ZorSiteRow next = now;
    if (change.valueChanged) {
      const bool theyChanged = now.value != base.value || (now.value && now.type != base.type);
      const bool same = now.value == change.value && (!now.value || now.type == change.type);
      if (theyChanged && !same) {
        oConflicts.push_back({change.repository, change.key, "value", now.value.value_or("(none)"),
                              change.value.value_or("(none)")});
      } else {
        next.value = change.value;
        next.type = change.value ? change.type : std::string();
      }
    }
    if (change.lockChanged) {
      const bool theyChanged = now.locked != base.locked;
      if (theyChanged && now.locked != change.locked)
        oConflicts.push_back({change.repository, change.key, "lock", now.locked ? "locked" : "open",
                              change.locked ? "locked" : "open"});
      else
        next.locked = change.locked;
    }
    if (next.value == now.value && next.type == now.type && next.locked == now.locked) continue;
    auto text = [](const std::optional<std::string>& iText) -> ZorSiteValue { return iText; };
    auto type = [](const ZorSiteRow& iRow) -> ZorSiteValue {
      return iRow.value ? ZorSiteValue(iRow.type) : std::nullopt;
    };
    if (!db.Execute("INSERT INTO zor_setting (repository, key, type, value, locked, revision)"
                    " VALUES ($1, $2, $3, $4, $5, $6)"
                    " ON CONFLICT (repository, key) DO UPDATE SET type = $3, value = $4,"
                    " locked = $5, revision = $6",
                    {change.repository, change.key, type(next), text(next.value),
                     std::string(next.locked ? "true" : "false"), revision},
                    nullptr, oError) ||
        !db.Execute("INSERT INTO zor_setting_audit (os_user, os_host, repository, key,"
                    " old_type, old_value, new_type, new_value, old_locked, new_locked, revision)"
                    " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)",
                    {user, host, change.repository, change.key, type(now), text(now.value),
                     type(next), text(next.value), std::string(now.locked ? "true" : "false"),
                     std::string(next.locked ? "true" : "false"), revision},
                    nullptr, oError)) {
      Rollback(db);
      return false;
    }
    wrote = true;
  }
  if (!wrote) {
    Rollback(db);
    return true;
  }
  if (!db.Execute("UPDATE zor_settings_state SET revision = $1", {revision}, nullptr, oError) ||
      !db.Execute("SELECT pg_notify($1, $2)", {std::string(kChannel), revision}, nullptr, oError) ||
      !db.Execute("COMMIT", {}, nullptr, oError)) {
    Rollback(db);
    return false;
  }
  return true;
}

bool ZorSiteLevel::Audit(const std::string& iRepository, const std::string& iKey,
                         const std::string& iSince, std::vector<std::vector<std::string>>& oRows,
                         std::string& oError) {
  if (!Connect(oError)) return false;
  ZorSiteRows rows;
  if (!_connection->Execute("SELECT to_regclass('zor_setting_audit') IS NOT NULL", {}, &rows,
                            oError))
    return false;
  if (rows.empty() || !IsTrue(rows[0][0])) return true;
  rows.clear();
  // Every filter is a bound parameter; an empty one matches everything.
  if (!_connection->Execute(
          "SELECT to_char(changed_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"'),"
          " os_user, os_host, db_user, repository, key, old_type, old_value, new_type,"
          " new_value, old_locked, new_locked FROM zor_setting_audit"
          " WHERE ($1 = '' OR repository = $1) AND ($2 = '' OR key = $2)"
          " AND ($3 = '' OR changed_at >= $3::timestamptz) ORDER BY id",
          {iRepository, iKey, iSince}, &rows, oError))
    return false;
  for (const auto& columns : rows) {
    std::vector<std::string> row;
    for (const ZorSiteValue& column : columns) row.push_back(column.value_or(""));
    oRows.push_back(std::move(row));
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// The seat's copy: one header line with the body's length and checksum, then the body. A copy
// that is not whole, or is of another level, is not used.

namespace {

const char kCopyMagic[] = "zor-site-level-copy 1";

}  // namespace

namespace {

// The body is one field a tab, one row a line; a field's '%', tab and line ends as %XX, so any
// text the database holds comes back as it was.
void AppendField(std::string& ioOut, std::string_view iText) {
  for (char c : iText) {
    if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      ioOut += escaped;
    } else {
      ioOut += c;
    }
  }
}

bool TakeField(std::string_view iText, std::string& oField) {
  // Most fields hold nothing escaped.
  size_t percent = iText.find('%');
  oField.assign(iText.substr(0, percent));
  for (size_t i = percent; i < iText.size(); ++i) {
    if (iText[i] != '%') {
      oField += iText[i];
      continue;
    }
    unsigned value = 0;
    if (i + 2 >= iText.size() ||
        std::from_chars(iText.data() + i + 1, iText.data() + i + 3, value, 16).ptr !=
            iText.data() + i + 3)
      return false;
    oField += static_cast<char>(value);
    i += 2;
  }
  return true;
}

// The tab-separated fields of one line, at most kMaxFields; a line of more gives
// kMaxFields + 1.
const size_t kMaxFields = 8;
size_t Fields(std::string_view iLine, std::string_view (&oFields)[kMaxFields]) {
  size_t count = 0, start = 0;
  for (;;) {
    const size_t tab = iLine.find('\t', start);
    if (count == kMaxFields) return kMaxFields + 1;
    oFields[count++] = iLine.substr(start, tab == std::string_view::npos ? tab : tab - start);
    if (tab == std::string_view::npos) return count;
    start = tab + 1;
  }
}

long long Number(std::string_view iText) {
  long long value = 0;
  std::from_chars(iText.data(), iText.data() + iText.size(), value);
  return value;
}

}  // namespace

std::string ZorSiteLevel::CopyBytes() const {
  std::string body = "level\t";
  AppendField(body, _name);
  body += "\nsite\t";
  AppendField(body, _site);
  body += "\nrevision\t" + std::to_string(_revision) + "\n";
  for (const auto& [name, rows] : _repositories) {
    for (const auto& [key, row] : rows) {
      body += "row\t";
      AppendField(body, name);
      body += '\t';
      AppendField(body, key);
      body += '\t';
      AppendField(body, row.type);
      body += '\t';
      if (row.value) AppendField(body, *row.value);
      body += row.value ? "\tv\t" : "\t-\t";
      body += row.locked ? "1\t" : "0\t";
      body += std::to_string(row.revision);
      body += '\n';
    }
  }
  return std::string(kCopyMagic) + " " + std::to_string(body.size()) + " " + Hex(Checksum(body)) +
         "\n" + body;
}

void ZorSiteLevel::WriteCopy() {
  const std::string path = CopyPath();
  std::string bytes = std::move(_copyBytes);
  _copyBytes.clear();
  if (path.empty() || _copiedRevision == _revision) return;
  if (bytes.empty()) bytes = CopyBytes();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::string error;
  if (ec || !ZorSettingFileWriter::Replace(path, bytes, error)) {
    ZOR_ERROR("The copy of settings level " + _name + " could not be written to \"" + path +
              "\" (" + (ec ? ec.message() : error) + ")");
    return;
  }
  _copiedRevision = _revision;
}

bool ZorSiteLevel::ReadCopy(std::string& oProblem) {
  _repositories.clear();
  _fileTexts.clear();
  _revision = 0;
  _site.clear();
  const std::string path = CopyPath();
  if (path.empty()) {
    oProblem = "there is no settings directory to keep a copy of it in";
    return false;
  }
  zor::settings::Document file = zor::settings::ReadBytes(path);
  if (file.state == zor::settings::FileState::Missing) {
    oProblem = "this seat has no copy of it";
    return false;
  }
  auto refuse = [&](const std::string& iWhy) {
    oProblem = "its copy \"" + path + "\" is refused (" + iWhy + ")";
    _repositories.clear();
    _fileTexts.clear();
    _revision = 0;
    _site.clear();
    return false;
  };
  if (file.state != zor::settings::FileState::Ok) return refuse(file.problem);
  const std::string& bytes = file.bytes;
  const size_t headerEnd = bytes.find('\n');
  if (bytes.rfind(kCopyMagic, 0) != 0 || headerEnd == std::string::npos)
    return refuse("not a copy of a settings level");
  unsigned long long size = 0;
  char checksum[17] = {};
  if (std::sscanf(bytes.c_str() + sizeof kCopyMagic, "%llu %16[0-9a-f]", &size, checksum) != 2)
    return refuse("its header is damaged");
  const std::string_view body = std::string_view(bytes).substr(headerEnd + 1);
  if (body.size() != size) return refuse("it is not whole");
  if (Hex(Checksum(body)) != checksum) return refuse("its checksum does not match");
  // The checksum says this is the body as written; its lines are still checked one by one.
  size_t start = 0;
  int line = 0;
  std::string a, b, c, d;
  std::string_view fields[kMaxFields];
  // The copy is written sorted: each row goes to the end of the repository before it.
  std::string repositoryName;
  ZorSiteRepository* repository = nullptr;
  while (start < body.size()) {
    size_t end = body.find('\n', start);
    if (end == std::string_view::npos) return refuse("it does not hold a level");
    const size_t count = Fields(body.substr(start, end - start), fields);
    start = end + 1;
    ++line;
    if (line == 1) {
      if (count != 2 || fields[0] != "level" || !TakeField(fields[1], a))
        return refuse("it does not hold a level");
      if (a != _name) return refuse("it is a copy of another level");
    } else if (line == 2) {
      if (count != 2 || fields[0] != "site" || !TakeField(fields[1], _site))
        return refuse("it does not hold a level");
    } else if (line == 3) {
      if (count != 2 || fields[0] != "revision") return refuse("it does not hold a level");
      _revision = Number(fields[1]);
    } else {
      if (count != 8 || fields[0] != "row" || !TakeField(fields[1], a) ||
          !TakeField(fields[2], b) || !TakeField(fields[3], c) || !TakeField(fields[4], d) ||
          (fields[5] != "v" && fields[5] != "-") || (fields[6] != "0" && fields[6] != "1"))
        return refuse("it does not hold a level");
      ZorSiteRow row;
      row.type = c;
      if (fields[5] == "v") row.value = d;
      row.locked = fields[6] == "1";
      row.revision = Number(fields[7]);
      if (!repository || a != repositoryName) {
        repository = &_repositories[a];
        repositoryName = a;
      }
      repository->emplace_hint(repository->end(), b, std::move(row));
    }
  }
  if (line < 3) return refuse("it does not hold a level");
  _copiedRevision = _revision;
  return true;
}

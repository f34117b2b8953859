#include "ZorPLMStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "../settings/ZorSettingValue.h"
#include "ZorGetEnv.h"
#include "ZorPLMSchema.h"
#include "ZorPLMSqlConnection.h"
#include "ZorSettingEnvironment.h"
#include "ZorSysSettingRepository.h"
#include "ZorUuid.h"

namespace {

const char kDefaultFileName[] = "PLMObjects.sqlite";
const size_t kAnalyzeAfter = 1000;
const char kObjectColumns[] = "o.id, o.physical_id, o.type, o.alias, o.external_id, o.revision";

bool IsPostgresLocation(const std::string& iLocation) {
  return iLocation.rfind("postgresql://", 0) == 0 || iLocation.rfind("postgres://", 0) == 0;
}

// '%', '/' and control characters as %XX, so that the parts of a key text never run together.
std::string EscapeKeyPart(const std::string& iPart) {
  std::string out;
  for (unsigned char c : iPart) {
    if (c == '%' || c == '/' || c < 0x20 || c == 0x7f) {
      char buffer[4];
      std::snprintf(buffer, sizeof buffer, "%%%02X", c);
      out += buffer;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string PercentDecoded(const std::string& iText) {
  const auto hex = [](char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
  };
  std::string out;
  for (size_t i = 0; i < iText.size(); ++i) {
    if (iText[i] == '%' && i + 2 < iText.size() && hex(iText[i + 1]) >= 0 &&
        hex(iText[i + 2]) >= 0) {
      out += static_cast<char>(hex(iText[i + 1]) * 16 + hex(iText[i + 2]));
      i += 2;
    } else {
      out += iText[i];
    }
  }
  return out;
}

bool IsPhysicalId(const std::string& iText) {
  return iText.size() == 32 && std::all_of(iText.begin(), iText.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string NewPhysicalId() {
  unsigned char bytes[16];
  ZorUuid().GetBytes(bytes);
  std::string hex;
  for (unsigned char b : bytes) {
    char buffer[3];
    std::snprintf(buffer, sizeof buffer, "%02x", b);
    hex += buffer;
  }
  return hex;
}

std::string Text(const ZorPLMSqlValue& iValue) {
  return iValue ? *iValue : std::string();
}

// Ends a transaction that failed; its own failure changes nothing more.
void Rollback(ZorPLMSqlConnection& iConnection) {
  std::string ignored;
  iConnection.Execute("ROLLBACK", {}, nullptr, ignored);
}

// Whether a text can be stored and found back the same on every backend: PostgreSQL's texts end
// at a NUL byte and must be valid in the database's encoding.
bool IsStorable(const std::string& iText) {
  return iText.find('\0') == std::string::npos && ZorIsValidUtf8(iText);
}

// Why iText cannot be stored as iWhat, or "" when it can.
std::string TextProblem(const std::string& iWhat, const std::string& iText, size_t iLimit) {
  if (iText.find('\0') != std::string::npos) return iWhat + " holds a NUL byte";
  if (!ZorIsValidUtf8(iText)) return iWhat + " is not UTF-8 text";
  if (iText.size() > iLimit) return iWhat + " is longer than " + std::to_string(iLimit) + " bytes";
  return std::string();
}

std::string RecordProblem(const ZorPLMObjectRecord& iRecord) {
  struct Field {
    std::string what;
    const std::string& text;
    size_t limit;
  };
  std::vector<Field> fields = {
      {"the type", iRecord.type, ZorPLMStore::kMaxNameBytes},
      {"the alias", iRecord.alias, ZorPLMStore::kMaxAliasBytes},
      {"the external identifier", iRecord.externalId, ZorPLMStore::kMaxNameBytes},
      {"the revision", iRecord.revision, ZorPLMStore::kMaxRevisionBytes}};
  for (const auto& [name, value] : iRecord.attributes) {
    fields.push_back({"an attribute name", name, ZorPLMStore::kMaxNameBytes});
    fields.push_back({"the value of attribute " + name, value, ZorPLMStore::kMaxValueBytes});
  }
  for (const Field& field : fields)
    if (std::string problem = TextProblem(field.what, field.text, field.limit); !problem.empty())
      return problem;
  return std::string();
}

// The store's tables, created by one process at a time.
bool CreateSchema(ZorPLMSqlConnection& iConnection, std::string& oError) {
  if (!iConnection.Execute(iConnection.BeginWrite(), {}, nullptr, oError)) return false;
  bool ok = !iConnection.SchemaLock() ||
            iConnection.Execute(iConnection.SchemaLock(), {}, nullptr, oError);
  for (const std::string& statement : ZorPLMSchemaStatements(iConnection.IdentityColumn()))
    ok = ok && iConnection.Execute(statement, {}, nullptr, oError);
  ok = ok && iConnection.Execute("COMMIT", {}, nullptr, oError);
  if (!ok) Rollback(iConnection);
  return ok;
}

bool HoldsStore(ZorPLMSqlConnection& iConnection, std::string& oError) {
  for (const std::string& probe : ZorPLMSchemaProbes()) {
    ZorPLMSqlFailure failure = ZorPLMSqlFailure::None;
    if (iConnection.Execute(probe, {}, nullptr, oError, &failure)) continue;
    if (failure == ZorPLMSqlFailure::MissingSchema)
      oError = iConnection.Name() + ": not a PLM object store";
    return false;
  }
  for (const std::string& table : ZorPLMSchemaTables()) {
    ZorPLMSqlRows rows;
    if (!iConnection.Execute(iConnection.PlainTableQuery(), {table}, &rows, oError)) return false;
    if (rows.empty()) {
      oError = iConnection.Name() + ": not a PLM object store";
      return false;
    }
  }
  return true;
}

}  // namespace

std::string ZorPLMObjectRecord::UniqueKeyText() const {
  if (externalId.empty()) return std::string();
  return EscapeKeyPart(type) + "/" + EscapeKeyPart(externalId) + "/" +
         EscapeKeyPart(revision.empty() ? "A" : revision);
}

bool ZorPLMObjectRecord::FindAttribute(const std::string& iName, std::string& oValue) const {
  for (const auto& [name, value] : attributes) {
    if (name == iName) {
      oValue = value;
      return true;
    }
  }
  return false;
}

std::string ZorPLMStore::DefaultLocation(bool* oNamed) {
  if (oNamed) *oNamed = true;
  if (const char* env = ZorGetEnv("ZOR_PLM_DATABASE"); env && *env) return env;
  if (ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository("PLMConnection", 0)) {
    ZorUnicodeString location;
    if (rep->ReadAttr("PLMDatabase", &location) == 1 && !location.IsEmpty()) return location.Std();
  }
  if (oNamed) *oNamed = false;
  const std::string dir = ZorSettingEnvironment::UserDirectory();
  return dir.empty() ? std::string() : dir + "/" + kDefaultFileName;
}

bool ZorPLMStore::DefaultStoreNotMadeYet(std::string* oLocation) {
  bool named = true;
  const std::string location = DefaultLocation(&named);
  // A location someone named and that is missing is more likely a typing slip.
  if (named || location.empty()) return false;
  struct stat info;
  if (stat(location.c_str(), &info) == 0 || errno != ENOENT) return false;
  if (oLocation) *oLocation = location;
  return true;
}

std::string ZorPLMStore::Describe(const std::string& iLocation) {
  if (!IsPostgresLocation(iLocation)) return iLocation;
  // postgresql://user:secret@host/db -> postgresql://user:***@host/db. A secret may hold '/', ':'
  // or '@', which the server's library then fails to read, and its message would show the rest:
  // the user part runs to the last '@' before the parameters.
  std::string text = iLocation;
  const size_t scheme = text.find("://") + 3;
  const size_t query = text.find('?', scheme);
  const size_t at = query == std::string::npos ? text.rfind('@') : text.rfind('@', query);
  if (at != std::string::npos && at >= scheme) {
    const size_t colon = text.find(':', scheme);
    if (colon < at) text.replace(colon + 1, at - colon - 1, "***");
  }
  const size_t params = text.find('?', scheme);
  if (params == std::string::npos) return text;
  // Parameter names are read percent-decoded: "%70assword" names the password too.
  std::string out = text.substr(0, params + 1);
  for (size_t start = params + 1;;) {
    const size_t end = text.find('&', start);
    std::string param = text.substr(start, end == std::string::npos ? end : end - start);
    const size_t eq = param.find('=');
    if (eq != std::string::npos && PercentDecoded(param.substr(0, eq)) == "password")
      param = param.substr(0, eq + 1) + "***";
    out += param;
    if (end == std::string::npos) return out;
    out += '&';
    start = end + 1;
  }
}

std::unique_ptr<ZorPLMStore> ZorPLMStore::Open(const std::string& iLocation, ZorPLMOpenMode iMode,
                                               std::string& oError) {
  std::unique_ptr<ZorPLMSqlConnection> connection =
      IsPostgresLocation(iLocation) ? ZorPLMSqlBackends::OpenPostgres(iLocation, iMode, oError)
                                    : ZorPLMSqlBackends::OpenSqlite(iLocation, iMode, oError);
  if (!connection) return nullptr;
  if (connection->MayCreateSchema() && !CreateSchema(*connection, oError)) return nullptr;
  if (!HoldsStore(*connection, oError)) return nullptr;
  // A damaged file written to would lose more than it holds now.
  if (iMode != ZorPLMOpenMode::Read && !connection->CheckIntegrity(oError)) return nullptr;
  return std::unique_ptr<ZorPLMStore>(new ZorPLMStore(std::move(connection)));
}

ZorPLMStore::ZorPLMStore(std::unique_ptr<ZorPLMSqlConnection> iConnection)
    : _pConnection(std::move(iConnection)) {}

ZorPLMStore::~ZorPLMStore() = default;

const char* ZorPLMStore::BackendName() const {
  return _pConnection->Backend();
}

ZorPLMStatus ZorPLMStore::Add(ZorPLMObjectRecord& ioRecord, std::string& oError) {
  std::vector<ZorPLMObjectRecord> records(1, ioRecord);
  const ZorPLMStatus status = AddAll(records, oError);
  if (status == ZorPLMStatus::Ok) ioRecord = records[0];
  return status;
}

ZorPLMStatus ZorPLMStore::AddAll(std::vector<ZorPLMObjectRecord>& ioRecords, std::string& oError) {
  ZorPLMSqlConnection& db = *_pConnection;
  if (!db.Execute(db.BeginWrite(), {}, nullptr, oError)) return ZorPLMStatus::Unavailable;
  for (ZorPLMObjectRecord& record : ioRecords) {
    const ZorPLMStatus status = Insert(record, oError);
    if (status != ZorPLMStatus::Ok) {
      Rollback(db);
      return status;
    }
  }
  if (!db.Execute("COMMIT", {}, nullptr, oError)) {
    Rollback(db);
    return ZorPLMStatus::Unavailable;
  }
  // After a bulk load the planner's statistics are stale, and a planner that believes the
  // tables small scans them instead of walking the scope index; a failure here loses nothing.
  if (ioRecords.size() >= kAnalyzeAfter) {
    std::string ignored;
    db.Execute("ANALYZE", {}, nullptr, ignored);
  }
  return ZorPLMStatus::Ok;
}

ZorPLMStatus ZorPLMStore::AddMissing(std::vector<ZorPLMObjectRecord>& ioRecords, int& oKept,
                                     std::string& oError) {
  ZorPLMSqlConnection& db = *_pConnection;
  // A server lets another seat commit the same keys between the look-up and the insert; the
  // next attempt finds them stored. SQLite's write lock already keeps others out.
  const int kAttempts = 3;
  for (int attempt = 1;; ++attempt) {
    oKept = 0;
    if (!db.Execute(db.BeginWrite(), {}, nullptr, oError)) return ZorPLMStatus::Unavailable;
    ZorPLMStatus status = ZorPLMStatus::Ok;
    for (ZorPLMObjectRecord& record : ioRecords) {
      const std::string key = record.UniqueKeyText();
      ZorPLMSqlRows rows;
      if (!key.empty() && IsStorable(key) &&
          !db.Execute("SELECT 1 FROM plm_object WHERE unique_key = ?", {key}, &rows, oError)) {
        status = ZorPLMStatus::Unavailable;
        break;
      }
      if (!rows.empty()) {
        ++oKept;
        continue;
      }
      status = Insert(record, oError);
      if (status != ZorPLMStatus::Ok) break;
    }
    if (status == ZorPLMStatus::Ok) {
      if (db.Execute("COMMIT", {}, nullptr, oError)) return ZorPLMStatus::Ok;
      status = ZorPLMStatus::Unavailable;
    }
    Rollback(db);
    if (status != ZorPLMStatus::Duplicate || attempt == kAttempts) return status;
  }
}

bool ZorPLMStore::Complete(ZorPLMObjectRecord& ioRecord, std::string& oError) {
  if (ioRecord.type.empty() || ioRecord.alias.empty()) {
    oError = "a PLM object needs a type and an alias";
    return false;
  }
  if (ioRecord.physicalId.empty()) ioRecord.physicalId = NewPhysicalId();
  if (!IsPhysicalId(ioRecord.physicalId)) {
    oError = "a physical identifier is 32 lower-case hexadecimal digits";
    return false;
  }
  if (ioRecord.revision.empty()) ioRecord.revision = "A";
  if (const std::string problem = RecordProblem(ioRecord); !problem.empty()) {
    oError = problem;
    return false;
  }
  std::sort(ioRecord.attributes.begin(), ioRecord.attributes.end());
  for (size_t i = 0; i < ioRecord.attributes.size(); ++i) {
    if (ioRecord.attributes[i].first.empty() ||
        (i > 0 && ioRecord.attributes[i].first == ioRecord.attributes[i - 1].first)) {
      oError = "attribute names must be given once each and not be empty";
      return false;
    }
  }
  return true;
}

ZorPLMStatus ZorPLMStore::Insert(ZorPLMObjectRecord& ioRecord, std::string& oError) {
  if (!Complete(ioRecord, oError)) return ZorPLMStatus::Invalid;
  const std::string key = ioRecord.UniqueKeyText();
  ZorPLMSqlConnection& db = *_pConnection;
  ZorPLMSqlRows rows;
  ZorPLMSqlFailure failure = ZorPLMSqlFailure::None;
  if (!db.Execute("INSERT INTO plm_object (physical_id, type, alias, external_id, revision,"
                  " unique_key) VALUES (?, ?, ?, ?, ?, ?) RETURNING id",
                  {ioRecord.physicalId, ioRecord.type, ioRecord.alias,
                   ioRecord.externalId.empty() ? ZorPLMSqlValue() : ioRecord.externalId,
                   ioRecord.revision, key.empty() ? ZorPLMSqlValue() : key},
                  &rows, oError, &failure) ||
      rows.size() != 1 || !rows[0][0]) {
    if (failure == ZorPLMSqlFailure::UniqueViolation) {
      oError = key.empty() ? "physical identifier " + ioRecord.physicalId + " is already stored"
                           : "unique key " + key + " is already stored";
      return ZorPLMStatus::Duplicate;
    }
    return ZorPLMStatus::Unavailable;
  }
  const std::string id = *rows[0][0];
  for (const auto& [name, value] : ioRecord.attributes) {
    if (!db.Execute("INSERT INTO plm_attribute (object_id, name, value) VALUES (?, ?, ?)",
                    {id, name, value}, nullptr, oError))
      return ZorPLMStatus::Unavailable;
  }
  return ZorPLMStatus::Ok;
}

ZorPLMStatus ZorPLMStore::Remove(const std::string& iKey, std::string& oError) {
  if (!IsStorable(iKey)) {
    oError = "no PLM object has the key " + iKey;
    return ZorPLMStatus::NotFound;
  }
  ZorPLMSqlConnection& db = *_pConnection;
  if (!db.Execute(db.BeginWrite(), {}, nullptr, oError)) return ZorPLMStatus::Unavailable;
  ZorPLMSqlRows rows;
  if (!db.Execute("SELECT id FROM plm_object WHERE unique_key = ? OR physical_id = ?", {iKey, iKey},
                  &rows, oError)) {
    Rollback(db);
    return ZorPLMStatus::Unavailable;
  }
  if (rows.empty()) {
    Rollback(db);
    oError = "no PLM object has the key " + iKey;
    return ZorPLMStatus::NotFound;
  }
  for (const auto& row : rows) {
    if (!db.Execute("DELETE FROM plm_attribute WHERE object_id = ?", {row[0]}, nullptr, oError) ||
        !db.Execute("DELETE FROM plm_object WHERE id = ?", {row[0]}, nullptr, oError)) {
      Rollback(db);
      return ZorPLMStatus::Unavailable;
    }
  }
  if (!db.Execute("COMMIT", {}, nullptr, oError)) {
    Rollback(db);
    return ZorPLMStatus::Unavailable;
  }
  return ZorPLMStatus::Ok;
}

ZorPLMStatus ZorPLMStore::Find(const std::string& iKey, ZorPLMObjectRecord& oRecord,
                               std::string& oError) {
  ZorPLMSqlRows rows;
  if (IsStorable(iKey) &&
      !_pConnection->Execute(std::string("SELECT ") + kObjectColumns +
                                 " FROM plm_object o WHERE o.unique_key = ? OR o.physical_id = ?"
                                 " ORDER BY o.id LIMIT 1",
                             {iKey, iKey}, &rows, oError))
    return ZorPLMStatus::Unavailable;
  if (rows.empty()) {
    oError = "no PLM object has the key " + iKey;
    return ZorPLMStatus::NotFound;
  }
  ZorPLMSqlRows attributes;
  if (!_pConnection->Execute(
          "SELECT name, value FROM plm_attribute WHERE object_id = ? ORDER BY name", {rows[0][0]},
          &attributes, oError))
    return ZorPLMStatus::Unavailable;
  oRecord = ZorPLMObjectRecord();
  oRecord.physicalId = Text(rows[0][1]);
  oRecord.type = Text(rows[0][2]);
  oRecord.alias = Text(rows[0][3]);
  oRecord.externalId = Text(rows[0][4]);
  oRecord.revision = Text(rows[0][5]);
  for (const auto& a : attributes) oRecord.attributes.emplace_back(Text(a[0]), Text(a[1]));
  return ZorPLMStatus::Ok;
}

std::string ZorPLMStore::ListQuery(const ZorPLMScope& iScope,
                                   std::vector<std::string>& oParams) const {
  std::string sql = std::string("SELECT ") + kObjectColumns + " FROM plm_object o";
  std::string where;
  if (!iScope.types.empty()) {
    where += "o.type IN (";
    for (size_t i = 0; i < iScope.types.size(); ++i) {
      where += i ? ", ?" : "?";
      oParams.push_back(iScope.types[i]);
    }
    where += ")";
  }
  for (const auto& [name, value] : iScope.attributes) {
    if (!where.empty()) where += " AND ";
    where +=
        "EXISTS (SELECT 1 FROM plm_attribute a WHERE a.object_id = o.id AND a.name = ? AND"
        " a.value = ?)";
    oParams.push_back(name);
    oParams.push_back(value);
  }
  if (!where.empty()) sql += " WHERE " + where;
  // Ordered as the scope index is, so the first page is read from the index's start and costs
  // the same whatever the store holds.
  sql += " ORDER BY o.type, o.alias, o.id LIMIT ? OFFSET ?";
  return sql;
}

ZorPLMStatus ZorPLMStore::List(const ZorPLMScope& iScope, int iOffset, int iLimit,
                               std::vector<ZorPLMObjectRecord>& oRecords, std::string& oError) {
  oRecords.clear();
  std::vector<std::string> params;
  const std::string sql = ListQuery(iScope, params);
  // No stored object has a text that could not be stored.
  if (!std::all_of(params.begin(), params.end(), IsStorable)) return ZorPLMStatus::Ok;
  std::vector<ZorPLMSqlValue> values(params.begin(), params.end());
  values.emplace_back(std::to_string(std::max(iLimit, 0)));
  values.emplace_back(std::to_string(std::max(iOffset, 0)));
  ZorPLMSqlRows rows;
  if (!_pConnection->Execute(sql, values, &rows, oError)) return ZorPLMStatus::Unavailable;
  if (rows.empty()) return ZorPLMStatus::Ok;

  std::string in;
  std::vector<ZorPLMSqlValue> ids;
  for (const auto& row : rows) {
    in += ids.empty() ? "?" : ", ?";
    ids.push_back(row[0]);
  }
  ZorPLMSqlRows attributes;
  if (!_pConnection->Execute(
          "SELECT object_id, name, value FROM plm_attribute WHERE object_id IN (" + in +
              ") ORDER BY object_id, name",
          ids, &attributes, oError))
    return ZorPLMStatus::Unavailable;
  for (const auto& row : rows) {
    ZorPLMObjectRecord record;
    record.physicalId = Text(row[1]);
    record.type = Text(row[2]);
    record.alias = Text(row[3]);
    record.externalId = Text(row[4]);
    record.revision = Text(row[5]);
    for (const auto& a : attributes)
      if (a[0] == row[0]) record.attributes.emplace_back(Text(a[1]), Text(a[2]));
    oRecords.push_back(std::move(record));
  }
  return ZorPLMStatus::Ok;
}

ZorPLMStatus ZorPLMStore::ExplainList(const ZorPLMScope& iScope, int iLimit, std::string& oPlan,
                                      std::string& oError) {
  std::vector<std::string> params;
  const std::string sql = _pConnection->ExplainPrefix() + ListQuery(iScope, params);
  std::vector<ZorPLMSqlValue> values(params.begin(), params.end());
  values.emplace_back(std::to_string(std::max(iLimit, 0)));
  values.emplace_back("0");
  ZorPLMSqlRows rows;
  if (!_pConnection->Execute(sql, values, &rows, oError)) return ZorPLMStatus::Unavailable;
  oPlan.clear();
  for (const auto& row : rows) {
    // SQLite: id, parent, unused, detail; PostgreSQL: one text line.
    oPlan += Text(row.back());
    oPlan += "\n";
  }
  return ZorPLMStatus::Ok;
}

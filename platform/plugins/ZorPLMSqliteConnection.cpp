// The embedded backend of the PLM object store: one SQLite database file.

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "ZorPLMSqlConnection.h"

namespace {

// Writers of other processes hold the file's lock briefly; waiting this long for it is still
// quick for a person and long enough for any single write.
const int kBusyTimeoutMs = 10000;

// The longest text or row the store keeps is well under this. A file made elsewhere may hold
// longer ones, or columns computed into texts of a gigabyte from a few bytes on disk; reading
// such a row is refused instead of filling the memory.
const int kMaxValueBytes = 1 << 20;

// Names that SQLite keeps in memory or reads as a URI, whose parameters may do the same: what is
// added there is gone at exit, so a store is never opened under them.
bool KeepsNothingOnDisk(const std::string& iPath) {
  return iPath == ":memory:" || iPath.rfind("file:", 0) == 0;
}

class ZorPLMSqliteConnection : public ZorPLMSqlConnection {
 public:
  ZorPLMSqliteConnection(sqlite3* ipDb, std::string iPath, bool iMayCreateSchema)
      : _pDb(ipDb), _path(std::move(iPath)), _bMayCreateSchema(iMayCreateSchema) {}
  ~ZorPLMSqliteConnection() override { sqlite3_close_v2(_pDb); }

  const char* Backend() const override { return "sqlite"; }
  const char* BeginWrite() const override { return "BEGIN IMMEDIATE"; }
  const char* ExplainPrefix() const override { return "EXPLAIN QUERY PLAN "; }

  const std::string& Name() const override { return _path; }
  const char* IdentityColumn() const override { return "INTEGER PRIMARY KEY AUTOINCREMENT"; }
  bool MayCreateSchema() const override { return _bMayCreateSchema; }
  const char* SchemaLock() const override { return nullptr; }
  const char* PlainTableQuery() const override {
    return "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"
           " AND sql NOT LIKE 'CREATE VIRTUAL%'";
  }

  bool CheckIntegrity(std::string& oError) override {
    ZorPLMSqlRows rows;
    std::string error;
    std::string reason;
    if (!Execute("PRAGMA quick_check", {}, &rows, error, nullptr))
      reason = sqlite3_errmsg(_pDb);
    else if (rows.empty() || rows[0].empty() || !rows[0][0])
      reason = "the check gave no answer";
    else if (*rows[0][0] != "ok")
      reason = *rows[0][0];
    if (reason.empty()) return true;
    for (char& c : reason)
      if (c == '\n') c = ' ';
    oError =
        _path + ": the database fails its integrity check, so nothing is written to it: " + reason;
    return false;
  }

  bool Execute(const std::string& iSql, const std::vector<ZorPLMSqlValue>& iParams,
               ZorPLMSqlRows* oRows, std::string& oError, ZorPLMSqlFailure* oFailure) override {
    if (oFailure) *oFailure = ZorPLMSqlFailure::None;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_pDb, iSql.c_str(), static_cast<int>(iSql.size()), &stmt, nullptr) !=
        SQLITE_OK) {
      // The store's statements are valid SQL: one that does not compile names a table or a
      // column that this database does not have.
      const bool missing = (sqlite3_extended_errcode(_pDb) & 0xff) == SQLITE_ERROR;
      Fail(nullptr, oError, oFailure);
      if (missing && oFailure) *oFailure = ZorPLMSqlFailure::MissingSchema;
      return false;
    }
    for (size_t i = 0; i < iParams.size(); ++i) {
      const int index = static_cast<int>(i) + 1;
      int rc = iParams[i]
                   ? sqlite3_bind_text(stmt, index, iParams[i]->data(),
                                       static_cast<int>(iParams[i]->size()), SQLITE_TRANSIENT)
                   : sqlite3_bind_null(stmt, index);
      if (rc != SQLITE_OK) return Fail(stmt, oError, oFailure);
    }
    for (;;) {
      int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) return Fail(stmt, oError, oFailure);
      if (!oRows) continue;
      std::vector<ZorPLMSqlValue> row;
      const int columns = sqlite3_column_count(stmt);
      for (int c = 0; c < columns; ++c) {
        const unsigned char* text = sqlite3_column_text(stmt, c);
        if (!text) {
          row.emplace_back(std::nullopt);
        } else {
          row.emplace_back(std::string(reinterpret_cast<const char*>(text),
                                       static_cast<size_t>(sqlite3_column_bytes(stmt, c))));
        }
      }
      oRows->push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return true;
  }

 private:
  bool Fail(sqlite3_stmt* ipStmt, std::string& oError, ZorPLMSqlFailure* oFailure) {
    const int code = sqlite3_extended_errcode(_pDb);
    oError = _path + ": " + sqlite3_errmsg(_pDb);
    if (oFailure)
      *oFailure = (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
                      ? ZorPLMSqlFailure::UniqueViolation
                      : ZorPLMSqlFailure::Other;
    sqlite3_finalize(ipStmt);
    return false;
  }

  sqlite3* _pDb;  // owned
  std::string _path;
  bool _bMayCreateSchema;
};

}  // namespace

std::unique_ptr<ZorPLMSqlConnection> ZorPLMOpenSqlite(const std::string& iPath,
                                                      ZorPLMOpenMode iMode, std::string& oError) {
  if (iPath.empty()) {
    oError = "no PLM database file is named";
    return nullptr;
  }
  if (KeepsNothingOnDisk(iPath)) {
    oError = iPath + ": in-memory and URI database names are refused; name the database file";
    return nullptr;
  }
  const bool create = iMode == ZorPLMOpenMode::Create;
  bool empty = true;
  struct stat info;
  if (stat(iPath.c_str(), &info) == 0) {
    // A FIFO or a device would block or be read as garbage; only a regular file can be a
    // database.
    if (!S_ISREG(info.st_mode)) {
      oError = iPath + ": not a regular file, so not a PLM database";
      return nullptr;
    }
    empty = info.st_size == 0;
  } else if (errno == ENOENT && !create) {
    oError = iPath + ": no such PLM database";
    return nullptr;
  }
  if (create) {
    // The settings directory of a fresh account may not exist yet.
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(iPath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  }
  sqlite3* db = nullptr;
  const int flags = iMode == ZorPLMOpenMode::Read
                        ? SQLITE_OPEN_READONLY
                        : SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(iPath.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    oError = iPath + ": " + (db ? sqlite3_errmsg(db) : "cannot open the PLM database");
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
  // A file of no bytes holds no other program's data; a store being created by another process
  // at this moment also looks like this, and the creation waits for its write lock.
  return std::make_unique<ZorPLMSqliteConnection>(db, iPath, create && empty);
}

// The entry point of the plugin libZorPLMSqlite, looked up by ZorPLMSqlBackends.
extern "C" ZOR_EXPORT ZorPLMSqlConnection* ZorPLMSqlite_Open(const std::string& iPath,
                                                             ZorPLMOpenMode iMode,
                                                             std::string& oError) {
  return ZorPLMOpenSqlite(iPath, iMode, oError).release();
}

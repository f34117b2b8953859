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

const char kSchema[] =
    "CREATE TABLE IF NOT EXISTS plm_object ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " physical_id TEXT NOT NULL UNIQUE,"
    " type TEXT NOT NULL,"
    " alias TEXT NOT NULL,"
    " external_id TEXT,"
    " revision TEXT NOT NULL,"
    " unique_key TEXT UNIQUE);"
    "CREATE TABLE IF NOT EXISTS plm_attribute ("
    " object_id INTEGER NOT NULL REFERENCES plm_object(id) ON DELETE CASCADE,"
    " name TEXT NOT NULL,"
    " value TEXT NOT NULL,"
    " PRIMARY KEY (object_id, name));"
    "CREATE INDEX IF NOT EXISTS plm_object_scope ON plm_object (type, alias, id);";

class ZorPLMSqliteConnection : public ZorPLMSqlConnection {
 public:
  ZorPLMSqliteConnection(sqlite3* ipDb, std::string iPath) : _pDb(ipDb), _path(std::move(iPath)) {}
  ~ZorPLMSqliteConnection() override { sqlite3_close_v2(_pDb); }

  const char* Backend() const override { return "sqlite"; }
  const char* BeginWrite() const override { return "BEGIN IMMEDIATE"; }
  const char* ExplainPrefix() const override { return "EXPLAIN QUERY PLAN "; }

  bool CreateSchema(std::string& oError) override {
    char* message = nullptr;
    if (sqlite3_exec(_pDb, "PRAGMA foreign_keys = ON", nullptr, nullptr, &message) != SQLITE_OK ||
        sqlite3_exec(_pDb, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
      oError = _path + ": " + (message ? message : sqlite3_errmsg(_pDb));
      sqlite3_free(message);
      return false;
    }
    return true;
  }

  bool Execute(const std::string& iSql, const std::vector<ZorPLMSqlValue>& iParams,
               ZorPLMSqlRows* oRows, std::string& oError, ZorPLMSqlFailure* oFailure) override {
    if (oFailure) *oFailure = ZorPLMSqlFailure::None;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_pDb, iSql.c_str(), static_cast<int>(iSql.size()), &stmt, nullptr) !=
        SQLITE_OK)
      return Fail(nullptr, oError, oFailure);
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
};

}  // namespace

std::unique_ptr<ZorPLMSqlConnection> ZorPLMOpenSqlite(const std::string& iPath, bool iCreate,
                                                      std::string& oError) {
  if (iPath.empty()) {
    oError = "no PLM database file is named";
    return nullptr;
  }
  struct stat info;
  if (stat(iPath.c_str(), &info) == 0) {
    // A FIFO or a device would block or be read as garbage; only a regular file can be a
    // database.
    if (!S_ISREG(info.st_mode)) {
      oError = iPath + ": not a regular file, so not a PLM database";
      return nullptr;
    }
  } else if (errno == ENOENT && !iCreate) {
    oError = iPath + ": no such PLM database";
    return nullptr;
  }
  if (iCreate) {
    // The settings directory of a fresh account may not exist yet.
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(iPath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  }
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | (iCreate ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(iPath.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    oError = iPath + ": " + (db ? sqlite3_errmsg(db) : "cannot open the PLM database");
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_extended_result_codes(db, 1);
  return std::make_unique<ZorPLMSqliteConnection>(db, iPath);
}

// The entry point of the plugin libZorPLMSqlite, looked up by ZorPLMSqlBackends.
extern "C" ZOR_EXPORT ZorPLMSqlConnection* ZorPLMSqlite_Open(const std::string& iPath, bool iCreate,
                                                             std::string& oError) {
  return ZorPLMOpenSqlite(iPath, iCreate, oError).release();
}

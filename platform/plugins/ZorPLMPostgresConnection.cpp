// The shared backend of the PLM object store: a PostgreSQL database that every seat of a site
// reaches with the same connection string.

#include <libpq-fe.h>

#include <cstring>

#include "ZorPLMSqlConnection.h"
#include "ZorPLMStore.h"

namespace {

// A server that is down or filtered must not hang the page that asked: libpq waits at most this
// long for a connection, unless the connection string names its own connect_timeout.
const char kConnectTimeoutSeconds[] = "5";

// Tables, created under an advisory lock: two seats creating them at once would otherwise race in
// the catalog and one would fail.
const char kSchema[] =
    "SELECT pg_advisory_xact_lock(7428190351);"
    "CREATE TABLE IF NOT EXISTS plm_object ("
    " id BIGSERIAL PRIMARY KEY,"
    " physical_id TEXT NOT NULL UNIQUE,"
    " type TEXT NOT NULL,"
    " alias TEXT NOT NULL,"
    " external_id TEXT,"
    " revision TEXT NOT NULL,"
    " unique_key TEXT UNIQUE);"
    "CREATE TABLE IF NOT EXISTS plm_attribute ("
    " object_id BIGINT NOT NULL REFERENCES plm_object(id) ON DELETE CASCADE,"
    " name TEXT NOT NULL,"
    " value TEXT NOT NULL,"
    " PRIMARY KEY (object_id, name));"
    "CREATE INDEX IF NOT EXISTS plm_object_scope ON plm_object (type, alias, id);";

void IgnoreNotice(void*, const char*) {}

// libpq's messages end with a newline.
std::string Message(const char* iText) {
  std::string text = iText ? iText : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

class ZorPLMPostgresConnection : public ZorPLMSqlConnection {
 public:
  ZorPLMPostgresConnection(PGconn* ipConn, std::string iName)
      : _pConn(ipConn), _name(std::move(iName)) {}
  ~ZorPLMPostgresConnection() override { PQfinish(_pConn); }

  const char* Backend() const override { return "postgresql"; }
  const char* BeginWrite() const override { return "BEGIN"; }
  const char* ExplainPrefix() const override { return "EXPLAIN "; }

  bool CreateSchema(std::string& oError) override {
    // A multi-statement text runs as one transaction, so the advisory lock covers it all.
    PGresult* result = PQexec(_pConn, kSchema);
    const bool ok =
        PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    if (!ok) oError = _name + ": " + Message(PQerrorMessage(_pConn));
    PQclear(result);
    return ok;
  }

  bool Execute(const std::string& iSql, const std::vector<ZorPLMSqlValue>& iParams,
               ZorPLMSqlRows* oRows, std::string& oError, ZorPLMSqlFailure* oFailure) override {
    if (oFailure) *oFailure = ZorPLMSqlFailure::None;
    // The store's SQL marks parameters with '?' and holds no other '?'.
    std::string sql;
    int number = 0;
    for (char c : iSql) {
      if (c == '?')
        sql += "$" + std::to_string(++number);
      else
        sql += c;
    }
    std::vector<const char*> values;
    values.reserve(iParams.size());
    for (const ZorPLMSqlValue& p : iParams) values.push_back(p ? p->c_str() : nullptr);
    PGresult* result = PQexecParams(_pConn, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                    values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
      if (oFailure)
        *oFailure = state && !std::strcmp(state, "23505") ? ZorPLMSqlFailure::UniqueViolation
                                                          : ZorPLMSqlFailure::Other;
      oError = _name + ": " + Message(PQerrorMessage(_pConn));
      PQclear(result);
      return false;
    }
    if (oRows) {
      const int rows = PQntuples(result);
      const int columns = PQnfields(result);
      for (int r = 0; r < rows; ++r) {
        std::vector<ZorPLMSqlValue> row;
        for (int c = 0; c < columns; ++c) {
          if (PQgetisnull(result, r, c))
            row.emplace_back(std::nullopt);
          else
            row.emplace_back(std::string(PQgetvalue(result, r, c),
                                         static_cast<size_t>(PQgetlength(result, r, c))));
        }
        oRows->push_back(std::move(row));
      }
    }
    PQclear(result);
    return true;
  }

 private:
  PGconn* _pConn;  // owned
  std::string _name;
};

}  // namespace

std::unique_ptr<ZorPLMSqlConnection> ZorPLMOpenPostgres(const std::string& iConnectionString,
                                                        std::string& oError) {
  const std::string name = ZorPLMStore::Describe(iConnectionString);
  // Our timeout comes first so that one named in the connection string wins over it.
  const char* keywords[] = {"connect_timeout", "dbname", nullptr};
  const char* values[] = {kConnectTimeoutSeconds, iConnectionString.c_str(), nullptr};
  PGconn* conn = PQconnectdbParams(keywords, values, 1);
  if (!conn) {
    oError = name + ": out of memory";
    return nullptr;
  }
  if (PQstatus(conn) != CONNECTION_OK) {
    oError = name + ": " + Message(PQerrorMessage(conn));
    PQfinish(conn);
    return nullptr;
  }
  PQsetNoticeProcessor(conn, IgnoreNotice, nullptr);
  return std::make_unique<ZorPLMPostgresConnection>(conn, name);
}

// The entry point of the plugin libZorPLMPostgres, looked up by ZorPLMSqlBackends.
extern "C" ZOR_EXPORT ZorPLMSqlConnection* ZorPLMPostgres_Open(const std::string& iConnectionString,
                                                               std::string& oError) {
  return ZorPLMOpenPostgres(iConnectionString, oError).release();
}

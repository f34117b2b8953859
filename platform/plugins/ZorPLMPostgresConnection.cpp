// The shared backend of the PLM object store: a PostgreSQL database that every seat of a site
// reaches with the same connection string.

#include <cstring>

#include "ZorPLMSqlConnection.h"
#include "ZorPLMStore.h"
#include "ZorPostgresSession.h"

namespace {

// Creators of the tables take this lock first: two seats creating them at once would otherwise
// race in the catalog and one would fail.
const char kSchemaLock[] = "SELECT pg_advisory_xact_lock(7428190351)";

ZorPLMSqlFailure FailureOf(const char* iState) {
  if (!iState) return ZorPLMSqlFailure::Other;
  if (!std::strcmp(iState, "23505")) return ZorPLMSqlFailure::UniqueViolation;
  // undefined_table, undefined_column
  if (!std::strcmp(iState, "42P01") || !std::strcmp(iState, "42703"))
    return ZorPLMSqlFailure::MissingSchema;
  return ZorPLMSqlFailure::Other;
}

using zor::postgres::Message;

class ZorPLMPostgresConnection : public ZorPLMSqlConnection {
 public:
  ZorPLMPostgresConnection(PGconn* ipConn, std::string iName, bool iMayCreateSchema)
      : _pConn(ipConn), _name(std::move(iName)), _bMayCreateSchema(iMayCreateSchema) {}
  ~ZorPLMPostgresConnection() override { PQfinish(_pConn); }

  const char* Backend() const override { return "postgresql"; }
  const char* BeginWrite() const override { return "BEGIN"; }
  const char* ExplainPrefix() const override { return "EXPLAIN "; }

  const std::string& Name() const override { return _name; }
  const char* IdentityColumn() const override { return "BIGSERIAL PRIMARY KEY"; }
  // A server's database is the site's to organise; the tables are added beside any others.
  bool MayCreateSchema() const override { return _bMayCreateSchema; }
  const char* SchemaLock() const override { return kSchemaLock; }
  // The name found as the store's queries find it, on the search path; an ordinary or a
  // partitioned table.
  const char* PlainTableQuery() const override {
    return "SELECT 1 FROM pg_class WHERE oid = to_regclass(?) AND relkind IN ('r', 'p')";
  }
  // The server checks its own pages.
  bool CheckIntegrity(std::string&) override { return true; }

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
    for (const ZorPLMSqlValue& p : iParams) {
      // Texts travel up to their first NUL: a longer one would arrive cut, so it never leaves.
      if (p && p->find('\0') != std::string::npos) {
        if (oFailure) *oFailure = ZorPLMSqlFailure::Other;
        oError = _name + ": a text holding a NUL byte cannot be sent";
        return false;
      }
    }
    std::string state;
    if (zor::postgres::Execute(_pConn, _name, sql, iParams, oRows, oError, &state)) return true;
    if (oFailure) *oFailure = FailureOf(state.c_str());
    return false;
  }

 private:
  PGconn* _pConn;  // owned
  std::string _name;
  bool _bMayCreateSchema;
};

}  // namespace

std::unique_ptr<ZorPLMSqlConnection> ZorPLMOpenPostgres(const std::string& iConnectionString,
                                                        ZorPLMOpenMode iMode, std::string& oError) {
  const std::string name = ZorPLMStore::Describe(iConnectionString);
  // The texts are UTF-8 whatever the string names, as the store checks them as such.
  PGconn* conn = zor::postgres::Connect(iConnectionString, name, "UTF8", oError);
  if (!conn) return nullptr;
  // A reader's session cannot change the database, whatever it runs.
  if (iMode == ZorPLMOpenMode::Read) {
    PGresult* result = PQexec(conn, "SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    if (!ok) {
      oError = name + ": " + Message(PQerrorMessage(conn));
      PQfinish(conn);
      return nullptr;
    }
  }
  return std::make_unique<ZorPLMPostgresConnection>(conn, name, iMode == ZorPLMOpenMode::Create);
}

// The PLM store's entry point in the plugin libZorPostgres, looked up by ZorPLMSqlBackends.
extern "C" ZOR_EXPORT ZorPLMSqlConnection* ZorPLMPostgres_Open(const std::string& iConnectionString,
                                                               ZorPLMOpenMode iMode,
                                                               std::string& oError) {
  return ZorPLMOpenPostgres(iConnectionString, iMode, oError).release();
}

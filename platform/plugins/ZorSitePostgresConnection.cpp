// A site level's connection to PostgreSQL, through libpq.

#include "ZorPLMStore.h"
#include "ZorPostgresSession.h"
#include "ZorSiteConnection.h"

namespace {

using zor::postgres::Message;

class ZorSitePostgresConnection : public ZorSiteConnection {
 public:
  ZorSitePostgresConnection(PGconn* ipConn, std::string iName)
      : _pConn(ipConn), _name(std::move(iName)) {}
  ~ZorSitePostgresConnection() override { PQfinish(_pConn); }

  // The SQL goes to libpq unchanged, so its parameters must already be written $1, $2.
  bool Execute(const std::string& iSql, const std::vector<ZorSiteValue>& iParams,
               ZorSiteRows* oRows, std::string& oError, std::string* oState) override {
    return zor::postgres::Execute(_pConn, _name, iSql, iParams, oRows, oError, oState);
  }

  bool ExecuteScript(const std::string& iSql, std::string& oError) override {
    // Unlike Execute, PQexec accepts several statements separated by semicolons; they run as one
    // transaction unless the script has its own BEGIN and COMMIT. Only the last result comes back,
    // and an error stops the rest.
    PGresult* result = PQexec(_pConn, iSql.c_str());
    const bool ok =
        PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    if (!ok) oError = _name + ": " + Message(PQerrorMessage(_pConn));
    PQclear(result);
    return ok;
  }

  // The descriptor stays libpq's: callers may wait on it but must not close it.
  int Socket() const override { return PQstatus(_pConn) == CONNECTION_OK ? PQsocket(_pConn) : -1; }

  bool TakeNotifications(int& oCount, std::string& oError) override {
    oCount = 0;
    // PQnotifies only looks at input already read, so pending data is taken in first, without
    // waiting for more.
    if (!PQconsumeInput(_pConn) || PQstatus(_pConn) != CONNECTION_OK) {
      oError = _name + ": " + Message(PQerrorMessage(_pConn));
      return false;
    }
    // Also drains notifications that arrived while other statements ran; channel and payload are
    // dropped and only the count is kept.
    while (PGnotify* notify = PQnotifies(_pConn)) {
      ++oCount;
      PQfreemem(notify);
    }
    return true;
  }

  // This is the last state libpq saw: a lost server shows only once a call on the connection has
  // noticed it.
  bool IsOpen() const override { return PQstatus(_pConn) == CONNECTION_OK; }

 private:
  PGconn* _pConn;  // owned
  std::string _name;
};

}  // namespace

std::unique_ptr<ZorSiteConnection> ZorSiteOpenPostgres(const std::string& iLocation,
                                                       std::string& oError) {
  const std::string name = ZorPLMStore::Describe(iLocation);
  PGconn* conn = zor::postgres::Connect(iLocation, name, nullptr, oError);
  if (!conn) return nullptr;
  return std::make_unique<ZorSitePostgresConnection>(conn, name);
}

// The site levels' entry point in the plugin libZorPostgres, looked up by ZorSiteBackends.
extern "C" ZOR_EXPORT ZorSiteConnection* ZorSitePostgres_Open(const std::string& iLocation,
                                                              std::string& oError) {
  // Ownership passes to the caller; the result is null on failure.
  return ZorSiteOpenPostgres(iLocation, oError).release();
}

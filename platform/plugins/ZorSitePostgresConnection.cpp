// A site level's connection to PostgreSQL, through libpq.

#include <libpq-fe.h>

#include "ZorPLMStore.h"
#include "ZorSiteConnection.h"

namespace {

// A server that is down or filtered must not hang a seat's start for long: its copy of the
// level serves meanwhile.
const char kConnectTimeoutSeconds[] = "5";

void IgnoreNotice(void*, const char*) {}

// libpq's messages end with a newline.
std::string Message(const char* iText) {
  std::string text = iText ? iText : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

class ZorSitePostgresConnection : public ZorSiteConnection {
 public:
  ZorSitePostgresConnection(PGconn* ipConn, std::string iName)
      : _pConn(ipConn), _name(std::move(iName)) {}
  ~ZorSitePostgresConnection() override { PQfinish(_pConn); }

  bool Execute(const std::string& iSql, const std::vector<ZorSiteValue>& iParams,
               ZorSiteRows* oRows, std::string& oError, std::string* oState) override {
    std::vector<const char*> values;
    values.reserve(iParams.size());
    for (const ZorSiteValue& p : iParams) values.push_back(p ? p->c_str() : nullptr);
    PGresult* result = PQexecParams(_pConn, iSql.c_str(), static_cast<int>(values.size()), nullptr,
                                    values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
      if (oState) *oState = state ? state : "";
      oError = _name + ": " + Message(PQerrorMessage(_pConn));
      PQclear(result);
      return false;
    }
    if (oRows) {
      const int rows = PQntuples(result);
      const int columns = PQnfields(result);
      oRows->reserve(oRows->size() + static_cast<size_t>(rows));
      for (int r = 0; r < rows; ++r) {
        std::vector<ZorSiteValue> row;
        row.reserve(static_cast<size_t>(columns));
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

  bool ExecuteScript(const std::string& iSql, std::string& oError) override {
    PGresult* result = PQexec(_pConn, iSql.c_str());
    const bool ok =
        PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    if (!ok) oError = _name + ": " + Message(PQerrorMessage(_pConn));
    PQclear(result);
    return ok;
  }

  int Socket() const override { return PQstatus(_pConn) == CONNECTION_OK ? PQsocket(_pConn) : -1; }

  bool TakeNotifications(int& oCount, std::string& oError) override {
    oCount = 0;
    if (!PQconsumeInput(_pConn) || PQstatus(_pConn) != CONNECTION_OK) {
      oError = _name + ": " + Message(PQerrorMessage(_pConn));
      return false;
    }
    while (PGnotify* notify = PQnotifies(_pConn)) {
      ++oCount;
      PQfreemem(notify);
    }
    return true;
  }

  bool IsOpen() const override { return PQstatus(_pConn) == CONNECTION_OK; }

 private:
  PGconn* _pConn;  // owned
  std::string _name;
};

}  // namespace

std::unique_ptr<ZorSiteConnection> ZorSiteOpenPostgres(const std::string& iLocation,
                                                       std::string& oError) {
  const std::string name = ZorPLMStore::Describe(iLocation);
  // Our timeout comes first so that one named in the location wins over it.
  const char* keywords[] = {"connect_timeout", "dbname", nullptr};
  const char* values[] = {kConnectTimeoutSeconds, iLocation.c_str(), nullptr};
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
  return std::make_unique<ZorSitePostgresConnection>(conn, name);
}

// The site levels' entry point in the plugin libZorPostgres, looked up by ZorSiteBackends.
extern "C" ZOR_EXPORT ZorSiteConnection* ZorSitePostgres_Open(const std::string& iLocation,
                                                              std::string& oError) {
  return ZorSiteOpenPostgres(iLocation, oError).release();
}

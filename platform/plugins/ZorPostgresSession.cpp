/*
 * Opens libpq sessions and runs single statements on them, handing results back as optional
 * strings. Connect returns a connection that the caller must end with PQfinish; Execute only
 * borrows it and releases each result itself. Both report failure through oError, prefixed with
 * the given name.
 */
#include "ZorPostgresSession.h"

namespace zor::postgres {

namespace {

const char kConnectTimeoutSeconds[] = "5";

// Replaces libpq's default processor, which prints server notices to stderr.
void IgnoreNotice(void*, const char*) {}

}  // namespace

std::string Message(const char* iText) {
  std::string text = iText ? iText : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

PGconn* Connect(const std::string& iLocation, const std::string& iName, const char* iClientEncoding,
                std::string& oError) {
  // Our timeout comes first so that one named in the location wins over it.
  const char* keywords[] = {"connect_timeout", "dbname",
                            iClientEncoding ? "client_encoding" : nullptr, nullptr};
  // Later entries override earlier ones, so an encoding given here beats the location's; when it
  // is null, its null keyword ends the list early.
  const char* values[] = {kConnectTimeoutSeconds, iLocation.c_str(), iClientEncoding, nullptr};
  // The final 1 lets dbname hold a whole URL or keyword string.
  PGconn* conn = PQconnectdbParams(keywords, values, 1);
  if (!conn) {
    oError = iName + ": out of memory";
    return nullptr;
  }
  if (PQstatus(conn) != CONNECTION_OK) {
    oError = iName + ": " + Message(PQerrorMessage(conn));
    // A failed connection still has to be freed, but only after its message is copied.
    PQfinish(conn);
    return nullptr;
  }
  PQsetNoticeProcessor(conn, IgnoreNotice, nullptr);
  return conn;
}

bool Execute(PGconn* ipConn, const std::string& iName, const std::string& iSql,
             const std::vector<Value>& iParams, Rows* oRows, std::string& oError,
             std::string* oState) {
  std::vector<const char*> values;
  values.reserve(iParams.size());
  // These pointers reach into iParams, and each text ends at its first NUL.
  for (const Value& p : iParams) values.push_back(p ? p->c_str() : nullptr);
  PGresult* result = PQexecParams(ipConn, iSql.c_str(), static_cast<int>(values.size()), nullptr,
                                  values.data(), nullptr, nullptr, 0);
  const ExecStatusType status = PQresultStatus(result);
  // A null result reads as a fatal error, so it lands here too, with no SQLSTATE.
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    if (oState) {
      const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
      *oState = state ? state : "";
    }
    oError = iName + ": " + Message(PQerrorMessage(ipConn));
    PQclear(result);
    return false;
  }
  if (oRows) {
    const int rows = PQntuples(result);
    const int columns = PQnfields(result);
    oRows->reserve(oRows->size() + static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
      std::vector<Value> row;
      row.reserve(static_cast<size_t>(columns));
      for (int c = 0; c < columns; ++c) {
        // PQgetvalue gives an empty string for NULL as well, so this test is what tells them
        // apart.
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

}  // namespace zor::postgres

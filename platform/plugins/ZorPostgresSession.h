#pragma once

// What the PLM store's and the site levels' PostgreSQL connections share: connecting with a
// bounded wait, libpq's messages, and running one statement with bound parameters.

#include <libpq-fe.h>

#include <optional>
#include <string>
#include <vector>

namespace zor::postgres {

typedef std::optional<std::string> Value;  // nullopt is SQL NULL
typedef std::vector<std::vector<Value>> Rows;

// A libpq message without its closing newline.
std::string Message(const char* iText);

// Connects to iLocation (a URL or keyword string). A server that is down or filtered must not
// hang the caller: libpq waits at most 5 s unless the location names its own connect_timeout.
// iClientEncoding, when not null, is the session's encoding whatever the location names.
// Null with oError ("<iName>: ...") on failure.
PGconn* Connect(const std::string& iLocation, const std::string& iName, const char* iClientEncoding,
                std::string& oError);

// Runs iSql ($1, $2 ... for iParams) and appends its rows to oRows when given. On failure
// oError is "<iName>: <libpq's message>" and oState the SQLSTATE, empty when there is none.
bool Execute(PGconn* ipConn, const std::string& iName, const std::string& iSql,
             const std::vector<Value>& iParams, Rows* oRows, std::string& oError,
             std::string* oState = nullptr);

}  // namespace zor::postgres

#pragma once

// What the PLM object store needs of a database: statements with bound parameters, run one at a
// time on one connection. The store's SQL is written once, with '?' for each parameter; a
// backend that numbers its parameters rewrites them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ZorExport.h"
#include "ZorPLMStore.h"

typedef std::optional<std::string> ZorPLMSqlValue;  // nullopt is SQL NULL
typedef std::vector<std::vector<ZorPLMSqlValue>> ZorPLMSqlRows;

enum class ZorPLMSqlFailure {
  None,
  UniqueViolation,
  MissingSchema,  // a table or column the statement names does not exist
  Other
};

class ZorPLMSqlConnection {
 public:
  virtual ~ZorPLMSqlConnection() = default;
  virtual const char* Backend() const = 0;
  // The location for messages, without a password.
  virtual const std::string& Name() const = 0;
  // How the backend numbers the objects it stores.
  virtual const char* IdentityColumn() const = 0;
  // Whether the store's tables may be created here: the location was opened to create, and
  // holds nothing that belongs to another program.
  virtual bool MayCreateSchema() const = 0;
  // The statement that makes creators of the tables wait for each other inside their
  // transaction, or null when BeginWrite already does.
  virtual const char* SchemaLock() const = 0;
  // A query of one parameter, a table name, that answers a row when the database holds a plain
  // table of that name: a view or a virtual table of that name is some other program's, and may
  // answer a query with rows that never end.
  virtual const char* PlainTableQuery() const = 0;
  // Fails with the reason when the database's own check finds it damaged.
  virtual bool CheckIntegrity(std::string& oError) = 0;
  // Runs one statement. oRows, when given, receives the rows of its result as text.
  virtual bool Execute(const std::string& iSql, const std::vector<ZorPLMSqlValue>& iParams,
                       ZorPLMSqlRows* oRows, std::string& oError,
                       ZorPLMSqlFailure* oFailure = nullptr) = 0;
  // Starts a transaction that writes: SQLite takes its write lock at once, so two writers queue
  // instead of failing halfway.
  virtual const char* BeginWrite() const = 0;
  // The statement that shows a query's plan, put before the query.
  virtual const char* ExplainPrefix() const = 0;
};

// The two backends are plugins (libZorPLMSqlite, libZorPostgres): SQLite, and libpq with its
// TLS, Kerberos and LDAP chain, are mapped only by a process that opens a store of their kind.
// Each plugin defines its backend's Open and exports it under a C name for the loader.
std::unique_ptr<ZorPLMSqlConnection> ZorPLMOpenSqlite(const std::string& iPath,
                                                      ZorPLMOpenMode iMode, std::string& oError);
std::unique_ptr<ZorPLMSqlConnection> ZorPLMOpenPostgres(const std::string& iConnectionString,
                                                        ZorPLMOpenMode iMode, std::string& oError);
extern "C" {
typedef ZorPLMSqlConnection* (*ZorPLMSqliteOpenFunction)(const std::string& iPath,
                                                         ZorPLMOpenMode iMode, std::string& oError);
typedef ZorPLMSqlConnection* (*ZorPLMPostgresOpenFunction)(const std::string& iConnectionString,
                                                           ZorPLMOpenMode iMode,
                                                           std::string& oError);
}

// What the platform calls: the backend's Open through its plugin, loaded on first use. Null with
// the reason in oError, also when the plugin cannot be loaded.
class ZorPLMSqlBackends {
 public:
  static std::unique_ptr<ZorPLMSqlConnection> OpenSqlite(const std::string& iPath,
                                                         ZorPLMOpenMode iMode, std::string& oError);
  static std::unique_ptr<ZorPLMSqlConnection> OpenPostgres(const std::string& iConnectionString,
                                                           ZorPLMOpenMode iMode,
                                                           std::string& oError);
};

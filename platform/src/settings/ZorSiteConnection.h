#pragma once

// What a site's settings level needs of its database: statements with bound parameters on one
// connection, and the notifications of a channel it listens to. The only implementation speaks
// PostgreSQL; it is the one file of the settings store that uses libpq, so the library is
// needed only where a site level is named.

#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef std::optional<std::string> ZorSiteValue;  // nullopt is SQL NULL
typedef std::vector<std::vector<ZorSiteValue>> ZorSiteRows;

class ZorSiteConnection {
 public:
  virtual ~ZorSiteConnection() = default;
  // Runs one statement, parameters numbered $1, $2, ... oRows, when given, receives the rows of
  // its result as text. On failure oError says why and oState holds the SQLSTATE, when any.
  virtual bool Execute(const std::string& iSql, const std::vector<ZorSiteValue>& iParams,
                       ZorSiteRows* oRows, std::string& oError, std::string* oState = nullptr) = 0;
  // Runs a text of several statements without parameters, as one transaction.
  virtual bool ExecuteScript(const std::string& iSql, std::string& oError) = 0;
  // The socket to wait on for notifications; -1 once the connection is lost.
  virtual int Socket() const = 0;
  // Reads what the server sent without waiting; false once the connection is lost. oCount gets
  // the number of notifications received on any channel listened to.
  virtual bool TakeNotifications(int& oCount, std::string& oError) = 0;
  virtual bool IsOpen() const = 0;
};

// Opens iLocation (a postgresql:// URL or a libpq connection string). Waits at most a few
// seconds for a server that does not answer, unless the location names its own connect_timeout.
// Errors name the location with its password masked. Defined in the plugin libZorPostgres
// (libpq with its TLS, Kerberos and LDAP chain is mapped only where a site level is named),
// which exports it under a C name for the loader.
std::unique_ptr<ZorSiteConnection> ZorSiteOpenPostgres(const std::string& iLocation,
                                                       std::string& oError);
extern "C" typedef ZorSiteConnection* (*ZorSitePostgresOpenFunction)(const std::string& iLocation,
                                                                     std::string& oError);

// What the settings store calls: ZorSiteOpenPostgres through its plugin, loaded on first use.
// Null with the reason in oError, also when the plugin cannot be loaded.
class ZorSiteBackends {
 public:
  static std::unique_ptr<ZorSiteConnection> OpenPostgres(const std::string& iLocation,
                                                         std::string& oError);
};

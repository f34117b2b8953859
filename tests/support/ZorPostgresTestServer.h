#pragma once

// A private PostgreSQL server for tests and benchmarks: initialised in a temporary directory,
// listening on a free loopback port only, and stopped with its files removed at the end. The
// server refuses to run as root, so a root test runs it as the "postgres" user.
//
// The login "zor" needs the password Password() over TCP, so tests can also be refused.

#include <memory>
#include <string>

#include "ZorTestEnvironment.h"

class ZorPostgresTestServer {
 public:
  // The process's server, started on first call; null when PostgreSQL's programs are missing or
  // the server could not start (Problem() says why).
  static ZorPostgresTestServer* Shared();
  static const std::string& Problem();
  // Stops the shared server; also done at exit.
  static void StopShared();

  ~ZorPostgresTestServer();

  int Port() const { return _port; }
  // A loopback port that nothing listens on at the time of the call.
  static int FreeLoopbackPort();
  static const char* Password() { return "zor-test-secret"; }
  // A connection string for a new, empty database of this server.
  std::string NewDatabase();
  // The connection string of a database, with the given password.
  std::string Location(const std::string& iDatabase, const std::string& iPassword) const;
  // The same for another login.
  std::string LocationAs(const std::string& iUser, const std::string& iPassword,
                         const std::string& iDatabase) const;
  // The database a connection string of this server names.
  static std::string DatabaseOf(const std::string& iLocation);
  // Runs SQL as the server's owner through its local socket; the output's rows, one a line.
  // Status 0 on success.
  ZorCommandResult Sql(const std::string& iDatabase, const std::string& iSql) const;
  // Stops the server (as a crash or an outage would) and starts it again on the same port.
  bool Stop();
  bool Restart();

 private:
  ZorPostgresTestServer() = default;
  bool Start(std::string& oProblem);
  std::string AsServerUser(const std::string& iCommand) const;

  std::string _bin;
  std::string _dir;
  int _port = 0;
  int _databases = 0;
  bool _started = false;
};

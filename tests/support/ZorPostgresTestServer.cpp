/*
 * Runs a throwaway PostgreSQL server for the tests by building shell commands around initdb,
 * pg_ctl, psql and createdb. The first call for the shared server finds the programs, prepares a
 * temporary directory holding data, logs and socket, and starts the server on a free port; later
 * calls reuse that outcome. Each server command passes through one wrapper that switches user when
 * the tests run as root. The flag telling whether the server runs decides what stopping and
 * destruction do.
 */
#include "ZorPostgresTestServer.h"

#include <arpa/inet.h>
#include <glob.h>
#include <netinet/in.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "ZorTestEnvironment.h"

namespace {

std::unique_ptr<ZorPostgresTestServer> gShared;
std::string gProblem;
// Set before the first attempt, so a failed start is not repeated and gProblem keeps its reason.
bool gTried = false;

// The newest installed server's programs.
std::string FindBinDirectory() {
  glob_t found;
  std::vector<std::string> dirs;
  if (glob("/usr/lib/postgresql/*/bin/pg_ctl", 0, nullptr, &found) == 0) {
    for (size_t i = 0; i < found.gl_pathc; ++i) {
      std::string path = found.gl_pathv[i];
      dirs.push_back(path.substr(0, path.size() - std::string("/pg_ctl").size()));
    }
  }
  globfree(&found);
  // Compares versions as numbers: atoi stops at the slash, so 9 sorts before 16, where text order
  // would put 9 last.
  std::sort(dirs.begin(), dirs.end(), [](const std::string& a, const std::string& b) {
    return std::atoi(a.c_str() + std::string("/usr/lib/postgresql/").size()) <
           std::atoi(b.c_str() + std::string("/usr/lib/postgresql/").size());
  });
  return dirs.empty() ? std::string() : dirs.back();
}

}  // namespace

// Binding to port 0 lets the kernel choose, and getsockname reads the choice back. The port is
// free again after close, so another process can take it before the server does; Start retries for
// that reason. Returns 0 on failure.
int ZorPostgresTestServer::FreeLoopbackPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

namespace {

void StopAtExit() {
  ZorPostgresTestServer::StopShared();
}

}  // namespace

ZorPostgresTestServer* ZorPostgresTestServer::Shared() {
  if (!gTried) {
    gTried = true;
    // If Start fails, this pointer destroys the server and its directory, so Start copies the log
    // text into the problem first.
    std::unique_ptr<ZorPostgresTestServer> server(new ZorPostgresTestServer());
    if (server->Start(gProblem)) {
      gShared = std::move(server);
      std::atexit(StopAtExit);
    }
  }
  return gShared.get();
}

const std::string& ZorPostgresTestServer::Problem() {
  return gProblem;
}

// gTried stays true, so Shared() returns null from here on.
void ZorPostgresTestServer::StopShared() {
  gShared.reset();
}

std::string ZorPostgresTestServer::AsServerUser(const std::string& iCommand) const {
  if (geteuid() != 0) return iCommand;
  // From the root: the server's user may not enter the directory the tests run in (a clone
  // under a private temporary directory), and psql says so on its output.
  return "runuser -u postgres -- /bin/sh -c " + ZorShellQuoted("cd / && " + iCommand);
}

bool ZorPostgresTestServer::Start(std::string& oProblem) {
  _bin = FindBinDirectory();
  if (_bin.empty()) {
    oProblem = "PostgreSQL's server programs (initdb, pg_ctl) are not installed";
    return false;
  }
  if (geteuid() == 0 && !getpwnam("postgres")) {
    oProblem = "running as root without a \"postgres\" user to run the server as";
    return false;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "zorpg-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real path.
  if (!mkdtemp(pattern.data())) {
    oProblem = "cannot make a temporary directory";
    return false;
  }
  _dir = pattern;
  // mkdtemp gives access to the owner alone; without the chown, initdb under postgres could not
  // enter.
  if (geteuid() == 0) {
    passwd* user = getpwnam("postgres");
    if (chown(_dir.c_str(), user->pw_uid, user->pw_gid) != 0) {
      oProblem = "cannot give the temporary directory to the postgres user";
      return false;
    }
  }
  const std::string pwfile = _dir + "/pw";
  ZorWriteFile(pwfile, Password());
  if (geteuid() == 0) {
    passwd* user = getpwnam("postgres");
    if (chown(pwfile.c_str(), user->pw_uid, user->pw_gid) != 0) return false;
  }
  ZorCommandResult init = ZorRunCommand(
      AsServerUser(_bin + "/initdb -D " + _dir + "/data -U zor -E UTF8 --locale=C --no-sync" +
                   " --auth-local=trust --auth-host=scram-sha-256 --pwfile=" + pwfile + " >" +
                   _dir + "/initdb.log 2>&1"));
  if (init.status != 0) {
    oProblem = "initdb failed: " + ZorReadFile(_dir + "/initdb.log");
    return false;
  }
  // Each attempt takes a new port, in case the last one was taken in between.
  for (int attempt = 0; attempt < 5 && !_started; ++attempt) {
    _port = FreeLoopbackPort();
    _started = Restart();
  }
  if (!_started) {
    oProblem = "the server did not start: " + ZorReadFile(_dir + "/server.log");
    return false;
  }
  return true;
}

// Reuses _port, so connection strings handed out earlier stay valid. The socket goes into _dir,
// where Sql and NewDatabase connect, and -w makes pg_ctl wait up to 30 seconds for the server to
// be ready.
bool ZorPostgresTestServer::Restart() {
  const std::string options =
      "-p " + std::to_string(_port) + " -k " + _dir + " -c listen_addresses=127.0.0.1 -c fsync=off";
  ZorCommandResult start = ZorRunCommand(
      AsServerUser(_bin + "/pg_ctl -D " + _dir + "/data -l " + _dir + "/server.log -w -t 30" +
                   " -o " + ZorShellQuoted(options) + " start >/dev/null 2>&1"));
  _started = start.status == 0;
  return _started;
}

bool ZorPostgresTestServer::Stop() {
  if (!_started) return true;
  ZorCommandResult stop = ZorRunCommand(
      AsServerUser(_bin + "/pg_ctl -D " + _dir + "/data -m fast -w stop >/dev/null 2>&1"));
  // A failed stop leaves _started true, so the destructor tries again.
  _started = stop.status != 0;
  return !_started;
}

std::string ZorPostgresTestServer::LocationAs(const std::string& iUser,
                                              const std::string& iPassword,
                                              const std::string& iDatabase) const {
  // The parts go in without percent-encoding, so they must hold no characters special in a URL,
  // such as @ or /.
  return "postgresql://" + iUser + ":" + iPassword + "@127.0.0.1:" + std::to_string(_port) + "/" +
         iDatabase;
}

std::string ZorPostgresTestServer::DatabaseOf(const std::string& iLocation) {
  // A location ending in "/plm4321_1" gives "plm4321_1"; text without a slash comes back whole, as
  // npos + 1 is 0.
  return iLocation.substr(iLocation.rfind('/') + 1);
}

ZorCommandResult ZorPostgresTestServer::Sql(const std::string& iDatabase,
                                            const std::string& iSql) const {
  // Error messages join the rows in the output, so check the status before reading it as data.
  return ZorRunCommand(AsServerUser(_bin + "/psql -X -q -A -t -v ON_ERROR_STOP=1 -h " + _dir +
                                    " -p " + std::to_string(_port) + " -U zor -d " + iDatabase +
                                    " -c " + ZorShellQuoted(iSql) + " 2>&1"));
}

ZorPostgresTestServer::~ZorPostgresTestServer() {
  // Immediate mode skips the orderly shutdown, as the data is deleted next.
  if (_started)
    ZorRunCommand(
        AsServerUser(_bin + "/pg_ctl -D " + _dir + "/data -m immediate -w stop >/dev/null 2>&1"));
  std::error_code ec;
  if (!_dir.empty()) std::filesystem::remove_all(_dir, ec);
}

std::string ZorPostgresTestServer::Location(const std::string& iDatabase,
                                            const std::string& iPassword) const {
  return "postgresql://zor:" + iPassword + "@127.0.0.1:" + std::to_string(_port) + "/" + iDatabase;
}

std::string ZorPostgresTestServer::NewDatabase() {
  // For process 4321 the first name is plm4321_1, the next plm4321_2.
  const std::string name = "plm" + std::to_string(getpid()) + "_" + std::to_string(++_databases);
  // Through the local socket, where the login needs no password.
  ZorRunCommand(AsServerUser(_bin + "/createdb -h " + _dir + " -p " + std::to_string(_port) +
                             " -U zor " + name + " >/dev/null 2>&1"));
  return Location(name, Password());
}

#pragma once

// An administrator level served from a site's database: the level's repositories as tables,
// read whole when a process first needs the level, then followed change by change through the
// level's notification channel. A seat that cannot reach the database uses the copy of the level
// it last saw, kept in its own settings directory; with no copy it knows nothing of the level,
// which then locks everything below it.
//
// One object per database location, made on first use and kept for the process.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZorSiteConnection;

// One key of one repository of the level, as its row holds it. A row that holds neither a value
// nor a lock remains after a removal, so that a seat catching up by revision sees the removal.
struct ZorSiteRow {
  std::string type;                  // the value's type name, when it holds a value
  std::optional<std::string> value;  // a JSON array, as the settings files write values
  bool locked = false;
  long long revision = 0;

  bool Empty() const { return !value && !locked; }
};
typedef std::map<std::string, ZorSiteRow> ZorSiteRepository;  // key -> row

// One change an administrator made to a key, to be merged with the row as it is now.
struct ZorSiteChange {
  std::string repository;
  std::string key;
  bool valueChanged = false;
  std::string type;                  // of the new value
  std::optional<std::string> value;  // nullopt: removed
  bool lockChanged = false;
  bool locked = false;
  ZorSiteRow base;  // the row as the administrator saw it before the change
};

class ZorSiteLevel {
 public:
  enum class Source { Unknown, Database, Copy, Nothing };

  static ZorSiteLevel& For(const std::string& iLocation);
  // Every level is read again when next used (ZorSettingEnvironment::Reload).
  static void InvalidateAll();
  // The levels the environment names now.
  static std::vector<ZorSiteLevel*> All();

  const std::string& Location() const { return _location; }
  // The location with any password masked: the only form that is shown or logged.
  const std::string& Name() const { return _name; }

  // Reads the level from the database, else from the copy, unless read since the last
  // invalidation. iLevel is the level's number, for reports.
  void EnsureLoaded(int iLevel);
  // Reads every database level the environment names and that is not read yet, each on a
  // thread of its own: a seat's start waits for the slowest level, not for the sum of them.
  static void EnsureNamedLoaded();
  Source GetSource() const { return _source; }
  // Why the database is not used, when it is not.
  const std::string& Problem() const { return _problem; }
  long long Revision() const { return _revision; }
  const std::map<std::string, ZorSiteRepository>& Repositories() const { return _repositories; }
  bool HasRepository(const std::string& iName) const;

  // Live changes. Socket() is the connection to wait on (-1 while there is none). Poll reads the
  // notifications, reconnects once its backoff allows, and gives the rows changed since the last
  // revision seen, already taken into the level; false when nothing changed.
  int Socket() const;
  // How long until Poll tries to reconnect to a lost database; -1 while connected.
  int RetryInMs() const;
  bool Poll(std::vector<std::pair<std::string, std::string>>& oChangedKeys);
  // A repository's rows as the text of its settings file (see ZorSiteFileText), made while the
  // level was read so that a store's load has only a file's parse left to do; handed out once,
  // then made anew when asked again. False when the rows must be taken one by one.
  bool TakeFileText(const std::string& iRepository, std::string& oBytes);
  // The row of a key as the level now holds it; null when none.
  const ZorSiteRow* Find(const std::string& iRepository, const std::string& iKey) const;

  // An administrator's save: the changes merged into the rows as they are now, in one
  // transaction, each change audited; a value or lock that another administrator changed since
  // iBase saw it, to something else than this change, is kept and told in oConflicts. False, with
  // nothing changed, when the database refuses (oError says why).
  struct Conflict {
    std::string repository, key, what, theirs, ours;
  };
  bool Write(const std::vector<ZorSiteChange>& iChanges, std::vector<Conflict>& oConflicts,
             std::string& oError);
  // Makes the database hold the tables of this version; for administrators only.
  bool Migrate(std::string& oError);

  // Every audit row that matches the filters that are not empty, oldest first, as its columns:
  // time (UTC), operating-system user, host, database user, repository, key, old type, old
  // value, new type, new value, old lock and new lock ("t" or "f").
  bool Audit(const std::string& iRepository, const std::string& iKey, const std::string& iSince,
             std::vector<std::vector<std::string>>& oRows, std::string& oError);

  ~ZorSiteLevel();

  // The file of a seat's copy of the level.
  std::string CopyPath() const;
  // Test hook: reconnects at the next Poll, without waiting for the backoff.
  void ReconnectNow() { _retryAtMs = 0; }

 private:
  explicit ZorSiteLevel(std::string iLocation);
  // What reading a level found, taken in by Settle on the thread that asked for the levels.
  struct Reading {
    bool fromCopy = false;
    bool reached = false;
    std::string copyProblem, error;
  };
  static void Load(const std::vector<std::pair<ZorSiteLevel*, int>>& iLevels);
  // Touches nothing but this level and its files, so levels are read side by side.
  void Read(Reading& oReading);
  void Settle(const Reading& iReading, int iLevel);
  bool Connect(std::string& oError);
  // Reads the level, from iFromCopy's revision on when the copy is of this database.
  bool ReadAll(bool iFromCopy, std::string& oError);
  bool CatchUp(std::vector<std::pair<std::string, std::string>>& oChangedKeys, std::string& oError);
  void Take(const std::string& iRepository, const std::string& iKey, ZorSiteRow iRow);
  // Writes the file texts of the repositories that have none.
  void MakeFileTexts();
  void Lost(const std::string& iProblem);
  bool ReadCopy(std::string& oProblem);
  std::string CopyBytes() const;
  // Writes the copy, from _copyBytes when they were made since the level was read.
  void WriteCopy();

  std::string _location;
  std::string _name;
  std::unique_ptr<ZorSiteConnection> _connection;
  bool _loaded = false;
  bool _inUse = false;
  Source _source = Source::Unknown;
  std::string _problem;
  bool _reported = false;
  long long _revision = 0;
  std::string _site;  // the database's own identity
  long long _copiedRevision = -1;
  std::string _copyBytes;  // of the level as last read, until Settle writes them
  std::map<std::string, ZorSiteRepository> _repositories;
  struct FileText {
    bool whole = false;
    std::string bytes;
  };
  std::map<std::string, FileText> _fileTexts;  // of repositories whose rows did not change since
  // Reconnection after a lost connection: the first try at once, then waits that double.
  long long _retryAtMs = 0;
  long long _backoffMs = 0;
};

#pragma once

// Where settings live and who is editing them.
//   user files:        $ZOR_SETTINGS_DIR, else $XDG_CONFIG_HOME/zor, else $HOME/.config/zor
//   preferences:       <user dir>/preferences
//   administrator:     the entries of $ZorReferenceSettingPath (':'-separated), level 0 first:
//                      directories, and databases of a site as `postgresql://user@host:port/db`
//                      (an entry that keeps its own ':'s)
//   declarations:      settings/<Repository>.json in each resource directory (ZorResources)

#include <string>
#include <vector>

#include "ZorExport.h"

class ZOR_EXPORT ZorSettingEnvironment {
 public:
  // -1 (the default) for user mode, else the administrator level being edited.
  static void SetAdminLevel(int iLevel);
  static int GetAdminLevel();

  // The user's settings directory and the administrators' directories, level 0 first; one each.
  static std::string UserDirectory();
  // The administrator levels' entries, level 0 first: directories and database URLs.
  static std::vector<std::string> ReferenceDirectories();
  // Whether an entry of the list names a database level (postgresql://...) rather than a directory.
  static bool IsDatabaseLevel(const std::string& iEntry);
  // A level's entry as it may be shown: a database's password masked.
  static std::string DescribeLevel(const std::string& iEntry);
  // One line for each database level that is not served by its database now: served from the
  // seat's copy, or locked for want of one. Empty when every level is as it should be.
  static std::vector<std::string> LevelWarnings();

  // Waits at most iTimeoutMs for changes of the database levels, applies those that came to
  // the open repositories (each tells its listeners of exactly the changed keys) and reconnects
  // to a lost database once its backoff allows. True when anything changed. The host calls it
  // from its loop; 0 does not wait.
  static bool PollSiteLevels(int iTimeoutMs);
  // What a host's own loop waits on instead, between calls of PollSiteLevels(0): the sockets
  // of the database levels' connections, readable when a change may have come, and the
  // milliseconds until a lost level is to be tried again (-1 when none is lost). Both may
  // change with every call of PollSiteLevels, a save or a reload.
  static std::vector<int> SiteLevelSockets();
  static int SiteLevelRetryInMs();

  // Re-reads the environment and reloads every repository from disk, dropping unsaved changes.
  // Repository pointers stay valid. Meant for the host's start and for tests.
  static void Reload();
  // The setting repositories holding changes that are not saved yet, by name, sorted.
  static std::vector<std::string> UnsavedRepositories();
};

#pragma once

// Where settings live and who is editing them.
//   user files:        $ZOR_SETTINGS_DIR, else $XDG_CONFIG_HOME/zor, else $HOME/.config/zor
//   preferences:       <user dir>/preferences
//   administrator:     the directories of $ZorReferenceSettingPath (':'-separated), level 0 first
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
  static std::vector<std::string> ReferenceDirectories();

  // Re-reads the environment and reloads every repository from disk, dropping unsaved changes.
  // Repository pointers stay valid. Meant for the host's start and for tests.
  static void Reload();
  // The setting repositories holding changes that are not saved yet, by name, sorted.
  static std::vector<std::string> UnsavedRepositories();
};

#pragma once

// An exclusive lock on a lock file beside a settings file, held by one save while it reads,
// merges and replaces the file. Readers never take it: they rely on the file being replaced by
// a rename, so they see the old or the new content whole.

#include <string>

class ZorSettingFileLock {
 public:
  ZorSettingFileLock() = default;
  ~ZorSettingFileLock();
  ZorSettingFileLock(const ZorSettingFileLock&) = delete;
  ZorSettingFileLock& operator=(const ZorSettingFileLock&) = delete;

  // Locks "<iPath>.lock", creating it when needed, waiting for another holder as long as a save
  // may take. False with the reason in oError ("Permission denied while locking the file").
  bool Acquire(const std::string& iPath, std::string& oError);

 private:
  int _fd = -1;
};

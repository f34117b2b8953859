#pragma once

// Replaces a file so that a crash or a full disk leaves either the old or the new content,
// never a mix: the bytes go to a temporary file in the same directory, are flushed to disk, and
// the temporary file is renamed over the old one; the directory is flushed last so the rename
// itself survives a power cut.

#include <sys/stat.h>

#include <string>

#include "ZorExport.h"

enum class ZorSettingWriteStage { Create, Write, Sync, Close, Rename, SyncDirectory };

// The system calls of one save, in the order they run. OpenLock and Lock take the lock file;
// Create to Rename replace the file; OpenDirectory and SyncDirectory make the rename durable.
enum class ZorSettingSaveStep {
  OpenLock,
  Lock,
  Create,
  Write,
  Sync,
  Close,
  Rename,
  OpenDirectory,
  SyncDirectory
};

// Test hook, called just before (iAfter false) and just after each step of every save; a test
// may kill the process inside it to see what a crash at that moment leaves. Inert while unset.
using ZorSettingSaveStepHook = void (*)(ZorSettingSaveStep iStep, bool iAfter);
ZOR_EXPORT void ZorSettingSetSaveStepHook(ZorSettingSaveStepHook iHook);
ZOR_EXPORT const char* ZorSettingSaveStepName(ZorSettingSaveStep iStep);
void ZorSettingSaveStepReached(ZorSettingSaveStep iStep, bool iAfter);

class ZorSettingFileWriter {
 public:
  // True when iPath holds iBytes. Otherwise false with the reason in oError, and oReplaced says
  // whether the new file took the old one's place (only a failed flush of the directory comes
  // after that); until then the old file is untouched and the temporary file is removed.
  static bool Replace(const std::string& iPath, const std::string& iBytes, std::string& oError,
                      bool* oReplaced = nullptr);

  // What a directory looked like when it was last looked through for leftovers: while it still
  // looks so, no file has been made in it since.
  struct DirectoryStamp {
    bool valid = false;
    std::string file;  // whose leftovers were looked for
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
  };

  // Removes the temporary files of iPath whose writer process no longer exists: a writer killed
  // between creating and renaming leaves one behind. Temporary names carry the writer's pid.
  // The directory is read only when it changed since ioLast, which this keeps up to date.
  static void RemoveLeftovers(const std::string& iPath, DirectoryStamp& ioLast);

  // Test hook: the next write fails at iStage with the error number iErrno, as if the system had
  // answered so. One failure per call.
  static ZOR_EXPORT void FailNextWrite(ZorSettingWriteStage iStage, int iErrno);
  static ZOR_EXPORT void ClearFailure();
};

#pragma once

// Replaces a file so that a crash or a full disk leaves either the old or the new content,
// never a mix: the bytes go to a temporary file in the same directory, are flushed to disk, and
// the temporary file is renamed over the old one; the directory is flushed last so the rename
// itself survives a power cut.

#include <string>

#include "ZorExport.h"

enum class ZorSettingWriteStage { Create, Write, Sync, Close, Rename, SyncDirectory };

class ZorSettingFileWriter {
 public:
  // True when iPath holds iBytes. Otherwise false with the reason in oError, and oReplaced says
  // whether the new file took the old one's place (only a failed flush of the directory comes
  // after that); until then the old file is untouched and the temporary file is removed.
  static bool Replace(const std::string& iPath, const std::string& iBytes, std::string& oError,
                      bool* oReplaced = nullptr);

  // Removes the temporary files of iPath whose writer process no longer exists: a writer killed
  // between creating and renaming leaves one behind. Temporary names carry the writer's pid.
  static void RemoveLeftovers(const std::string& iPath);

  // Test hook: the next write fails at iStage with the error number iErrno, as if the system had
  // answered so. One failure per call.
  static ZOR_EXPORT void FailNextWrite(ZorSettingWriteStage iStage, int iErrno);
  static ZOR_EXPORT void ClearFailure();
};

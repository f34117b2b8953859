/*
 * Carries a settings file through create, write, flush, close, rename and directory flush,
 * stopping at the first stage that fails and turning that stage and its errno into the message for
 * the user. Until the rename a failure costs only the temporary file; after it the new content
 * stays. One process-wide fault record can make a chosen stage fail, and each stage asks it just
 * before or after its system call. Temporary names tie the writer to the later cleanup of
 * leftovers, so both must agree on their form.
 */
#include "ZorSettingFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

struct Fault {
  bool armed = false;
  ZorSettingWriteStage stage = ZorSettingWriteStage::Create;
  int error = 0;
};
Fault gFault;

// True, with errno set, when the test hook asks this stage to fail.
bool Injected(ZorSettingWriteStage iStage) {
  if (!gFault.armed || gFault.stage != iStage) return false;
  // Disarmed before it is reported, so one request causes one failure and a retry goes through.
  gFault.armed = false;
  errno = gFault.error;
  return true;
}

const char* StageText(ZorSettingWriteStage iStage) {
  switch (iStage) {
    case ZorSettingWriteStage::Create:
      return "creating the temporary file";
    case ZorSettingWriteStage::Write:
      return "writing";
    case ZorSettingWriteStage::Sync:
      return "flushing the file to disk";
    case ZorSettingWriteStage::Close:
      return "closing the file";
    case ZorSettingWriteStage::Rename:
      return "replacing the file";
    case ZorSettingWriteStage::SyncDirectory:
      return "flushing the directory to disk";
  }
  return "saving";
}

std::string Failure(ZorSettingWriteStage iStage, int iErrno) {
  std::string text = std::string(std::strerror(iErrno)) + " while " + StageText(iStage);
  if (iStage == ZorSettingWriteStage::SyncDirectory)
    return text + "; the new file is in place but may not survive a power cut";
  return text + "; the previous file is unchanged";
}

const char kTemporaryInfix[] = ".tmp-";

std::string DirectoryOf(const std::string& iPath) {
  size_t slash = iPath.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return iPath.substr(0, slash);
}

// A temporary name beside the target, created exclusively so that two writers never share one.
// open() applies the umask, as it would for a new settings file.
int CreateTemporary(const std::string& iPath, std::string& oTemporary) {
  // The pid separates processes and the counter separates calls within one. A name left by an
  // earlier process with the same pid gives EEXIST and the next number is tried; any other error
  // returns at once with errno intact for the message.
  static unsigned int counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    oTemporary =
        iPath + kTemporaryInfix + std::to_string(getpid()) + "-" + std::to_string(++counter);
    int fd = open(oTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int iFd, const std::string& iBytes) {
  const char* p = iBytes.data();
  size_t left = iBytes.size();
  // write() may take fewer bytes than asked: with 10 bytes left and 4 written, the loop goes on
  // with the remaining 6. An interrupted call is repeated from the same place.
  while (left > 0) {
    if (Injected(ZorSettingWriteStage::Write)) return false;
    ssize_t n = write(iFd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Asked once more after the loop, because empty content never enters it and the Write stage
  // could then not be made to fail.
  return !Injected(ZorSettingWriteStage::Write);
}

}  // namespace

void ZorSettingFileWriter::RemoveLeftovers(const std::string& iPath) {
  const std::string directory = DirectoryOf(iPath);
  const size_t slash = iPath.rfind('/');
  const std::string prefix =
      (slash == std::string::npos ? iPath : iPath.substr(slash + 1)) + kTemporaryInfix;
  DIR* dir = opendir(directory.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0) continue;
    // "<file>.tmp-<pid>-<counter>"; anything else is not ours to remove.
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(name + prefix.size(), &end, 10);
    if (errno != 0 || end == name + prefix.size() || *end != '-' || pid <= 0) continue;
    // Signal 0 sends nothing and only tests whether the process exists. EPERM means it is alive
    // under another user, so ESRCH alone allows the removal.
    if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    unlinkat(dirfd(dir), name, 0);
  }
  closedir(dir);
}

void ZorSettingFileWriter::FailNextWrite(ZorSettingWriteStage iStage, int iErrno) {
  gFault.armed = true;
  gFault.stage = iStage;
  gFault.error = iErrno;
}

void ZorSettingFileWriter::ClearFailure() {
  gFault.armed = false;
}

bool ZorSettingFileWriter::Replace(const std::string& iPath, const std::string& iBytes,
                                   std::string& oError, bool* oReplaced) {
  if (oReplaced) *oReplaced = false;
  std::string temporary;
  int fd = Injected(ZorSettingWriteStage::Create) ? -1 : CreateTemporary(iPath, temporary);
  if (fd < 0) {
    oError = Failure(ZorSettingWriteStage::Create, errno);
    return false;
  }
  // An administrator's file must stay readable by the users it was made for: the new file takes
  // the old one's permissions.
  struct stat old;
  // fchmod is not subject to the umask, so the old mode is restored exactly; the mask drops the
  // file type bits from st_mode. With no old file, the mode given at creation stays.
  if (stat(iPath.c_str(), &old) == 0) fchmod(fd, old.st_mode & 07777);

  ZorSettingWriteStage failed = ZorSettingWriteStage::Write;
  bool ok = WriteAll(fd, iBytes);
  if (ok) {
    failed = ZorSettingWriteStage::Sync;
    ok = !Injected(failed) && fsync(fd) == 0;
  }
  // Saved before close(), which may overwrite errno.
  int error = errno;
  bool closed = close(fd) == 0;
  // The descriptor is closed in every case, but a close failure counts only when the earlier
  // stages succeeded, so the first cause is the one reported.
  if (ok && (!closed || Injected(ZorSettingWriteStage::Close))) {
    failed = ZorSettingWriteStage::Close;
    error = errno;
    ok = false;
  }
  if (ok) {
    failed = ZorSettingWriteStage::Rename;
    ok = !Injected(failed) && rename(temporary.c_str(), iPath.c_str()) == 0;
    error = errno;
  }
  if (!ok) {
    unlink(temporary.c_str());
    oError = Failure(failed, error);
    return false;
  }
  // From here the new content is visible to readers, so a later failure must not be reported as
  // leaving the old file.
  if (oReplaced) *oReplaced = true;

  int dirFd = open(DirectoryOf(iPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool synced = dirFd >= 0 && !Injected(ZorSettingWriteStage::SyncDirectory) && fsync(dirFd) == 0;
  error = errno;
  if (dirFd >= 0) close(dirFd);
  if (!synced) {
    oError = Failure(ZorSettingWriteStage::SyncDirectory, error);
    return false;
  }
  return true;
}

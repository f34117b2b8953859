#include "ZorSettingFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

struct Fault {
  bool armed = false;
  ZorSettingWriteStage stage = ZorSettingWriteStage::Create;
  int error = 0;
};
Fault gFault;
ZorSettingSaveStepHook gStepHook = nullptr;

// Runs iCall between the hook's two calls for iStep, keeping errno as iCall left it.
template <class Call>
auto Step(ZorSettingSaveStep iStep, Call&& iCall) {
  ZorSettingSaveStepReached(iStep, false);
  auto result = iCall();
  const int error = errno;
  ZorSettingSaveStepReached(iStep, true);
  errno = error;
  return result;
}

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

// A file system may keep times in whole seconds, or two, and another machine's clock may run a
// little behind: a directory changed less than this before it was read may change again with
// the same times.
constexpr time_t kTimestampDoubtSeconds = 2;

bool SameTime(const timespec& iA, const timespec& iB) {
  return iA.tv_sec == iB.tv_sec && iA.tv_nsec == iB.tv_nsec;
}

bool SameStamp(const ZorSettingFileWriter::DirectoryStamp& iStamp, const struct stat& iNow) {
  return iStamp.device == iNow.st_dev && iStamp.inode == iNow.st_ino &&
         SameTime(iStamp.modified, iNow.st_mtim) && SameTime(iStamp.changed, iNow.st_ctim);
}

std::string DirectoryOf(const std::string& iPath) {
  size_t slash = iPath.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return iPath.substr(0, slash);
}

// A temporary name beside the target, created exclusively so that two writers never share one.
// open() applies the umask, as it would for a new settings file.
int CreateTemporary(const std::string& iPath, std::string& oTemporary) {
  static unsigned int counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    oTemporary =
        iPath + kTemporaryInfix + std::to_string(getpid()) + "-" + std::to_string(++counter);
    int fd = Step(ZorSettingSaveStep::Create, [&] {
      return open(oTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    });
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int iFd, const std::string& iBytes) {
  const char* p = iBytes.data();
  size_t left = iBytes.size();
  while (left > 0) {
    if (Injected(ZorSettingWriteStage::Write)) return false;
    ssize_t n = Step(ZorSettingSaveStep::Write, [&] { return write(iFd, p, left); });
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return !Injected(ZorSettingWriteStage::Write);
}

}  // namespace

void ZorSettingSetSaveStepHook(ZorSettingSaveStepHook iHook) {
  gStepHook = iHook;
}

void ZorSettingSaveStepReached(ZorSettingSaveStep iStep, bool iAfter) {
  if (gStepHook) gStepHook(iStep, iAfter);
}

const char* ZorSettingSaveStepName(ZorSettingSaveStep iStep) {
  switch (iStep) {
    case ZorSettingSaveStep::OpenLock:
      return "open lock";
    case ZorSettingSaveStep::Lock:
      return "lock";
    case ZorSettingSaveStep::Create:
      return "create";
    case ZorSettingSaveStep::Write:
      return "write";
    case ZorSettingSaveStep::Sync:
      return "sync";
    case ZorSettingSaveStep::Close:
      return "close";
    case ZorSettingSaveStep::Rename:
      return "rename";
    case ZorSettingSaveStep::OpenDirectory:
      return "open directory";
    case ZorSettingSaveStep::SyncDirectory:
      return "sync directory";
  }
  return "?";
}

void ZorSettingFileWriter::RemoveLeftovers(const std::string& iPath, DirectoryStamp& ioLast) {
  const std::string directory = DirectoryOf(iPath);
  struct stat st {};
  if (ioLast.valid && ioLast.file == iPath && stat(directory.c_str(), &st) == 0 &&
      SameStamp(ioLast, st))
    return;
  ioLast.valid = false;
  const size_t slash = iPath.rfind('/');
  const std::string prefix =
      (slash == std::string::npos ? iPath : iPath.substr(slash + 1)) + kTemporaryInfix;
  DIR* dir = opendir(directory.c_str());
  if (!dir) return;
  // The clock is read before the stamp: any file made after it gets a later time than a stamp
  // older than the doubt.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const bool stamped = fstat(dirfd(dir), &st) == 0;
  bool removed = false;
  while (dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0) continue;
    // "<file>.tmp-<pid>-<counter>"; anything else is not ours to remove.
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(name + prefix.size(), &end, 10);
    if (errno != 0 || end == name + prefix.size() || *end != '-' || pid <= 0) continue;
    if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    removed |= unlinkat(dirfd(dir), name, 0) == 0;
  }
  closedir(dir);
  // A removal changed the directory after its stamp: the next look reads it again, and finds
  // nothing to remove.
  if (stamped && !removed && st.st_mtim.tv_sec + kTimestampDoubtSeconds < now.tv_sec) {
    ioLast.valid = true;
    ioLast.file = iPath;
    ioLast.device = st.st_dev;
    ioLast.inode = st.st_ino;
    ioLast.modified = st.st_mtim;
    ioLast.changed = st.st_ctim;
  }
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
  if (stat(iPath.c_str(), &old) == 0) fchmod(fd, old.st_mode & 07777);

  ZorSettingWriteStage failed = ZorSettingWriteStage::Write;
  bool ok = WriteAll(fd, iBytes);
  if (ok) {
    failed = ZorSettingWriteStage::Sync;
    ok = !Injected(failed) && Step(ZorSettingSaveStep::Sync, [&] { return fsync(fd); }) == 0;
  }
  int error = errno;
  bool closed = Step(ZorSettingSaveStep::Close, [&] { return close(fd); }) == 0;
  if (ok && (!closed || Injected(ZorSettingWriteStage::Close))) {
    failed = ZorSettingWriteStage::Close;
    error = errno;
    ok = false;
  }
  if (ok) {
    failed = ZorSettingWriteStage::Rename;
    ok = !Injected(failed) && Step(ZorSettingSaveStep::Rename,
                                   [&] { return rename(temporary.c_str(), iPath.c_str()); }) == 0;
    error = errno;
  }
  if (!ok) {
    unlink(temporary.c_str());
    oError = Failure(failed, error);
    return false;
  }
  if (oReplaced) *oReplaced = true;

  int dirFd = Step(ZorSettingSaveStep::OpenDirectory, [&] {
    return open(DirectoryOf(iPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  });
  bool synced = dirFd >= 0 && !Injected(ZorSettingWriteStage::SyncDirectory) &&
                Step(ZorSettingSaveStep::SyncDirectory, [&] { return fsync(dirFd); }) == 0;
  error = errno;
  if (dirFd >= 0) close(dirFd);
  if (!synced) {
    oError = Failure(ZorSettingWriteStage::SyncDirectory, error);
    return false;
  }
  return true;
}

#include "ZorSettingFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "ZorSettingFileWriter.h"

namespace {

// A save holds the lock for one read and one flushed write; a holder that keeps it far longer
// is stuck, and this save fails rather than hang the host.
constexpr auto kPatience = std::chrono::seconds(20);

}  // namespace

ZorSettingFileLock::~ZorSettingFileLock() {
  if (_fd >= 0) close(_fd);  // closing releases the lock
}

bool ZorSettingFileLock::Acquire(const std::string& iPath, std::string& oError) {
  // Not through a link: a planted link would make the save create a file elsewhere.
  const std::string lockPath = iPath + ".lock";
  ZorSettingSaveStepReached(ZorSettingSaveStep::OpenLock, false);
  _fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  // Another administrator of a shared level may own the lock file: reading is enough to lock.
  if (_fd < 0 && errno == EACCES)
    _fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  const int opened = errno;
  ZorSettingSaveStepReached(ZorSettingSaveStep::OpenLock, true);
  errno = opened;
  if (_fd < 0) {
    oError = std::string(std::strerror(errno)) + " while opening the lock file \"" + lockPath +
             "\"; the previous file is unchanged";
    errno = opened;  // the caller may make a missing directory and try again
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  auto pause = std::chrono::microseconds(200);
  for (;;) {
    ZorSettingSaveStepReached(ZorSettingSaveStep::Lock, false);
    const bool locked = flock(_fd, LOCK_EX | LOCK_NB) == 0;
    const int error = errno;
    ZorSettingSaveStepReached(ZorSettingSaveStep::Lock, true);
    errno = error;
    if (locked) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      errno = EWOULDBLOCK;
      break;
    }
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(20)) pause *= 2;
  }
  oError =
      std::string(errno == EWOULDBLOCK
                      ? "another process holds the lock file \"" + lockPath + "\" for too long"
                      : std::strerror(errno) + std::string(" while locking \"") + lockPath + "\"") +
      "; the previous file is unchanged";
  close(_fd);
  _fd = -1;
  return false;
}

#include "ZorFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zor::files {

namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

ReadResult Failure(ReadStatus iStatus, int iError = 0) {
  ReadResult result;
  result.status = iStatus;
  result.error = iError;
  return result;
}

std::string SizeText(size_t iBytes) {
  // 16777216 gives "16 MB", while 1500000 is no whole number of megabytes and gives "1500000
  // bytes".
  if (iBytes >= (size_t{1} << 20) && iBytes % (size_t{1} << 20) == 0)
    return std::to_string(iBytes >> 20) + " MB";
  return std::to_string(iBytes) + " bytes";
}

}  // namespace

std::string ReadResult::Problem(size_t iLimit) const {
  switch (status) {
    case ReadStatus::Ok:
      return "";
    case ReadStatus::Missing:
      return "does not exist";
    case ReadStatus::NotRegular:
      return "is not a regular file";
    case ReadStatus::TooLarge:
      return "is larger than " + SizeText(iLimit);
    case ReadStatus::Unreadable:
      break;
  }
  return std::string("cannot be read: ") + std::strerror(error);
}

ReadResult ReadRegularFile(const std::string& iPath, size_t iLimit) {
  Descriptor file{open(iPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (file.fd < 0) {
    const int error = errno;
    return Failure(
        error == ENOENT || error == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable, error);
  }
  struct stat st {};
  if (fstat(file.fd, &st) != 0) return Failure(ReadStatus::Unreadable, errno);
  if (!S_ISREG(st.st_mode)) return Failure(ReadStatus::NotRegular);
  if (static_cast<unsigned long long>(st.st_size) > iLimit) return Failure(ReadStatus::TooLarge);
  ReadResult result;
  // One byte more than the file holds: a read that leaves it unused has reached the end, which
  // spares asking once more.
  result.bytes.resize(static_cast<size_t>(st.st_size) + 1);
  size_t used = 0;
  for (;;) {
    if (used == result.bytes.size()) {
      if (used > iLimit) return Failure(ReadStatus::TooLarge);
      result.bytes.resize(std::min(iLimit + 1, used * 2 + 4096));
    }
    const size_t wanted = result.bytes.size() - used;
    ssize_t n = read(file.fd, &result.bytes[used], wanted);
    if (n < 0 && errno == EINTR) continue;
    // A regular file never blocks on most file systems; one that honours the flag it was opened
    // with is read normally from then on. It is the only status flag the file was opened with.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && fcntl(file.fd, F_SETFL, 0) == 0)
      continue;
    if (n < 0) return Failure(ReadStatus::Unreadable, errno);
    if (n == 0) break;
    used += static_cast<size_t>(n);
    if (static_cast<size_t>(n) < wanted && used == static_cast<size_t>(st.st_size)) break;
  }
  if (used > iLimit) return Failure(ReadStatus::TooLarge);
  result.bytes.resize(used);
  result.status = ReadStatus::Ok;
  return result;
}

}  // namespace zor::files

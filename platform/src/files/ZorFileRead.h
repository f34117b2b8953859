#pragma once
// Reading the files the platform takes from outside (settings, declarations, style sheets,
// catalogs, scripts) without trusting what they are: a FIFO would block for ever, a device
// such as /dev/zero never ends, and a huge file exhausts memory. Only regular files up to a
// size limit are read.

#include <cstddef>
#include <string>

namespace zor::files {

enum class ReadStatus {
  Ok,
  Missing,     // no such file (ENOENT or ENOTDIR)
  NotRegular,  // a directory, FIFO, socket or device
  TooLarge,    // more bytes than the caller's limit
  Unreadable,  // any other failure; the errno is kept
};

// Settings, sheets and catalogs are a few kilobytes; 16 MB is far beyond any real one.
constexpr size_t kDefaultReadLimit = size_t{16} << 20;

struct ReadResult {
  ReadStatus status = ReadStatus::Unreadable;
  int error = 0;      // errno for Unreadable and Missing
  std::string bytes;  // the whole content when Ok

  bool Ok() const { return status == ReadStatus::Ok; }
  // Why the file was not read, to follow its name in a report: "is not a regular file".
  std::string Problem(size_t iLimit = kDefaultReadLimit) const;
};

// Opens without blocking and without becoming the controlling terminal, then reads the whole
// regular file, refusing it once it holds more than iLimit bytes (also when it grows meanwhile).
ReadResult ReadRegularFile(const std::string& iPath, size_t iLimit = kDefaultReadLimit);

}  // namespace zor::files

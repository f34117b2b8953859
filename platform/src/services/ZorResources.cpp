#include "ZorResources.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <sstream>

#include "ZorFileRead.h"

// Where the shipped resources lie as seen from the directory of this library; the build tree
// mirrors the installed layout, so one rule serves both.
#ifndef ZOR_RESOURCE_DIR_FROM_LIBRARY
#define ZOR_RESOURCE_DIR_FROM_LIBRARY "../share/zor"
#endif

namespace {

// The shipped resources beside this library, wherever the tree was installed or moved to;
// empty when the library's own file cannot be told.
std::string ShippedDirectory() {
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(&ShippedDirectory), &info) || !info.dli_fname) return "";
  // Symbolic links are followed so that a library linked into another directory still finds
  // the resources installed beside its real file.
  char real[PATH_MAX];
  if (!realpath(info.dli_fname, real)) return "";
  const std::string library = real;
  const size_t slash = library.rfind('/');
  if (slash == std::string::npos) return "";
  const std::string shipped = library.substr(0, slash + 1) + ZOR_RESOURCE_DIR_FROM_LIBRARY;
  // Shown to people (the status line, reports): without the detour through the lib directory.
  return realpath(shipped.c_str(), real) ? std::string(real) : shipped;
}

}  // namespace

std::vector<std::string> ZorResources::Directories() {
  std::vector<std::string> dirs;
  if (const char* env = getenv("ZOR_RESOURCE_PATH")) {
    std::stringstream ss(env);
    std::string dir;
    while (std::getline(ss, dir, ':'))
      if (!dir.empty()) dirs.push_back(dir);
  }
  // The library does not move while it is loaded.
  static const std::string shipped = ShippedDirectory();
  if (!shipped.empty()) dirs.push_back(shipped);
  return dirs;
}

bool ZorResources::IsSafeRelativeName(const std::string& iName) {
  if (iName.empty() || iName[0] == '/' || iName.find('\0') != std::string::npos ||
      iName.find('\\') != std::string::npos)
    return false;
  // Asked at every template built and icon shown: the parts are read in place.
  for (size_t begin = 0; begin <= iName.size();) {
    size_t end = iName.find('/', begin);
    if (end == std::string::npos) end = iName.size();
    if (iName.compare(begin, end - begin, "..") == 0) return false;
    begin = end + 1;
  }
  return true;
}

std::string ZorResources::Find(const std::string& iRelative) {
  if (!IsSafeRelativeName(iRelative)) return "";
  for (const std::string& dir : Directories()) {
    std::string path = dir + "/" + iRelative;
    // Whatever stat finds counts, a directory as well as a file.
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return path;
  }
  return "";
}

bool ZorResources::Read(const std::string& iRelative, std::string& oBytes, std::string& oProblem) {
  const std::string path = Find(iRelative);
  if (path.empty()) {
    oProblem = iRelative + " is not in the resources";
    return false;
  }
  zor::files::ReadResult read = zor::files::ReadRegularFile(path);
  if (!read.Ok()) {
    oProblem = path + " " + read.Problem();
    return false;
  }
  oBytes = std::move(read.bytes);
  return true;
}

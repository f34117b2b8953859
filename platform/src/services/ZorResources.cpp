#include "ZorResources.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <sstream>

#include "ZorFileRead.h"

#ifndef ZOR_DEFAULT_RESOURCE_DIR
#define ZOR_DEFAULT_RESOURCE_DIR ""
#endif

std::vector<std::string> ZorResources::Directories() {
  std::vector<std::string> dirs;
  if (const char* env = getenv("ZOR_RESOURCE_PATH")) {
    std::stringstream ss(env);
    std::string dir;
    while (std::getline(ss, dir, ':'))
      if (!dir.empty()) dirs.push_back(dir);
  }
  if (*ZOR_DEFAULT_RESOURCE_DIR) dirs.push_back(ZOR_DEFAULT_RESOURCE_DIR);
  return dirs;
}

bool ZorResources::IsSafeRelativeName(const std::string& iName) {
  if (iName.empty() || iName[0] == '/' || iName.find('\0') != std::string::npos) return false;
  std::stringstream ss(iName);
  std::string part;
  while (std::getline(ss, part, '/'))
    if (part == ".." || part.find('\\') != std::string::npos) return false;
  return true;
}

std::string ZorResources::Find(const std::string& iRelative) {
  if (!IsSafeRelativeName(iRelative)) return "";
  for (const std::string& dir : Directories()) {
    std::string path = dir + "/" + iRelative;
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

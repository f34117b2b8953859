/*
 * Locates the standards directory, from the environment or else among the resources, and lists the
 * regular files of one folder in it by name, sorted. A null result means that no listing could be
 * made, while an existing folder without files gives an empty list.
 */
#include "ZorStdServices.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "ZorCheck.h"
#include "ZorGetEnv.h"
#include "ZorResources.h"

namespace {

// One directory level, named plainly: anything else could reach outside the standards.
bool IsPlainFolderName(const std::string& iName) {
  if (iName.empty() || iName == "." || iName == "..") return false;
  // The length 3 keeps the NUL in the set; the bare literal would end before it.
  return iName.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

std::string ZorStdServices::GetStandardsDirectory() {
  const char* dir = ZorGetEnv("ZOR_STANDARDS_DIR");
  if (dir && *dir) return dir;
  return ZorResources::Find("standards");
}

ZorListValZorUnicodeString* ZorStdServices::GetStandardFiles(const ZorUnicodeString& iFolder) {
  const std::string& folder = iFolder.Std();
  if (!IsPlainFolderName(folder)) {
    ZOR_ERROR("standard folder name refused: \"" + folder + "\"");
    return nullptr;
  }
  std::string root = GetStandardsDirectory();
  if (root.empty()) return nullptr;

  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path dir = fs::path(root) / folder;
  if (!fs::is_directory(dir, ec)) return nullptr;

  std::vector<std::string> names;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate error code, so an entry whose type cannot be read is left out without ending the
    // listing.
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  if (ec) {
    ZOR_ERROR("standard folder not readable: \"" + dir.string() + "\": " + ec.message());
    return nullptr;
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());

  auto* pList = new ZorListValZorUnicodeString;
  pList->Reserve(static_cast<int>(names.size()));
  for (std::string& name : names) pList->Append(ZorUnicodeString(std::move(name)));
  return pList;
}

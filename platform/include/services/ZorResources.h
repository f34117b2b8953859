#pragma once

// Resource files (declarations, style sheets, catalogs, icons, scripts, standards). They are
// looked up in $ZOR_RESOURCE_PATH (':'-separated) and then in the resources shipped with the
// platform library, found from the library's own file (share/zor beside its lib directory), so
// an installed tree may be moved. Names are relative and never leave those directories.

#include <string>
#include <vector>

#include "ZorExport.h"

class ZOR_EXPORT ZorResources {
 public:
  // The directories searched, in order: those of $ZOR_RESOURCE_PATH, then the shipped resources.
  static std::vector<std::string> Directories();
  // True for a relative name without "..", an absolute start or a NUL.
  static bool IsSafeRelativeName(const std::string& iName);
  // The full path of the first existing iRelative, or empty (not reported) when absent or unsafe.
  static std::string Find(const std::string& iRelative);
  // The bytes of the first existing iRelative, read as every outside file is: only a regular
  // file of a bounded size. False with oProblem ("<path> is not a regular file") otherwise.
  static bool Read(const std::string& iRelative, std::string& oBytes, std::string& oProblem);
};

#pragma once

// Standard files: the drafting standards, generative parameter sets and similar files that an
// installation ships per folder under its standards directory.
//
// The standards directory is $ZOR_STANDARDS_DIR when set, else "standards" in the resource
// directories (ZorResources), so a site replaces the shipped standards by naming its own.

#include <string>

#include "ZorExport.h"
#include "ZorLists.h"
#include "ZorUnicodeString.h"

class ZOR_EXPORT ZorStdServices {
 public:
  // The names of the regular files of <standards dir>/<iFolder>, sorted by name, in a new list
  // that the caller deletes. Null when the folder does not exist, and null (reported) when
  // iFolder is not a plain folder name: empty, ".", "..", or holding a separator or a NUL.
  static ZorListValZorUnicodeString* GetStandardFiles(const ZorUnicodeString& iFolder);

  // The standards directory in use, or empty when there is none.
  static std::string GetStandardsDirectory();
};

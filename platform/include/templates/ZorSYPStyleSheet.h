#pragma once

// Style sheets: ".sypstyle" XML files found as stylesheets/<file> in the resource directories
// (DraftingBaseSettings/resources/STYLESHEETS.md describes the format). A sheet is read and
// checked once, then kept; a sheet refused because it names a class not known yet is read
// again after a module registers more classes.

#include <string>
#include <vector>

#include "ZorExport.h"
#include "ZorString.h"

class ZOR_EXPORT ZorSYPStyleSheet {
 public:
  // Reads and checks the sheet now (reports its faults); true when it can be used.
  static bool Load(const ZorString& iFile);
  // The style names of a loaded sheet, in file order; empty when it cannot be used.
  static std::vector<std::string> StyleNames(const ZorString& iFile);
  // Forgets every sheet read so far, so the files are read again on next use.
  static void ClearCache();
};

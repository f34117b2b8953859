#pragma once

// Exports, imports and comparisons of whole levels in one versioned text format, the same for a
// directory level, a database level and the user's own settings: sorted, one key a line, so
// that equal settings give equal bytes and a review reads a change line by line.

#include <string>
#include <vector>

#include "ZorExport.h"

class ZOR_EXPORT ZorSettingExchange {
 public:
  // iLevel is an administrator level, or -1 for the user's own settings. iRepository, unless
  // empty, limits the export to that repository.
  static bool Export(int iLevel, const std::string& iRepository, std::string& oText,
                     std::string& oError);
  // Makes every repository the text names hold exactly what it gives at iLevel, or changes
  // nothing: everything is checked first (types, values, locks of the levels above). oChanges
  // gets one line per change, also for a dry run, which changes nothing. For an administrator
  // level the process must be that level's administrator. oConflicts, when given, says whether
  // another administrator's change of the same keys was kept (see the reports).
  static bool Import(const std::string& iText, int iLevel, bool iDryRun,
                     std::vector<std::string>& oChanges, std::string& oError,
                     bool* oConflicts = nullptr);
  // The changes from the first text to the second, one line each.
  static bool Diff(const std::string& iA, const std::string& iB, std::vector<std::string>& oLines,
                   std::string& oError);
};

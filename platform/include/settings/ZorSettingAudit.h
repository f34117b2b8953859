#pragma once

// Who changed what at the administrator levels: every administrator's save leaves one row per
// changed key (when, the operating-system user and host, the level, repository and key, the old
// and new value or lock), in a table of a database level and in a file of a directory level.

#include <string>
#include <vector>

#include "ZorExport.h"

class ZOR_EXPORT ZorSettingAudit {
 public:
  // The changes at level iLevel (at every administrator level when negative) that match the
  // filters that are not empty, one line per changed value or lock, oldest first per level:
  //   2027-01-01T06:20:00Z level 1 ada@seat12 DraftingOptions "DrwPaperLengthUnit": value [3] ->
  //   [5]
  // A database level also names the database login: "ada@seat12 (as zor_writer)". iSince is a
  // UTC date, 2027-01-01, or a time, 2027-01-01T06:00:00Z.
  static bool Lines(int iLevel, const std::string& iRepository, const std::string& iKey,
                    const std::string& iSince, std::vector<std::string>& oLines,
                    std::string& oError);
};

#pragma once

// Who changed what at an administrator level. A database level keeps its audit in a table; a
// directory level keeps the same rows in a file beside its repositories, one JSON object a line,
// appended under the lock of the save that made the change.

#include <string>
#include <vector>

namespace zor::settings {

constexpr char kHistoryFileName[] = "settings-history.jsonl";

// One change of one key, as both kinds of level report it.
struct HistoryRow {
  std::string time;  // UTC, 2027-01-01T06:00:00Z
  std::string osUser, osHost, dbUser;
  std::string repository, key;
  std::string oldValue, newValue;  // JSON, empty for none
  bool oldLocked = false, newLocked = false;
};

void AppendHistory(const std::string& iDirectory, const std::vector<HistoryRow>& iRows);
// The rows of a directory level's file that match every filter that is not empty; a line that
// cannot be read is reported and skipped.
std::vector<HistoryRow> ReadHistory(const std::string& iDirectory, const std::string& iRepository,
                                    const std::string& iKey, const std::string& iSince);
std::string OperatingSystemUser();
std::string HostName();

}  // namespace zor::settings

/*
 * Turns recorded changes of settings into readable lines, for one administrator level or for all
 * of them. The date and the level are checked first; then the levels are walked in order, each
 * giving its rows through ReadHistory or a database query. Both kinds of row pass through the same
 * formatter, so their lines look alike. Lines are appended to the caller's list, and those of
 * earlier levels stay there when a later database level fails.
 */
#include "ZorSettingAudit.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "ZorSettingEnvironment.h"
#include "ZorSettingHistory.h"
#include "ZorSiteLevel.h"

using namespace zor::settings;

namespace {

// 2027-01-01, optionally followed by T06:00, T06:00:00 and a Z.
bool IsDate(const std::string& iText) {
  // In a shape, d stands for one digit and any other character for itself; only the form is
  // compared, not the calendar.
  const char* shapes[] = {"dddd-dd-dd", "dddd-dd-ddTdd:dd", "dddd-dd-ddTdd:ddZ",
                          "dddd-dd-ddTdd:dd:dd", "dddd-dd-ddTdd:dd:ddZ"};
  for (const std::string shape : shapes) {
    if (shape.size() != iText.size()) continue;
    bool fits = true;
    for (size_t i = 0; i < shape.size() && fits; ++i)
      fits = shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(iText[i])) != 0
                             : shape[i] == iText[i];
    if (fits) return true;
  }
  return false;
}

// A row gives one line for a changed value and one for a changed lock, so two, one or none. The
// key is dumped as a JSON string, which escapes quotes and line breaks in it.
void AddLines(int iLevel, const HistoryRow& iRow, std::vector<std::string>& oLines) {
  std::string where =
      iRow.time + " level " + std::to_string(iLevel) + " " + iRow.osUser + "@" + iRow.osHost;
  if (!iRow.dbUser.empty()) where += " (as " + iRow.dbUser + ")";
  where += " " + iRow.repository + " " + nlohmann::json(iRow.key).dump() + ": ";
  auto shown = [](const std::string& iValue) { return iValue.empty() ? "(none)" : iValue; };
  if (iRow.oldValue != iRow.newValue)
    oLines.push_back(where + "value " + shown(iRow.oldValue) + " -> " + shown(iRow.newValue));
  if (iRow.oldLocked != iRow.newLocked)
    oLines.push_back(where + (iRow.newLocked ? "lock open -> locked" : "lock locked -> open"));
}

}  // namespace

bool ZorSettingAudit::Lines(int iLevel, const std::string& iRepository, const std::string& iKey,
                            const std::string& iSince, std::vector<std::string>& oLines,
                            std::string& oError) {
  if (!iSince.empty() && !IsDate(iSince)) {
    oError = "'" + iSince + "' is not a date such as 2027-01-01 or 2027-01-01T06:00:00Z";
    return false;
  }
  const std::vector<std::string> entries = ZorSettingEnvironment::ReferenceDirectories();
  // Levels count from 0: with 2 entries, level 2 is refused. A negative level passes and selects
  // all of them in the loop below.
  if (iLevel >= static_cast<int>(entries.size())) {
    oError = "administrator level " + std::to_string(iLevel) + " does not exist";
    return false;
  }
  for (int level = 0; level < static_cast<int>(entries.size()); ++level) {
    if (iLevel >= 0 && level != iLevel) continue;
    const std::string& entry = entries[level];
    if (!ZorSettingEnvironment::IsDatabaseLevel(entry)) {
      for (const HistoryRow& row : ReadHistory(entry, iRepository, iKey, iSince))
        AddLines(level, row, oLines);
      continue;
    }
    std::vector<std::vector<std::string>> rows;
    // 2027-01-01T06:00 goes to the database as 2027-01-01T06:00Z, while a bare date, 10 characters
    // long, goes unchanged.
    std::string since = iSince;
    // A time without a zone is UTC, as the lines show it.
    if (since.size() > 10 && since.back() != 'Z') since += "Z";
    if (!ZorSiteLevel::For(entry).Audit(iRepository, iKey, since, rows, oError)) return false;
    for (const auto& columns : rows) {
      // Columns are taken by position, so these numbers must keep step with what Audit returns; 6
      // and 8 are not shown.
      HistoryRow row;
      row.time = columns[0];
      row.osUser = columns[1];
      row.osHost = columns[2];
      row.dbUser = columns[3];
      row.repository = columns[4];
      row.key = columns[5];
      row.oldValue = columns[7];
      row.newValue = columns[9];
      row.oldLocked = columns[10] == "t";
      row.newLocked = columns[11] == "t";
      AddLines(level, row, oLines);
    }
  }
  return true;
}

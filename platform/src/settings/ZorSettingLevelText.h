#pragma once

// One text format for the content of any level, a directory's, a database's or the user's:
// values and locks, sorted, one key a line, so that two exports of the same settings are the
// same bytes and a review shows a change as the lines it changed.
//
//   {"format":"zor-settings","version":1}
//   {"repository":"DraftingOptions"}
//   {"repository":"DraftingOptions","key":"DrwPaperLengthUnit","type":"int","value":[5],"locked":true}
//
// Every repository of the export has its own line, also when it holds nothing, so that an
// import knows which repositories it makes equal to the file.

#include <map>
#include <optional>
#include <string>
#include <vector>

struct ZorLevelEntry {
  std::string type;                  // when it holds a value
  std::optional<std::string> value;  // a JSON array, as nlohmann writes it
  bool locked = false;

  bool operator==(const ZorLevelEntry& iOther) const {
    return value == iOther.value && (!value || type == iOther.type) && locked == iOther.locked;
  }
  bool operator!=(const ZorLevelEntry& iOther) const { return !(*this == iOther); }
};
typedef std::map<std::string, ZorLevelEntry> ZorLevelRepository;    // key -> entry
typedef std::map<std::string, ZorLevelRepository> ZorLevelContent;  // repository -> keys

std::string ZorFormatLevel(const ZorLevelContent& iContent);
// False, with "line N: ..." in oProblem, for a text that is not such a file.
bool ZorParseLevel(const std::string& iText, ZorLevelContent& oContent, std::string& oProblem);
// The changes from iFrom to iTo, one line each, sorted: of the repositories of iTo only, or of
// both when iBothWays.
std::vector<std::string> ZorLevelChanges(const ZorLevelContent& iFrom, const ZorLevelContent& iTo,
                                         bool iBothWays);

#include "ZorSiteFileText.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace {

// A JSON string: plain printable ASCII as it is, anything else as nlohmann writes it.
void AppendString(std::string& ioOut, const std::string& iText) {
  for (char c : iText) {
    if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') {
      ioOut += nlohmann::json(iText).dump();
      return;
    }
  }
  ioOut += '"';
  ioOut += iText;
  ioOut += '"';
}

// Whether iText, set into a settings file as a key's value, can only be read as that one value:
// its strings closed, no bracket closing what it did not open, and nothing at its own top level
// that would end the value early and start another key. A text that is not JSON at all still
// fails the parse of the whole file, which then reads each row apart with its report.
bool StaysOneValue(const std::string& iText) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < iText.size(); ++i) {
    const char c = iText[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '[' || c == '{')
      ++depth;
    else if ((c == ']' || c == '}') && --depth < 0)
      return false;
    else if ((c == ',' || c == ':') && depth == 0)
      return false;
  }
  return !inString && depth == 0;
}

}  // namespace

bool ZorSiteFileText(const ZorSiteRepository& iRows, std::string& oBytes) {
  oBytes = "{\"values\":{";
  bool first = true, whole = true;
  std::vector<const std::string*> locked;
  for (const auto& [key, row] : iRows) {
    if (row.locked) locked.push_back(&key);
    if (!row.value) continue;
    // Keys and types are written here; a value is the database's text as it stands.
    whole = whole && StaysOneValue(*row.value);
    if (!first) oBytes += ',';
    first = false;
    AppendString(oBytes, key);
    oBytes += ":{\"type\":";
    AppendString(oBytes, row.type);
    oBytes += ",\"value\":";
    oBytes += *row.value;
    oBytes += '}';
  }
  oBytes += "},\"locked\":[";
  for (size_t i = 0; i < locked.size(); ++i) {
    if (i) oBytes += ',';
    AppendString(oBytes, *locked[i]);
  }
  oBytes += "]}";
  return whole;
}

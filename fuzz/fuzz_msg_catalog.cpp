// Message catalog reader. Properties: every key the reader takes gives the same text through
// BuildMessage (no parameters) as through Lookup, and a catalog written back from what was read,
// with the format's escapes, reads again to the same texts.

#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "ZorFuzzSupport.h"
#include "ZorMsgCatalog.h"

namespace {

const std::string& CatalogDir() {
  static const std::string dir = [] {
    std::string path = ZorFuzzScratchDir() + "/msgcatalog";
    mkdir(path.c_str(), 0700);
    setenv("ZOR_RESOURCE_PATH", ZorFuzzScratchDir().c_str(), 1);
    return path;
  }();
  return dir;
}

// The text before '=' of each line, trimmed: the keys the reader may have taken.
std::vector<std::string> CandidateKeys(const std::string& iText) {
  std::vector<std::string> keys;
  std::istringstream lines(iText);
  std::string line;
  while (std::getline(lines, line)) {
    size_t equal = line.find('=');
    if (equal == std::string::npos) continue;
    std::string key = line.substr(0, equal);
    size_t first = key.find_first_not_of(" \t");
    size_t last = key.find_last_not_of(" \t");
    if (first == std::string::npos) continue;
    // Lookups take C strings: a key holding NUL would be asked as its part before the NUL, and
    // the file written back would hold another key than the one asked.
    if (key.find('\0') != std::string::npos) continue;
    keys.push_back(key.substr(first, last - first + 1));
  }
  return keys;
}

std::string Escaped(const std::string& iText) {
  std::string out;
  for (char c : iText) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::map<std::string, std::string> ReadBack(const std::vector<std::string>& iKeys) {
  std::map<std::string, std::string> texts;
  for (const std::string& key : iKeys) {
    ZorUnicodeString text;
    if (ZorMsgCatalog::Lookup("FuzzCatalog", key.c_str(), text)) texts.emplace(key, text.Std());
  }
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* ipData, size_t iSize) {
  ZorFuzzQuiet();
  const std::string path = CatalogDir() + "/FuzzCatalog.zmsg";
  ZorFuzzWriteFile(path, ipData, iSize);
  ZorMsgCatalog::ClearCache();

  const std::string input(reinterpret_cast<const char*>(ipData), iSize);
  const std::vector<std::string> keys = CandidateKeys(input);
  const std::map<std::string, std::string> texts = ReadBack(keys);
  for (const auto& [key, text] : texts) {
    ZorUnicodeString built = ZorMsgCatalog::BuildMessage("FuzzCatalog", key.c_str(), nullptr, 0,
                                                         ZorUnicodeString("default"));
    ZOR_FUZZ_REQUIRE(built.Std() == text, "key " + key);
  }

  std::string written;
  for (const auto& [key, text] : texts) written += key + " = \"" + Escaped(text) + "\";\n";
  ZorFuzzWriteFile(path, reinterpret_cast<const uint8_t*>(written.data()), written.size());
  ZorMsgCatalog::ClearCache();
  ZOR_FUZZ_REQUIRE(ReadBack(keys) == texts, "catalog written back reads differently");
  return 0;
}

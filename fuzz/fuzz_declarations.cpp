// The declarations reader. Each input is settings/FuzzDeclared.json in a resource directory of
// its own. Properties: a declaration beyond the reader's bounds declares nothing; every key the
// repository then knows is one the input names, without a control character; and a value
// written to each key saves and reloads to what was written, beside the declared defaults of
// the other keys.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "ZorFuzzSupport.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingRepository.h"
#include "settings/ZorSettingDocument.h"

namespace {

struct Dirs {
  std::string user, declaration;
};

const Dirs& Setup() {
  static const Dirs dirs = [] {
    const std::string base = ZorFuzzScratchDir();
    const std::string resources = base + "/resources";
    mkdir(resources.c_str(), 0700);
    mkdir((resources + "/settings").c_str(), 0700);
    Dirs made{base + "/user", resources + "/settings/FuzzDeclared.json"};
    mkdir(made.user.c_str(), 0700);
    setenv("ZOR_RESOURCE_PATH", resources.c_str(), 1);
    setenv("ZOR_SETTINGS_DIR", made.user.c_str(), 1);
    unsetenv("ZorReferenceSettingPath");
    return made;
  }();
  return dirs;
}

bool WithinBounds(const std::string& iBytes) {
  using namespace zor::settings;
  ZorFuzzJsonShape shape;
  return iBytes.find('\0') == std::string::npos && ZorFuzzMeasureJson(iBytes, shape) &&
         shape.depth <= kMaxNesting && shape.entries <= kMaxEntries && shape.scalars <= kMaxScalars;
}

bool HasControl(const std::string& iKey) {
  for (unsigned char c : iKey)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

// Writes a value of the key's own type that differs from the default; false when no type fits.
bool WriteOther(ZorSettingRepository& ioRep, const char* iKey) {
  int i[1];
  if (ioRep.ReadSetting(iKey, i, 1) >= 0) {
    const int value[] = {-7, 8};
    return ioRep.WriteSetting(iKey, value, 2) == 1;
  }
  unsigned u[1];
  if (ioRep.ReadSetting(iKey, u, 1) >= 0) {
    const unsigned value[] = {7u, 4000000000u};
    return ioRep.WriteSetting(iKey, value, 2) == 1;
  }
  double d[1];
  if (ioRep.ReadSetting(iKey, d, 1) >= 0) {
    const double value[] = {0.125, -1e300};
    return ioRep.WriteSetting(iKey, value, 2) == 1;
  }
  ZorUnicodeString w[1];
  if (ioRep.ReadSetting(iKey, w, 1) >= 0) {
    const ZorUnicodeString value[] = {ZorUnicodeString("\xc3\xa9t\xc3\xa9")};
    return ioRep.WriteSetting(iKey, value, 1) == 1;
  }
  ZorString s[1];
  if (ioRep.ReadSetting(iKey, s, 1) >= 0) {
    const ZorString value[] = {ZorString("written"), ZorString("")};
    return ioRep.WriteSetting(iKey, value, 2) == 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* ipData, size_t iSize) {
  ZorFuzzQuiet();
  const Dirs& dirs = Setup();
  ZorFuzzEmptyDirectory(dirs.user);
  ZorFuzzWriteFile(dirs.declaration, ipData, iSize);
  const std::string bytes(reinterpret_cast<const char*>(ipData), iSize);

  ZorSettingEnvironment::Reload();
  ZorSettingRepository* rep = ZorSettingRepository::GetRepository("FuzzDeclared");
  ZOR_FUZZ_REQUIRE(rep != nullptr, "a repository with a declaration file must open");
  const std::vector<std::string> keys = rep->GetKeys();
  if (!WithinBounds(bytes)) {
    ZOR_FUZZ_REQUIRE(keys.empty(), "a declaration beyond the reader's bounds declared keys");
    return 0;
  }
  const nlohmann::json doc = nlohmann::json::parse(bytes);
  for (const std::string& key : keys) {
    ZOR_FUZZ_REQUIRE(!HasControl(key), "a key with a control character was declared");
    ZOR_FUZZ_REQUIRE(doc.is_object() && doc.contains("keys") && doc["keys"].is_object() &&
                         doc["keys"].contains(key),
                     "\"" + key + "\" was declared but the file does not name it");
  }
  if (keys.empty()) return 0;

  // One key gets a value of its own; the others must keep showing their defaults.
  const std::string& chosen = keys[iSize % keys.size()];
  const std::string defaults = ZorFuzzSnapshot(*rep, chosen);
  ZOR_FUZZ_REQUIRE(WriteOther(*rep, chosen.c_str()), "\"" + chosen + "\" cannot be written");
  const std::string written = ZorFuzzSnapshot(*rep, std::string());
  ZOR_FUZZ_REQUIRE(rep->SaveRepository() == S_OK, "a declared repository cannot be saved");
  ZorSettingEnvironment::Reload();
  ZOR_FUZZ_REQUIRE(ZorFuzzSnapshot(*rep, chosen) == defaults, "a save changed other keys");
  const std::string reloaded = ZorFuzzSnapshot(*rep, std::string());
  if (reloaded != written)
    ZorFuzzPropertyBroken("saved and reloaded, the repository shows\n" + reloaded + "instead of\n" +
                          written);
  for (const auto& entry : std::filesystem::directory_iterator(dirs.user))
    ZOR_FUZZ_REQUIRE(entry.path().filename().string().find(".corrupt-") == std::string::npos,
                     "the file a save wrote was kept aside on reloading");
  return 0;
}

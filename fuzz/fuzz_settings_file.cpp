// The settings file reader. Each input is the user's file of a small declared repository.
// Properties: a file is kept aside exactly when it is not one settings object within the
// reader's bounds (nesting, entries, values, no NUL byte); a file it accepts stays where it is,
// and after a save and a reload the repository shows the same keys, values and locks.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "ZorFuzzSupport.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingRepository.h"
#include "settings/ZorSettingDocument.h"

namespace {

const char kDeclarations[] = R"({"keys": {
  "Count": {"type": "int", "default": [1]},
  "Colors": {"type": "unsigned int", "default": [255, 0, 0]},
  "Spacing": {"type": "double", "default": [100.0, 0.01]},
  "Title": {"type": "ZorUnicodeString", "default": ["Drawing"]},
  "Names": {"type": "ZorString", "default": ["A", "B"]}
}})";

const char kMarker[] = "FuzzSaveMarker";

struct Dirs {
  std::string user, file;
};

const Dirs& Setup() {
  static const Dirs dirs = [] {
    const std::string base = ZorFuzzScratchDir();
    const std::string resources = base + "/resources";
    mkdir(resources.c_str(), 0700);
    mkdir((resources + "/settings").c_str(), 0700);
    ZorFuzzWriteFile(resources + "/settings/FuzzFile.json",
                     reinterpret_cast<const uint8_t*>(kDeclarations), sizeof kDeclarations - 1);
    Dirs made{base + "/user", base + "/user/FuzzFile.json"};
    mkdir(made.user.c_str(), 0700);
    setenv("ZOR_RESOURCE_PATH", resources.c_str(), 1);
    setenv("ZOR_SETTINGS_DIR", made.user.c_str(), 1);
    unsetenv("ZorReferenceSettingPath");
    return made;
  }();
  return dirs;
}

// Names of the user directory other than the file itself: kept-aside copies, temporary files.
std::string Others(const Dirs& iDirs) {
  std::string out;
  for (const auto& entry : std::filesystem::directory_iterator(iDirs.user))
    if (entry.path().filename() != "FuzzFile.json" &&
        entry.path().filename() != "FuzzFile.json.lock")
      out += entry.path().filename().string() + " ";
  return out;
}

// Whether the reader must refuse iBytes, by the bounds it promises, counted independently.
bool MustRefuse(const std::string& iBytes) {
  using namespace zor::settings;
  if (iBytes.find('\0') != std::string::npos) return true;
  ZorFuzzJsonShape shape;
  if (!ZorFuzzMeasureJson(iBytes, shape)) return true;
  if (shape.depth > kMaxNesting || shape.entries > kMaxEntries || shape.scalars > kMaxScalars)
    return true;
  const nlohmann::json doc = nlohmann::json::parse(iBytes);
  if (!doc.is_object()) return true;
  if (doc.contains("values") && !doc["values"].is_object()) return true;
  if (doc.contains("locked") && !doc["locked"].is_array()) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* ipData, size_t iSize) {
  ZorFuzzQuiet();
  const Dirs& dirs = Setup();
  ZorFuzzEmptyDirectory(dirs.user);
  ZorFuzzWriteFile(dirs.file, ipData, iSize);
  const std::string bytes(reinterpret_cast<const char*>(ipData), iSize);

  ZorSettingEnvironment::Reload();
  ZorSettingRepository* rep = ZorSettingRepository::GetRepository("FuzzFile");
  ZOR_FUZZ_REQUIRE(rep != nullptr, "a declared repository must open whatever its file holds");
  const bool refused = MustRefuse(bytes);
  const std::string aside = Others(dirs);
  if (refused) {
    ZOR_FUZZ_REQUIRE(aside.find(".corrupt-") != std::string::npos,
                     "a file beyond the reader's bounds was used");
    return 0;
  }
  ZOR_FUZZ_REQUIRE(aside.empty(), "an accepted file was moved: " + aside);

  const std::string before = ZorFuzzSnapshot(*rep, kMarker);
  const unsigned marker = 1;
  if (rep->WriteSetting(kMarker, &marker) != 1) return 0;  // the file gave the key another type
  ZOR_FUZZ_REQUIRE(rep->SaveRepository() == S_OK, "an accepted file cannot be saved over");
  ZOR_FUZZ_REQUIRE(Others(dirs).empty(), "a save left files behind: " + Others(dirs));

  ZorSettingEnvironment::Reload();
  ZOR_FUZZ_REQUIRE(Others(dirs).empty(), "the saved file was moved: " + Others(dirs));
  const std::string after = ZorFuzzSnapshot(*rep, kMarker);
  if (after != before)
    ZorFuzzPropertyBroken("saved and reloaded, the repository shows\n" + after + "instead of\n" +
                          before);
  return 0;
}

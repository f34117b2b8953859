// What a command makes the host load: the command line never maps the window's Qt, and a
// database client only for a store of its kind. The host lists what was mapped itself
// (--loaded-libraries), so a library that comes back through a new link dependency fails here.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ZorTestEnvironment.h"

namespace {

struct StartupCase {
  const char* name;
  std::string args;
  std::vector<std::string> loaded;     // must be mapped: shows that the list is read right
  std::vector<std::string> notLoaded;  // must not be
};

void PrintTo(const StartupCase& iCase, std::ostream* os) {
  *os << iCase.args;
}

// The file names the host listed, without their directories.
std::vector<std::string> LoadedLibraries(const std::string& iOutput) {
  static const std::string kPrefix = "zorhost: loaded ";
  std::vector<std::string> names;
  std::istringstream lines(iOutput);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(kPrefix, 0) != 0) continue;
    names.push_back(line.substr(line.find_last_of('/') + 1));
  }
  return names;
}

bool HasLibrary(const std::vector<std::string>& iNames, const std::string& iStem) {
  for (const std::string& name : iNames)
    if (name.rfind(iStem, 0) == 0) return true;
  return false;
}

class ZorHostStartup : public ::testing::TestWithParam<StartupCase> {
 protected:
  ZorCommandResult Run(const std::string& iArgs) {
    return ZorRunCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY ZOR_SETTINGS_DIR=" + ZorShellQuoted(settings.Path()) +
        " ZorReferenceSettingPath= " + ZorShellQuoted(ZOR_TEST_HOST_PATH) + " " + iArgs + " 2>&1");
  }
  ZorTempDir settings;
};

TEST_P(ZorHostStartup, LoadsOnlyWhatTheCommandUses) {
  const StartupCase& c = GetParam();
  std::string args = c.args;
  for (size_t at; (at = args.find("@DIR")) != std::string::npos;)
    args.replace(at, 4, ZorShellQuoted(settings.Path()));
  ZorCommandResult r = Run(args);
  ASSERT_EQ(0, r.status) << r.out;
  const std::vector<std::string> names = LoadedLibraries(r.out);
  ASSERT_TRUE(HasLibrary(names, "libZorPlatform.so")) << r.out;
  for (const std::string& stem : c.loaded) EXPECT_TRUE(HasLibrary(names, stem)) << stem;
  for (const std::string& stem : c.notLoaded) EXPECT_FALSE(HasLibrary(names, stem)) << stem;
}

// Neither the window's toolkit nor a database client nor the font configuration.
const std::vector<std::string> kHeavy = {"libQt6",          "libZorHostQt", "libpq.",
                                         "libsqlite3",      "libZorPLM",    "libfontconfig",
                                         "libZorFontconfig"};

INSTANTIATE_TEST_SUITE_P(
    Commands, ZorHostStartup,
    ::testing::Values(
        StartupCase{"Help", "--loaded-libraries --help", {}, kHeavy},
        StartupCase{"Pages", "--loaded-libraries options --pages", {}, kHeavy},
        StartupCase{"Get",
                    "--loaded-libraries settings get DraftingOptions DrwPaperLengthUnit",
                    {},
                    kHeavy},
        StartupCase{"Set",
                    "settings set DraftingOptions DrwLegendTableTitleHeight 0.005 "
                    "--loaded-libraries",
                    {},
                    kHeavy},
        StartupCase{"List", "settings list DraftingOptions --loaded-libraries", {}, kHeavy},
        StartupCase{"Classes", "--loaded-libraries classes", {"libZorDbsDialog"}, kHeavy},
        StartupCase{"Tree",
                    "--loaded-libraries show ZorDrwLegendTableLayoutVID --tree",
                    {"libZorDbsDialog"},
                    {"libQt6", "libZorHostQt", "libpq.", "libsqlite3"}},
        // The embedded store is a file: SQLite, never the site database's client.
        StartupCase{"PlmFileStore",
                    "--loaded-libraries plm seed",
                    {"libZorPLMSqlite", "libsqlite3"},
                    {"libQt6", "libZorHostQt", "libpq.", "libZorPostgres"}},
        StartupCase{"Window",
                    "--loaded-libraries options --page Drafting --screenshot @DIR/page.png",
                    {"libZorHostQt", "libQt6Widgets"},
                    {"libpq.", "libZorPostgres"}}),
    [](const ::testing::TestParamInfo<StartupCase>& iInfo) { return iInfo.param.name; });

}  // namespace

// Exports, imports and comparisons of levels, in the one text format every kind of level
// shares: a site moves from a directory level to a database level by one export and one import.

#include <gtest/gtest.h>

#include "ZorSiteLevelFixture.h"

namespace {

const char kLevelFile[] = R"({"values": {
  "DrwPaperLengthUnit": [5],
  "FrameTemplate": ["A3 \"frame\" ü"],
  "DrwDefaultViewScale": [1.0, 0.5, 0.25, 2.0, 1e-3],
  "SiteOwnKey": {"type": "unsigned int", "value": [7, 8]}
}, "locked": ["DrwPaperLengthUnit", "TitleBlockTemplate"]})";

const char kExport[] =
    "{\"format\":\"zor-settings\",\"version\":1}\n"
    "{\"repository\":\"DraftingOptions\"}\n"
    "{\"repository\":\"DraftingOptions\",\"key\":\"DrwDefaultViewScale\",\"type\":\"double\","
    "\"value\":[1.0,0.5,0.25,2.0,0.001]}\n"
    "{\"repository\":\"DraftingOptions\",\"key\":\"DrwPaperLengthUnit\",\"type\":\"int\","
    "\"value\":[5],\"locked\":true}\n"
    "{\"repository\":\"DraftingOptions\",\"key\":\"FrameTemplate\",\"type\":\"ZorUnicodeString\","
    "\"value\":[\"A3 \\\"frame\\\" \xC3\xBC\"]}\n"
    "{\"repository\":\"DraftingOptions\",\"key\":\"SiteOwnKey\",\"type\":\"unsigned int\","
    "\"value\":[7,8]}\n"
    "{\"repository\":\"DraftingOptions\",\"key\":\"TitleBlockTemplate\",\"locked\":true}\n";

class ZorSiteExchange : public ZorSiteLevelTest {
 protected:
  std::string File(const std::string& iName, const std::string& iText) {
    const std::string path = otherSeat.File(iName);
    ZorWriteFile(path, iText);
    return path;
  }
  std::string Rows() {
    return Sql("SELECT key, type, value, locked FROM zor_setting ORDER BY key");
  }
};

TEST_F(ZorSiteExchange, DirectoryToDatabaseToFileGivesTheSameBytes) {
  ZorWriteFile(directory.File("DraftingOptions.json"), kLevelFile);
  ZorCommandResult fromDirectory = Host("settings --level 0 export");
  ASSERT_EQ(0, fromDirectory.status) << fromDirectory.out;
  EXPECT_EQ(kExport, fromDirectory.out);

  // The directory level is retired as the database takes its place.
  ZorWriteFile(directory.File("DraftingOptions.json"), "{}");
  ZorCommandResult imported =
      Host("settings --level 1 import " + ZorShellQuoted(File("site.txt", fromDirectory.out)));
  ASSERT_EQ(0, imported.status) << imported.out;
  ZorCommandResult fromDatabase = Host("settings --level 1 export");
  ASSERT_EQ(0, fromDatabase.status) << fromDatabase.out;
  EXPECT_EQ(fromDirectory.out, fromDatabase.out);
  // And a seat sees the database level as it saw the directory.
  Reload();
  EXPECT_EQ(5, Int("DrwPaperLengthUnit"));
  EXPECT_EQ('r', Code("DrwPaperLengthUnit"));
  EXPECT_EQ('r', Code("TitleBlockTemplate"));
  unsigned int own[2] = {};
  EXPECT_EQ(2, Sys().ReadAttr("SiteOwnKey", own, 2));
  EXPECT_EQ(8u, own[1]);
}

TEST_F(ZorSiteExchange, ADryRunShowsTheChangesAndMakesNone) {
  Admin("set DraftingOptions DrwPaperLengthUnit 3");
  Admin("set DraftingOptions TitleBlockTemplate 'Old block'");
  Admin("lock DraftingOptions TitleBlockTemplate");
  const std::string before = Rows();
  const std::string file = File("site.txt", kExport);
  const std::string changes =
      "DraftingOptions \"DrwDefaultViewScale\": value (none) -> [1.0,0.5,0.25,2.0,0.001]\n"
      "DraftingOptions \"DrwPaperLengthUnit\": value [3] -> [5]\n"
      "DraftingOptions \"DrwPaperLengthUnit\": lock open -> locked\n"
      // Printed as every listing prints texts: a backslash shown doubled.
      "DraftingOptions \"FrameTemplate\": value (none) -> [\"A3 \\\\\"frame\\\\\" \xC3\xBC\"]\n"
      "DraftingOptions \"SiteOwnKey\": value (none) -> [7,8]\n"
      "DraftingOptions \"TitleBlockTemplate\": value [\"Old block\"] -> (none)\n";
  ZorCommandResult dry = Host("settings --level 1 import " + ZorShellQuoted(file) + " --dry-run");
  ASSERT_EQ(0, dry.status) << dry.out;
  EXPECT_EQ(changes + "(dry run: nothing was changed)\n", dry.out);
  EXPECT_EQ(before, Rows());

  ZorCommandResult applied = Host("settings --level 1 import " + ZorShellQuoted(file));
  ASSERT_EQ(0, applied.status) << applied.out;
  EXPECT_EQ(changes, applied.out);
  EXPECT_EQ(kExport, Host("settings --level 1 export").out);
  // All of it in one transaction: one revision.
  EXPECT_EQ("4\n", Sql("SELECT revision FROM zor_settings_state"));
  EXPECT_EQ("nothing to change\n", Host("settings --level 1 import " + ZorShellQuoted(file)).out);
}

// An import that cannot be made whole changes nothing, on either kind of level.
struct RefusedCase {
  const char* name;
  const char* text;
  const char* error;
};

const RefusedCase kRefusedCases[] = {
    {"a value of another type",
     "{\"format\":\"zor-settings\",\"version\":1}\n"
     "{\"repository\":\"DraftingOptions\"}\n"
     "{\"repository\":\"DraftingOptions\",\"key\":\"DrwPaperLengthUnit\",\"type\":\"int\","
     "\"value\":[4]}\n"
     "{\"repository\":\"SketcherOptions\"}\n"
     "{\"repository\":\"SketcherOptions\",\"key\":\"CstCreation\",\"type\":\"double\","
     "\"value\":[1.5]}\n",
     "\"SketcherOptions\": \"CstCreation\" holds int values; the file gives double; nothing was "
     "imported"},
    {"a value out of range",
     "{\"format\":\"zor-settings\",\"version\":1}\n"
     "{\"repository\":\"DraftingOptions\",\"key\":\"DrwPaperLengthUnit\",\"type\":\"int\","
     "\"value\":[4294967296]}\n",
     "\"DraftingOptions\": \"DrwPaperLengthUnit\" does not hold int values; nothing was "
     "imported"},
    {"a repository nobody knows",
     "{\"format\":\"zor-settings\",\"version\":1}\n"
     "{\"repository\":\"DraftingOptions\",\"key\":\"DrwPaperLengthUnit\",\"type\":\"int\","
     "\"value\":[4]}\n"
     "{\"repository\":\"NoSuchRepository\"}\n",
     "no settings repository named \"NoSuchRepository\"; nothing was imported"},
    {"no header", "{\"repository\":\"DraftingOptions\"}\n",
     "line 1: not an export of settings (it must begin with "
     "{\"format\":\"zor-settings\",\"version\":1})"},
    {"a newer format", "{\"format\":\"zor-settings\",\"version\":2}\n",
     "line 1: written in version 2 of the format, newer than this program reads (1)"},
    {"a path for a repository",
     "{\"format\":\"zor-settings\",\"version\":1}\n{\"repository\":\"../etc\"}\n",
     "line 2: the repository name \"../etc\" is not a plain name"},
    {"a key given twice",
     "{\"format\":\"zor-settings\",\"version\":1}\n"
     "{\"repository\":\"DraftingOptions\",\"key\":\"K\",\"locked\":true}\n"
     "{\"repository\":\"DraftingOptions\",\"key\":\"K\",\"locked\":true}\n",
     "line 3: \"K\" of \"DraftingOptions\" is given twice"},
    {"a key with a newline",
     "{\"format\":\"zor-settings\",\"version\":1}\n"
     "{\"repository\":\"DraftingOptions\",\"key\":\"a\\nb\",\"locked\":true}\n",
     "line 2: the key is not a key name"},
    {"a value that is no array",
     "{\"format\":\"zor-settings\",\"version\":1}\n"
     "{\"repository\":\"DraftingOptions\",\"key\":\"K\",\"type\":\"int\",\"value\":4}\n",
     "line 2: \"K\" has a \"value\" that is not an array of values"},
    {"an unknown member",
     "{\"format\":\"zor-settings\",\"version\":1}\n"
     "{\"repository\":\"DraftingOptions\",\"key\":\"K\",\"locked\":true,\"owner\":\"x\"}\n",
     "line 2: unknown member \"owner\""},
};

class ZorSiteRefusedImports : public ZorSiteExchange,
                              public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ZorSiteRefusedImports, ChangeNothingOnEitherKindOfLevel) {
  const RefusedCase& c = GetParam();
  Admin("set DraftingOptions DrwPaperLengthUnit 3");
  ZorWriteFile(directory.File("DraftingOptions.json"),
               R"({"values": {"DrwPaperLengthUnit": [3]}})");
  const std::string file = File("bad.txt", c.text);
  for (int level : {0, 1}) {
    const std::string before = Host("settings --level " + std::to_string(level) + " export").out;
    ZorCommandResult refused =
        Host("settings --level " + std::to_string(level) + " import " + ZorShellQuoted(file));
    EXPECT_EQ(1, refused.status) << c.name << ": " << refused.out;
    EXPECT_NE(std::string::npos, refused.out.find("cannot import '" + file + "': " + c.error))
        << c.name << ": " << refused.out;
    EXPECT_EQ(before, Host("settings --level " + std::to_string(level) + " export").out) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ZorSiteRefusedImports, ::testing::ValuesIn(kRefusedCases));

TEST_F(ZorSiteExchange, DiffComparesLevelsAndFiles) {
  ZorWriteFile(directory.File("DraftingOptions.json"),
               R"({"values": {"DrwPaperLengthUnit": [5], "FrameTemplate": ["A3"]}})");
  Admin("set DraftingOptions DrwPaperLengthUnit 3");
  Admin("lock DraftingOptions DrwPaperLengthUnit");
  const std::string expected =
      "DraftingOptions \"DrwPaperLengthUnit\": value [5] -> [3]\n"
      "DraftingOptions \"DrwPaperLengthUnit\": lock open -> locked\n"
      "DraftingOptions \"FrameTemplate\": value [\"A3\"] -> (none)\n";
  ZorCommandResult levels = Host("settings diff level:0 level:1");
  EXPECT_EQ(0, levels.status) << levels.out;
  EXPECT_EQ(expected, levels.out);
  const std::string a = File("a.txt", Host("settings --level 0 export").out);
  const std::string b = File("b.txt", Host("settings --level 1 export").out);
  EXPECT_EQ(expected, Host("settings diff " + ZorShellQuoted(a) + " " + ZorShellQuoted(b)).out);
  EXPECT_EQ("", Host("settings diff " + ZorShellQuoted(a) + " level:0").out);
}

}  // namespace

// A level served from a database behaves as a directory level does, and fails closed: a seat
// that cannot reach it uses its checked copy, and without one every key of the level is locked.

#include <gtest/gtest.h>

#include <fstream>

#include "../settings/ZorSettingTestHelpers.h"
#include "ZorSiteLevelFixture.h"

namespace {

// The declared default is what a read gives when neither a level nor the user supplies a value.
// The layer cases therefore hold 3, 5 and 7, and the tests try to write 2 or 9, so the number read
// back tells where it came from.
const char kUnit[] = "DrwPaperLengthUnit";  // int, declared default 1

struct ListCase {
  const char* list;
  std::vector<std::string> entries;
};

const ListCase kListCases[] = {
    {"/srv/zor/company:postgresql://zor@db:5432/zorsite:/srv/zor/team",
     {"/srv/zor/company", "postgresql://zor@db:5432/zorsite", "/srv/zor/team"}},
    {"postgresql://zor:se:cret@db:5432/site?sslmode=require",
     {"postgresql://zor:se:cret@db:5432/site?sslmode=require"}},
    {"postgres://[::1]:5433/a:postgresql://b/c", {"postgres://[::1]:5433/a", "postgresql://b/c"}},
    {"/a::/b:", {"/a", "/b"}},
    {"/postgresql://x", {"/postgresql", "//x"}},
};

TEST(ZorSiteLevelEntries, UrlsKeepTheirColonsInTheList) {
  for (const ListCase& c : kListCases) {
    setenv("ZorReferenceSettingPath", c.list, 1);
    EXPECT_EQ(c.entries, ZorSettingEnvironment::ReferenceDirectories()) << c.list;
  }
  // This is a plain TEST without the fixture, so nothing else takes the last list out of the
  // environment before other tests run in the same process.
  unsetenv("ZorReferenceSettingPath");
}

// What one level holds for the paper unit: a value (0 for none) and whether it is locked.
struct Held {
  int value;
  bool locked;
};

struct LayerCase {
  const char* name;
  // Indexed by level number. Level 1 overrides level 0 unless level 0 locks the key.
  Held level[2];
  int user;  // 0 for none
  int mode;  // -1 for the user, else the administrator level
  // Lower case is the user's view, upper case an administrator's. 'r' and 'R' mean locked from
  // above, 'o' an open value that a level supplies, 'O' the administrator's own lock, and 'V' no
  // lock that this administrator sees.
  char code;
  int read;
};

// A lock and a value need not come from the same level. With 3 open at level 0 and a lock without
// a value at level 1, the user's own 7 is set aside and the read falls back to 3. An administrator
// sees neither the levels below nor the user's file: administrator 0 reads 3 although level 1
// locks 5, and administrator 1 reads the default 1 although the user has 7.
const LayerCase kLayerCases[] = {
    {"user, open value at level 0", {{3, false}, {0, false}}, 0, -1, 'o', 3},
    {"user, own value over an open one", {{3, false}, {0, false}}, 7, -1, 'o', 7},
    {"user, level 1 over level 0", {{3, false}, {5, false}}, 0, -1, 'o', 5},
    {"user, locked at level 0", {{3, true}, {5, false}}, 7, -1, 'r', 3},
    {"user, locked at level 1 without a value there", {{3, false}, {0, true}}, 7, -1, 'r', 3},
    {"user, locked at level 1 with its value", {{3, false}, {5, true}}, 7, -1, 'r', 5},
    {"admin 0, own lock", {{3, true}, {0, false}}, 0, 0, 'O', 3},
    {"admin 0, a lock below is not seen", {{3, false}, {5, true}}, 0, 0, 'V', 3},
    {"admin 1, locked above", {{3, true}, {5, false}}, 0, 1, 'R', 3},
    {"admin 1, own lock", {{3, false}, {5, true}}, 7, 1, 'O', 5},
    {"admin 1, default", {{0, false}, {0, false}}, 7, 1, 'V', 1},
};

class ZorSiteLevelLayers : public ZorSiteLevelTest,
                           public ::testing::WithParamInterface<LayerCase> {
 protected:
  // Puts iHeld at iLevel: a file for a directory, an administrator's save for the database.
  void Hold(int iLevel, const Held& iHeld, bool iDatabase) {
    // A value of 3 with a lock becomes {"values": {"DrwPaperLengthUnit": [3]}, "locked":
    // ["DrwPaperLengthUnit"]}. The file is written without a reload, so the caller has to reload
    // before it reads the settings.
    if (!iDatabase) {
      std::string doc = "{\"values\": {";
      if (iHeld.value) doc += "\"DrwPaperLengthUnit\": [" + std::to_string(iHeld.value) + "]";
      doc += "}";
      if (iHeld.locked) doc += ", \"locked\": [\"DrwPaperLengthUnit\"]";
      ZorWriteFile(LevelDirectory(iLevel) + "/DraftingOptions.json", doc + "}");
      return;
    }
    // The database is filled through the settings API, which needs this process to be the
    // administrator of that level. It stays in that mode on return, so the caller must switch back
    // with Mode. A failed ASSERT leaves only this helper and not the test that called it.
    Mode(iLevel);
    if (iHeld.value) {
      ASSERT_EQ(1, Sys().WriteAttr(kUnit, &iHeld.value));
    }
    ZorSettingInfo info;
    ASSERT_EQ(S_OK, Set().GetInfo(kUnit, &info, 0));
    // The lock does not depend on a value: the case {0, true} needs a key that is locked at a
    // level which gives it no value.
    if (iHeld.locked) {
      ASSERT_EQ(S_OK, info.Lock());
    }
    ASSERT_EQ(S_OK, Sys().SaveRepository());
  }
  // The database level has no directory, hence the empty string. Hold asks for a path only in its
  // directory branch, and databaseLevel must already be set by then.
  std::string LevelDirectory(int iLevel) {
    return iLevel == databaseLevel ? std::string() : directory.Path();
  }
  void UserValue(int iValue) {
    // With 0 nothing is written and a file from an earlier round stays, so the test removes that
    // file before it calls this again.
    if (iValue)
      ZorWriteFile(userDir.File("DraftingOptions.json"),
                   "{\"values\": {\"DrwPaperLengthUnit\": [" + std::to_string(iValue) + "]}}");
  }

  // What a person sees and can do at the case's level, in words, for the levels as they are.
  std::string Observe(const LayerCase& iCase) {
    // Mode reloads, which brings in files written since the last load. The steps below build on
    // one another: code and value first, then an attempted write, then a reset. All results go
    // into one string, so two arrangements of levels can be compared in a single check.
    Mode(iCase.mode);
    std::string seen =
        "code " + std::string(1, Code(kUnit)) + ", reads " + std::to_string(Int(kUnit));
    // Recording starts after the first reads, and the count is taken before the reset, so it
    // covers the write attempt alone.
    ZorNotificationRecorder heard(&Set());
    // No case holds 9 and it is not the default, so a write that took effect shows in the next
    // read. Where the key is locked, the read has to stay as it was.
    const int nine = 9;
    const int written = Sys().WriteAttr(kUnit, &nine);
    seen += ", write " + std::to_string(written) + ", reads " + std::to_string(Int(kUnit)) +
            ", heard " + std::to_string(heard.texts.size());
    const char* keys[] = {kUnit};
    seen += ", reset " + std::to_string(Set().ResetToAdminValues(keys, 1)) + ", reads " +
            std::to_string(Int(kUnit));
    return seen;
  }
};

// The case is played with two directories first, and its description becomes the expectation for a
// database at level 0 and then at level 1. The table's code and value are checked on the
// directories too, so the comparison rests on a known result and not just on two arrangements
// agreeing.
TEST_P(ZorSiteLevelLayers, ADatabaseLevelActsAsADirectoryLevel) {
  const LayerCase& c = GetParam();
  // Both levels directories: what the database must match.
  ZorTempDir other;
  const std::string both = other.Path() + ":" + directory.Path();
  setenv("ZorReferenceSettingPath", both.c_str(), 1);
  const std::string dirs[] = {other.Path(), directory.Path()};
  for (int l = 0; l < 2; ++l) {
    std::string doc = "{\"values\": {";
    if (c.level[l].value)
      doc += "\"DrwPaperLengthUnit\": [" + std::to_string(c.level[l].value) + "]";
    doc += "}";
    if (c.level[l].locked) doc += ", \"locked\": [\"DrwPaperLengthUnit\"]";
    ZorWriteFile(dirs[l] + "/DraftingOptions.json", doc + "}");
  }
  UserValue(c.user);
  Mode(c.mode);
  EXPECT_EQ(c.code, Code(kUnit)) << c.name;
  EXPECT_EQ(c.read, Int(kUnit)) << c.name;
  const std::string expected = Observe(c);

  for (int databaseAt : {0, 1}) {
    // A fresh database each time, and the directory level's file as the case has it.
    location = server->NewDatabase();
    // Levels builds the search path from location, so the new database has to be chosen before it
    // is called.
    databaseLevel = databaseAt;
    Levels(databaseAt);
    // Clears what the directory round or the previous pass left in this file. A leftover lock or
    // value would otherwise be in force while the database level is being filled.
    ZorWriteFile(directory.Path() + "/DraftingOptions.json", "{}");
    std::remove(userDir.File("DraftingOptions.json").c_str());
    // The database goes first, while the directory level is still empty. In "admin 1, locked
    // above" level 0 locks the key and level 1 holds 5: with that lock already in place, the
    // administrator of level 1 would meet a locked key when saving the 5.
    Hold(databaseAt, c.level[databaseAt], true);
    Hold(1 - databaseAt, c.level[1 - databaseAt], false);
    // Hold left this process as the database level's administrator; this returns it to the user's
    // seat.
    Mode(-1);
    UserValue(c.user);
    EXPECT_EQ(expected, Observe(c)) << c.name << ", database at level " << databaseAt;
  }
  EXPECT_EQ(std::vector<std::string>(), checks.Texts());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZorSiteLevelLayers, ::testing::ValuesIn(kLayerCases));

// The administrator's commands run in other processes, so this seat sees their result only after
// Reload. One key is locked and one is left open, which shows both sides: the write to the locked
// key returns -1, the write to the open one returns 1 and is saved.
TEST_F(ZorSiteLevelTest, AUserSeatSeesTheLevelsValuesAndLocksAndNeverWritesThere) {
  Admin("set DraftingOptions DrwPaperLengthUnit 5");
  Admin("lock DraftingOptions DrwPaperLengthUnit");
  Admin("set DraftingOptions FrameTemplate 'A3 frame'");
  Reload();
  EXPECT_EQ(5, Int(kUnit));
  EXPECT_EQ('r', Code(kUnit));
  EXPECT_EQ('o', Code("FrameTemplate"));
  const int two = 2;
  EXPECT_EQ(-1, Sys().WriteAttr(kUnit, &two));
  ZorUnicodeString mine("mine");
  EXPECT_EQ(1, Sys().WriteAttr("FrameTemplate", &mine));
  EXPECT_EQ(S_OK, Sys().SaveRepository());
  // The user's value went to the user's own file, not to the site.
  EXPECT_NE(std::string::npos, ZorReadFile(userDir.File("DraftingOptions.json")).find("\"mine\""));
  // The value column holds a JSON array, and ->>0 takes its first element as plain text. It must
  // still be the administrator's text after the user's save.
  EXPECT_EQ("A3 frame\n",
            Sql("SELECT value::json->>0 FROM zor_setting WHERE key = 'FrameTemplate'"));
  // The seat's lock button words it as every administrator's lock.
  ZorCommandResult get = Host("settings get DraftingOptions DrwPaperLengthUnit");
  EXPECT_NE(std::string::npos, get.out.find("lock 'r' (locked by an administrator)")) << get.out;
  EXPECT_EQ(std::vector<std::string>(), checks.Texts());
}

// No administrator command has run, so the new database has no settings tables. The seat treats
// that as a level that holds nothing: the default is read, the code is 'v' and nothing is
// reported. Reading, writing and saving must all leave the table count at 0.
TEST_F(ZorSiteLevelTest, AUserSeatNeverCreatesTheTables) {
  Reload();
  EXPECT_EQ(1, Int(kUnit));
  EXPECT_EQ('v', Code(kUnit));
  ZorUnicodeString mine("mine");
  EXPECT_EQ(1, Sys().WriteAttr("FrameTemplate", &mine));
  EXPECT_EQ(S_OK, Sys().SaveRepository());
  EXPECT_EQ("0\n", Sql("SELECT count(*) FROM pg_tables WHERE tablename LIKE 'zor_%'"));
  EXPECT_EQ(std::vector<std::string>(), checks.Texts());
}

TEST_F(ZorSiteLevelTest, AnUnreachableLevelServesItsCopyAndSaysSoOnce) {
  Admin("set DraftingOptions DrwPaperLengthUnit 5");
  Admin("lock DraftingOptions DrwPaperLengthUnit");
  // Texts come back from the copy as they were, whatever they hold.
  Admin("set DraftingOptions FrameTemplate '100% A3 %09 \\ \"x\"'");
  Reload();  // the seat sees the level, and keeps a copy
  ASSERT_EQ(5, Int(kUnit));
  ASSERT_TRUE(server->Stop());
  // Drops earlier reports, so that the single one expected below stems from the two reloads
  // without a server.
  checks.Clear();
  Reload();
  Reload();
  EXPECT_EQ(5, Int(kUnit));
  EXPECT_EQ('r', Code(kUnit));
  ZorUnicodeString frame;
  EXPECT_EQ(1, Sys().ReadAttr("FrameTemplate", &frame));
  // The text carries a percent sign, "%09", a backslash and quotes. A copy that decoded percent
  // escapes it had not written itself would return a tab in place of "%09".
  EXPECT_EQ("100% A3 %09 \\ \"x\"", frame.Std());
  ASSERT_EQ(1u, checks.Texts().size()) << ::testing::PrintToString(checks.Texts());
  const std::string masked = ZorSettingEnvironment::DescribeLevel(location);
  // A find result of 0 means that the report starts with this text. The reason in the parentheses
  // is left unchecked, and the revision below is 3 because three administrator commands ran, each
  // a save of its own.
  EXPECT_EQ(0u, checks.Texts()[0].find("Settings level 1 (" + masked + ") cannot be reached ("))
      << checks.Texts()[0];
  EXPECT_NE(std::string::npos,
            checks.Texts()[0].find("); its copy of revision 3 is used until it can be"));
  EXPECT_EQ(std::string::npos, checks.Texts()[0].find(ZorPostgresTestServer::Password()));
  // LevelWarnings gives the present state, while checks collects reports as they come. The warning
  // therefore has to be gone once a reload reaches the database again.
  EXPECT_EQ(std::vector<std::string>{"Level 1 (" + masked +
                                     ") cannot be reached: this seat uses its copy of revision 3"},
            ZorSettingEnvironment::LevelWarnings());
  ASSERT_TRUE(server->Restart());
  Reload();
  EXPECT_EQ(std::vector<std::string>(), ZorSettingEnvironment::LevelWarnings());
}

// A copy that is missing or cannot be trusted leaves nothing known of the level: all of it is
// locked below it, with the values of the levels above.
struct CopyCase {
  const char* name;
  // Receives the path of the seat's copy once the server is stopped. Lambdas without captures
  // convert to this plain function pointer.
  void (*spoil)(const std::string& iPath);
  const char* problem;
};

const CopyCase kCopyCases[] = {
    {"no copy", [](const std::string& iPath) { std::remove(iPath.c_str()); },
     "this seat has no copy of it"},
    {"a byte changed",
     [](const std::string& iPath) {
       std::string bytes = ZorReadFile(iPath);
       // Turns the stored [5] into [6]. The text keeps its length and form, so only the checksum
       // can tell that it changed. This relies on the test having set 5 before the copy was made.
       bytes[bytes.find("[5]") + 1] = '6';
       ZorWriteFile(iPath, bytes);
     },
     "its checksum does not match"},
    {"cut short",
     [](const std::string& iPath) {
       std::string bytes = ZorReadFile(iPath);
       ZorWriteFile(iPath, bytes.substr(0, bytes.size() - 10));
     },
     "it is not whole"},
    {"not a copy", [](const std::string& iPath) { ZorWriteFile(iPath, "{\"values\": {}}\n"); },
     "not a copy of a settings level"},
};

class ZorSiteLevelCopies : public ZorSiteLevelTest,
                           public ::testing::WithParamInterface<CopyCase> {};

// Level 0 is a directory with 3 and level 1 the database with 5. Once the copy is spoiled, the 5
// must be gone and the 3 must show through, locked. FrameTemplate, which no level mentions, is
// locked as well, since the seat cannot know whether level 1 restricts it.
TEST_P(ZorSiteLevelCopies, WithoutAUsableCopyEveryKeyIsLockedBelow) {
  const CopyCase& c = GetParam();
  ZorWriteFile(directory.Path() + "/DraftingOptions.json",
               R"({"values": {"DrwPaperLengthUnit": [3]}})");
  Admin("set DraftingOptions DrwPaperLengthUnit 5");
  Reload();
  ASSERT_EQ(5, Int(kUnit));
  // The reload above made the copy. Its file name is taken from the listing, and exactly one entry
  // proves that it is the right file to spoil.
  const std::vector<std::string> copies = ZorListDirectory(userDir.File("site-levels"));
  ASSERT_EQ(1u, copies.size());
  const std::string copy = userDir.File("site-levels/" + copies[0]);
  ASSERT_TRUE(server->Stop());
  // Spoiled after the server has stopped and before the next reload, so the seat has no database
  // from which to renew the copy.
  c.spoil(copy);
  checks.Clear();
  Reload();
  // The level above still rules; the unreachable level opens nothing.
  EXPECT_EQ(3, Int(kUnit)) << c.name;
  EXPECT_EQ('r', Code(kUnit)) << c.name;
  EXPECT_EQ('r', Code("FrameTemplate")) << c.name;
  ZorUnicodeString mine("mine");
  EXPECT_EQ(-1, Sys().WriteAttr("FrameTemplate", &mine)) << c.name;
  ASSERT_EQ(1u, checks.Texts().size()) << ::testing::PrintToString(checks.Texts());
  const std::string report = checks.Texts()[0];
  const std::string tail = "; every key of its repositories is locked below it";
  EXPECT_NE(std::string::npos, report.find(c.problem)) << report;
  // The last occurrence of the tail starts exactly its own length before the end, so the report
  // must end with it.
  EXPECT_EQ(report.size() - tail.size(), report.rfind(tail)) << report;
  EXPECT_EQ(1u, ZorSettingEnvironment::LevelWarnings().size());
  ASSERT_TRUE(server->Restart());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZorSiteLevelCopies, ::testing::ValuesIn(kCopyCases));

// Levels are read side by side: each level's outcome must stay its own.
TEST_F(ZorSiteLevelTest, LevelsReadTogetherKeepTheirOwnOutcome) {
  // Makes the database level 0, which is also the level Admin then passes to zorhost.
  Levels(0);
  Admin("set DraftingOptions DrwPaperLengthUnit 5");
  // Nothing listens on port 1: refused at once, and this seat has never seen that level.
  const std::string unreachable = "postgresql://zor@127.0.0.1:1/nothing";
  // Three levels, more than Levels can set up: the database at 0, the unreachable one at 1 and the
  // directory at 2. The 5 has to come from level 0 while the lock comes from level 1, and one
  // report in all shows that the failure was not charged to its neighbours.
  const std::string path = location + ":" + unreachable + ":" + directory.Path();
  setenv("ZorReferenceSettingPath", path.c_str(), 1);
  checks.Clear();
  Reload();
  EXPECT_EQ(5, Int(kUnit));
  EXPECT_EQ('r', Code(kUnit));
  EXPECT_EQ('r', Code("FrameTemplate"));
  ASSERT_EQ(1u, checks.Texts().size()) << ::testing::PrintToString(checks.Texts());
  EXPECT_EQ(0u,
            checks.Texts()[0].find("Settings level 1 (" + unreachable + ") cannot be reached ("))
      << checks.Texts()[0];
  EXPECT_EQ(std::vector<std::string>{"Level 1 (" + unreachable +
                                     ") cannot be reached and this seat has no copy of it: its "
                                     "settings are locked"},
            ZorSettingEnvironment::LevelWarnings());
}

}  // namespace

namespace {

// Between the reloads one value changes, one is removed and one key is locked. The removal is the
// telling part: laying the rows that still exist over the old copy would keep "Old", and the code
// would stay 'o' where 'v' is expected.
TEST_F(ZorSiteLevelTest, ASeatStartsFromItsCopyAndTakesWhatChangedSince) {
  Admin("set DraftingOptions DrwPaperLengthUnit 3");
  Admin("set DraftingOptions TitleBlockTemplate Old");
  Reload();
  ASSERT_EQ('o', Code("TitleBlockTemplate"));
  Admin("set DraftingOptions DrwPaperLengthUnit 5");
  Admin("remove DraftingOptions TitleBlockTemplate");
  Admin("lock DraftingOptions FrameTemplate");
  Reload();
  EXPECT_EQ(5, Int(kUnit));
  EXPECT_EQ('v', Code("TitleBlockTemplate"));
  EXPECT_EQ('r', Code("FrameTemplate"));

  // The database made anew under the same name, further on in revisions than the copy: the copy
  // is not this database's, so nothing of it stays.
  Admin("set DraftingOptions TitleBlockTemplate Old");
  Reload();
  ASSERT_EQ('o', Code("TitleBlockTemplate"));
  Sql("DROP TABLE zor_setting, zor_setting_audit, zor_settings_state, zor_settings_schema");
  // Six commands ran before the tables were dropped, so seven are needed to carry the new tables'
  // revision past the copy's. The revision number alone then looks like ordinary progress, and the
  // seat has to notice by other means that its copy belongs to different tables.
  for (int value = 1; value <= 7; ++value)
    Admin("set DraftingOptions DrwPaperLengthUnit " + std::to_string(value));
  Reload();
  EXPECT_EQ(7, Int(kUnit));
  EXPECT_EQ('v', Code("TitleBlockTemplate"));
  EXPECT_EQ('v', Code("FrameTemplate"));
  EXPECT_EQ(std::vector<std::string>(), checks.Texts());
}

}  // namespace

namespace {

// Rows a database may hold that no administrator's save writes: each is reported as the same
// entry of a directory level's file would be, and changes nothing else.
struct HostileRowCase {
  const char* name;
  const char* key;
  const char* type;
  const char* value;
  const char* report;  // after the level's name for the repository
};

// The forging values are fragments that, pasted unparsed into a larger JSON object, would close
// their own entry and open one for FrameTemplate. They must be judged as one value of one key,
// which gives the same report as any other text that holds no int.
const HostileRowCase kHostileRows[] = {
    {"a value that is not JSON", "DrwPaperLengthUnit", "int", "[5",
     ": \"DrwPaperLengthUnit\" does not hold int values; the entry is kept as it is and not used"},
    {"a value of another type", "DrwPaperLengthUnit", "double", "[5.5]",
     ": \"DrwPaperLengthUnit\" does not hold int values; the entry is kept as it is and not used"},
    {"a value that forges another key", "DrwPaperLengthUnit", "int",
     "[5]},\"FrameTemplate\":{\"type\":\"ZorUnicodeString\",\"value\":[\"forged\"]",
     ": \"DrwPaperLengthUnit\" does not hold int values; the entry is kept as it is and not used"},
    {"a value that forges another key behind an escaped quote", "DrwPaperLengthUnit", "int",
     "[\"a\\\"b\"]},\"FrameTemplate\":{\"type\":\"ZorUnicodeString\",\"value\":[\"forged\"]",
     ": \"DrwPaperLengthUnit\" does not hold int values; the entry is kept as it is and not used"},
    {"a value with a string left open", "DrwPaperLengthUnit", "int", "[\"forged",
     ": \"DrwPaperLengthUnit\" does not hold int values; the entry is kept as it is and not used"},
    {"an unknown type", "DrwPaperLengthUnit", "float", "[5]",
     ": \"DrwPaperLengthUnit\" has the unknown type \"float\"; the entry is kept as it is and not "
     "used"},
    {"a key with a control character", "Bad\nKey", "int", "[5]",
     ": the key \"Bad\\x0AKey\" holds a control character; the entry is dropped"},
};

class ZorSiteHostileRows : public ZorSiteLevelTest,
                           public ::testing::WithParamInterface<HostileRowCase> {};

// The ordinary save comes first because it creates the tables and leaves a valid neighbour,
// TitleBlockTemplate, which must survive the bad row.
TEST_P(ZorSiteHostileRows, AreReportedAsAFilesEntriesAndTakeNothingElse) {
  const HostileRowCase& c = GetParam();
  Admin("set DraftingOptions TitleBlockTemplate Block");
  // The row is inserted with revision 2 and the state is moved to 2 as well, one past the save
  // above, so the level counts as changed. The key is an E'' string, in which \n becomes a real
  // line break. The value is an ordinary literal, so its backslashes reach the table unchanged.
  ZorCommandResult inserted = server->Sql(
      database, "INSERT INTO zor_setting VALUES ('DraftingOptions', E'" +
                    std::string(c.key == std::string("Bad\nKey") ? "Bad\\nKey" : c.key) + "', '" +
                    c.type + "', '" + c.value +
                    "', false, 2);"
                    "UPDATE zor_settings_state SET revision = 2");
  ASSERT_EQ(0, inserted.status) << inserted.out;
  checks.Clear();
  Reload();
  EXPECT_EQ(1, Int(kUnit)) << c.name;
  ZorUnicodeString frame, block;
  EXPECT_EQ(1, Sys().ReadAttr("FrameTemplate", &frame));
  EXPECT_EQ("", frame.Std()) << c.name;
  EXPECT_EQ(1, Sys().ReadAttr("TitleBlockTemplate", &block));
  EXPECT_EQ("Block", block.Std()) << c.name;
  const std::string level =
      "Settings file \"" + ZorSettingEnvironment::DescribeLevel(location) + "/DraftingOptions\"";
  // Comparing the whole list requires exactly one report, so a bad row must not cause a second one
  // under another key. The level's masked description stands where a directory level's path would
  // be.
  EXPECT_EQ(std::vector<std::string>{level + c.report}, checks.Texts()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ZorSiteHostileRows, ::testing::ValuesIn(kHostileRows));

}  // namespace

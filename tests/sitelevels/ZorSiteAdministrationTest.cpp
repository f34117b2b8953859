// Administrators writing a database level: one transaction per save, merged per key with what
// others saved meanwhile, and refused where the database's roles say so.

#include <gtest/gtest.h>

#include "ZorSiteLevelFixture.h"

namespace {

const char kUnit[] = "DrwPaperLengthUnit";          // int
const char kFrame[] = "FrameTemplate";              // text
const char kTitle[] = "DrwLegendTableTitleHeight";  // double

class ZorSiteAdministration : public ZorSiteLevelTest {};

TEST_F(ZorSiteAdministration, ASaveKeepsWhatAnotherAdministratorSavedMeanwhile) {
  Admin("set DraftingOptions DrwPaperLengthUnit 3");
  Mode(1);
  ASSERT_EQ(3, Int(kUnit));
  // This administrator changes three keys; another saves two of them, and the lock of one,
  // before this one saves.
  const int seven = 7;
  ASSERT_EQ(1, Sys().WriteAttr(kUnit, &seven));
  ZorUnicodeString frame("A3 frame");
  ASSERT_EQ(1, Sys().WriteAttr(kFrame, &frame));
  const double title = 0.007;
  ASSERT_EQ(1, Sys().WriteAttr(kTitle, &title));
  Admin("set DraftingOptions DrwPaperLengthUnit 5");
  Admin("set DraftingOptions FrameTemplate 'A3 frame'");
  Admin("lock DraftingOptions DrwLegendTableTitleHeight");
  checks.Clear();

  EXPECT_EQ(S_FALSE, Sys().SaveRepository());
  EXPECT_EQ(std::vector<std::string>{"\"DraftingOptions\": the value of \"DrwPaperLengthUnit\" was "
                                     "changed meanwhile by another administrator to [5]; yours, "
                                     "[7], was not saved"},
            checks.Texts());
  // Theirs stays, the same change of both is no conflict, the rest of this save is in.
  EXPECT_EQ(
      "DrwLegendTableTitleHeight|[0.007]|t\n"
      "DrwPaperLengthUnit|[5]|f\n"
      "FrameTemplate|[\"A3 frame\"]|f\n",
      Sql("SELECT key, value, locked FROM zor_setting ORDER BY key"));
  // And this administrator sees the level as it now is.
  EXPECT_EQ(5, Int(kUnit));
  EXPECT_EQ('O', Code(kTitle));
}

TEST_F(ZorSiteAdministration, AdministratorsSavingAtOnceLoseNothing) {
  Admin("set DraftingOptions DrwPaperLengthUnit 3");  // the tables exist before the race
  const char* sets[] = {
      "set DraftingOptions DrwPaperLengthUnit 5",
      "set DraftingOptions FrameTemplate 'A3 frame'",
      "set DraftingOptions DrwLegendTableTitleHeight 0.007",
      "lock DraftingOptions DrwPaperLengthUnit",
      "set DraftingOptions TitleBlockTemplate 'Block'",
      "lock DraftingOptions FrameTemplate",
  };
  std::string all;
  for (const char* set : sets)
    all += ZorShellQuoted(ZOR_TEST_HOST_PATH) + " settings --level 1 " + set + " & ";
  ZorCommandResult run = ZorRunCommand(
      "export ZOR_SETTINGS_DIR=" + ZorShellQuoted(otherSeat.Path()) + "; " + all + "wait");
  ASSERT_EQ(0, run.status) << run.out;
  EXPECT_EQ(
      "DrwLegendTableTitleHeight|[0.007]|f\n"
      "DrwPaperLengthUnit|[5]|t\n"
      "FrameTemplate|[\"A3 frame\"]|t\n"
      "TitleBlockTemplate|[\"Block\"]|f\n",
      Sql("SELECT key, value, locked FROM zor_setting ORDER BY key"));
  // One revision per save, each given once.
  EXPECT_EQ("7|7\n", Sql("SELECT max(revision), count(DISTINCT revision) FROM zor_setting_audit"));
}

TEST_F(ZorSiteAdministration, TheDatabasesRolesDecideWhoMayWrite) {
  Admin("set DraftingOptions DrwPaperLengthUnit 3");
  Sql("CREATE ROLE zor_reader LOGIN PASSWORD 'reader-secret';"
      "CREATE ROLE zor_writer LOGIN PASSWORD 'writer-secret';"
      "GRANT SELECT ON zor_settings_schema, zor_settings_state, zor_setting, zor_setting_audit"
      " TO zor_reader, zor_writer;"
      "GRANT UPDATE ON zor_settings_state TO zor_writer;"
      "GRANT INSERT, UPDATE ON zor_setting TO zor_writer;"
      "GRANT INSERT ON zor_setting_audit TO zor_writer;"
      "GRANT USAGE ON SEQUENCE zor_setting_audit_id_seq TO zor_writer;");
  const std::string reader = server->LocationAs("zor_reader", "reader-secret", database);
  const std::string writer = server->LocationAs("zor_writer", "writer-secret", database);
  const std::string before = Sql("SELECT key, value, locked, revision FROM zor_setting");
  const char* writes[] = {"set DraftingOptions DrwPaperLengthUnit 5",
                          "lock DraftingOptions DrwPaperLengthUnit",
                          "remove DraftingOptions DrwPaperLengthUnit"};
  for (const char* write : writes) {
    ZorCommandResult refused = Host(std::string("settings --level 1 ") + write, reader);
    EXPECT_EQ(1, refused.status) << write;
    EXPECT_NE(std::string::npos,
              refused.out.find("\"DraftingOptions\" could not be saved to settings level 1 "
                               "(postgresql://zor_reader:***@127.0.0.1:"))
        << refused.out;
    EXPECT_NE(std::string::npos, refused.out.find("permission denied for table zor_settings_state"))
        << refused.out;
    EXPECT_NE(std::string::npos, refused.out.find("; nothing was changed there")) << refused.out;
    EXPECT_EQ(std::string::npos, refused.out.find("reader-secret")) << refused.out;
  }
  EXPECT_EQ(before, Sql("SELECT key, value, locked, revision FROM zor_setting"));
  // A reader still reads the level.
  ZorCommandResult get = Host("settings get DraftingOptions DrwPaperLengthUnit", reader);
  EXPECT_NE(std::string::npos, get.out.find("DrwPaperLengthUnit = 3")) << get.out;

  ZorCommandResult written =
      Host("settings --level 1 set DraftingOptions DrwPaperLengthUnit 5", writer);
  EXPECT_EQ(0, written.status) << written.out;
  EXPECT_EQ("zor_writer|[3]|[5]\n",
            Sql("SELECT db_user, old_value, new_value FROM zor_setting_audit WHERE revision = 2"));
}

}  // namespace

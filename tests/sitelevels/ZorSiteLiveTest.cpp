// A seat follows a database level while it runs: an administrator's change reaches the seat's
// open repository as a change notification of exactly the changed keys, also after the
// database was away for a while.

#include <gtest/gtest.h>

#include "../settings/ZorSettingTestHelpers.h"
#include "ZorSiteLevelFixture.h"

namespace {

const char kUnit[] = "DrwPaperLengthUnit";

class ZorSiteLive : public ZorSiteLevelTest {};

TEST_F(ZorSiteLive, AnAdministratorsChangesReachAnOpenRepository) {
  Admin("set DraftingOptions DrwPaperLengthUnit 3");
  Reload();
  ASSERT_EQ(3, Int(kUnit));
  ZorNotificationRecorder heard(&Set());
  struct Step {
    const char* change;
    const char* heard;
    int value;
    char code;
  };
  const Step steps[] = {
      {"set DraftingOptions DrwPaperLengthUnit 5", "DrwPaperLengthUnit\t", 5, 'o'},
      {"lock DraftingOptions DrwPaperLengthUnit", "DrwPaperLengthUnit\t", 5, 'r'},
      {"set DraftingOptions FrameTemplate A3", "FrameTemplate\t", 5, 'r'},
      {"unlock DraftingOptions DrwPaperLengthUnit", "DrwPaperLengthUnit\t", 5, 'o'},
      {"remove DraftingOptions DrwPaperLengthUnit", "DrwPaperLengthUnit\t", 1, 'v'},
  };
  for (const Step& step : steps) {
    heard.texts.clear();
    Admin(step.change);
    ASSERT_TRUE(PollUntil([&] { return !heard.texts.empty(); })) << step.change;
    EXPECT_EQ(std::vector<std::string>{step.heard}, heard.texts) << step.change;
    EXPECT_EQ(step.value, Int(kUnit)) << step.change;
    EXPECT_EQ(step.code, Code(kUnit)) << step.change;
  }
  // A change that shows nowhere at this seat is not told: the user's own value covers it, and
  // the key was administered before.
  Admin("set DraftingOptions TitleBlockTemplate Ours");
  ASSERT_TRUE(PollUntil([&] { return Code("TitleBlockTemplate") == 'o'; }));
  ZorUnicodeString mine("mine");
  ASSERT_EQ(1, Sys().WriteAttr("TitleBlockTemplate", &mine));
  heard.texts.clear();
  Admin("set DraftingOptions TitleBlockTemplate Theirs");
  Admin("set DraftingOptions FrameTemplate A4");
  ASSERT_TRUE(PollUntil([&] { return !heard.texts.empty(); }));
  EXPECT_EQ(std::vector<std::string>{"FrameTemplate\t"}, heard.texts);
  EXPECT_EQ(std::vector<std::string>(), checks.Texts());
}

TEST_F(ZorSiteLive, ASeatCatchesUpAfterTheDatabaseWasAway) {
  Admin("set DraftingOptions DrwPaperLengthUnit 3");
  Reload();
  ASSERT_EQ(3, Int(kUnit));
  ZorNotificationRecorder heard(&Set());
  ASSERT_TRUE(server->Stop());
  checks.Clear();
  ZorSettingEnvironment::PollSiteLevels(100);
  ZorSettingEnvironment::PollSiteLevels(100);
  // What the seat held stays, and it says once that the level is away.
  EXPECT_EQ(3, Int(kUnit));
  ASSERT_EQ(1u, checks.Texts().size()) << ::testing::PrintToString(checks.Texts());
  EXPECT_EQ(0u,
            checks.Texts()[0].find("Settings level " +
                                   ZorSettingEnvironment::DescribeLevel(location) + " was lost ("))
      << checks.Texts()[0];
  EXPECT_EQ(1u, ZorSettingEnvironment::LevelWarnings().size());

  // Changes made while the seat was away, several of them to one key, reach it once it is back.
  ASSERT_TRUE(server->Restart());
  Admin("set DraftingOptions DrwPaperLengthUnit 4");
  Admin("set DraftingOptions DrwPaperLengthUnit 5");
  Admin("lock DraftingOptions FrameTemplate");
  ASSERT_TRUE(PollUntil([&] { return !heard.texts.empty(); }, 20));
  EXPECT_EQ(std::vector<std::string>{"DrwPaperLengthUnit\tFrameTemplate\t"}, heard.texts);
  EXPECT_EQ(5, Int(kUnit));
  EXPECT_EQ('r', Code("FrameTemplate"));
  EXPECT_EQ(std::vector<std::string>(), ZorSettingEnvironment::LevelWarnings());
  // And its copy is up to date: without the database it starts with what it last saw.
  ASSERT_TRUE(server->Stop());
  checks.Clear();
  Reload();
  EXPECT_EQ(5, Int(kUnit));
  EXPECT_EQ('r', Code("FrameTemplate"));
  ASSERT_TRUE(server->Restart());
}

}  // namespace

// zorhost as a person uses it: each command runs in a new process.

#include <gtest/gtest.h>

#include <string>

#include "ZorTestEnvironment.h"

namespace {

class ZorHostCommand : public ::testing::Test {
 protected:
  // stdout and stderr together
  ZorCommandResult Run(const std::string& iArgs) {
    return ZorRunCommand("ZOR_SETTINGS_DIR=" + ZorShellQuoted(settings.Path()) +
                         " ZorReferenceSettingPath=" + ZorShellQuoted(admin.Path()) + " " +
                         ZorShellQuoted(ZOR_TEST_HOST_PATH) + " " + iArgs + " 2>&1");
  }

  ZorTempDir settings;
  ZorTempDir admin;
};

TEST_F(ZorHostCommand, ClassesListsTheRegistrationTable) {
  ZorCommandResult r = Run("classes");
  EXPECT_EQ(0, r.status) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("ZorDbsDialog (DraftingBaseSettings)"));
  EXPECT_NE(std::string::npos, r.out.find("ZorDrwLegendTableLayoutVIDSYPMetaClassBuilder"));
}

TEST_F(ZorHostCommand, SetIsReadBackByANewProcess) {
  ZorCommandResult set = Run("settings set DraftingOptions DrwLegendTableTitleHeight 0.005");
  ASSERT_EQ(0, set.status) << set.out;
  ZorCommandResult get = Run("settings get DraftingOptions DrwLegendTableTitleHeight");
  EXPECT_EQ(0, get.status) << get.out;
  EXPECT_EQ(0u, get.out.find("DrwLegendTableTitleHeight = 0.005\n")) << get.out;
  EXPECT_NE(std::string::npos, get.out.find("type double, lock 'v'"));
}

TEST_F(ZorHostCommand, LockedKeyCannotBeSetByAUser) {
  ASSERT_EQ(0, Run("settings set DraftingOptions DrwPaperLengthUnit 5 --admin-level 0").status);
  ZorCommandResult lock = Run("settings lock DraftingOptions DrwPaperLengthUnit --admin-level 0");
  ASSERT_EQ(0, lock.status) << lock.out;

  ZorCommandResult refused = Run("settings set DraftingOptions DrwPaperLengthUnit 1");
  EXPECT_EQ(1, refused.status);
  EXPECT_NE(std::string::npos,
            refused.out.find("cannot set 'DrwPaperLengthUnit': locked by an administrator"))
      << refused.out;
  ZorCommandResult get = Run("settings get DraftingOptions DrwPaperLengthUnit");
  EXPECT_EQ(0u, get.out.find("DrwPaperLengthUnit = 5\n")) << get.out;
  EXPECT_NE(std::string::npos, get.out.find("lock 'r'"));

  EXPECT_EQ(0, Run("settings unlock DraftingOptions DrwPaperLengthUnit --admin-level 0").status);
  EXPECT_EQ(0, Run("settings set DraftingOptions DrwPaperLengthUnit 1").status);
}

struct BadUse {
  const char* args;
  const char* message;
};

class ZorHostBadUse : public ZorHostCommand, public ::testing::WithParamInterface<BadUse> {};

TEST_P(ZorHostBadUse, FailsWithAClearMessage) {
  ZorCommandResult r = Run(GetParam().args);
  EXPECT_NE(0, r.status);
  EXPECT_NE(std::string::npos, r.out.find(GetParam().message)) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZorHostBadUse,
    ::testing::Values(
        BadUse{"settings get NoSuchOptions Key", "no settings repository named 'NoSuchOptions'"},
        BadUse{"settings get DraftingOptions NoSuchKey",
               "no setting 'NoSuchKey' in DraftingOptions"},
        BadUse{"settings set DraftingOptions DrwPaperLengthUnit five",
               "'DrwPaperLengthUnit' holds int values; cannot read the value given"},
        BadUse{"settings lock DraftingOptions DrwPaperLengthUnit", "locking needs --admin-level N"},
        BadUse{"settings get DraftingOptions DrwPaperLengthUnit --admin-level 3",
               "administrator level 3 does not exist"},
        BadUse{"settings get ../etc Key", "no settings repository named '../etc'"},
        BadUse{"nonsense", "unknown command 'nonsense'"}));

}  // namespace

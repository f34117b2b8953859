// zorhost plm as an administrator uses it, each command in a new process.

#include <gtest/gtest.h>

#include <string>

#include "ZorPLMStore.h"
#include "ZorTestEnvironment.h"

namespace {

class ZorHostPLM : public ::testing::Test {
 protected:
  ZorCommandResult Run(const std::string& iArgs, const std::string& iEnvironment = "") {
    return ZorRunCommand("ZOR_SETTINGS_DIR=" + ZorShellQuoted(settings.Path()) + " " +
                         iEnvironment + " " + ZorShellQuoted(ZOR_TEST_HOST_PATH) + " plm " + iArgs +
                         " 2>&1");
  }
  ZorTempDir settings;
};

TEST_F(ZorHostPLM, AddListAndRemoveObjectsWithHostileNames) {
  const std::string alias = "Frame \"A3\"; DROP TABLE plm_object; --";
  ZorCommandResult add = Run("add --type OskRepReference --alias " + ZorShellQuoted(alias) +
                             " --id \"FRM'1\" --maturity RELEASED --attr V_discipline=Drafting"
                             " --attr 'V_note=a=b; c'");
  ASSERT_EQ(0, add.status) << add.out;
  EXPECT_NE(std::string::npos, add.out.find("OskRepReference/FRM'1/A")) << add.out;
  ZorCommandResult list = Run("list --type OskRepReference --attr V_discipline=Drafting");
  ASSERT_EQ(0, list.status) << list.out;
  EXPECT_NE(std::string::npos, list.out.find(alias)) << list.out;
  EXPECT_NE(std::string::npos, list.out.find("V_note=a=b; c")) << list.out;
  // The same key again is refused by the database.
  ZorCommandResult again = Run("add --type OskRepReference --alias other --id \"FRM'1\"");
  EXPECT_EQ(1, again.status);
  EXPECT_NE(std::string::npos, again.out.find("is already stored")) << again.out;
  ZorCommandResult removed = Run("remove \"OskRepReference/FRM'1/A\"");
  EXPECT_EQ(0, removed.status) << removed.out;
  EXPECT_EQ("", Run("list").out);
}

TEST_F(ZorHostPLM, SeedingTwiceAddsTheDemoSetOnce) {
  ZorCommandResult first = Run("seed");
  ASSERT_EQ(0, first.status) << first.out;
  EXPECT_EQ("added 9 PLM objects, 0 already stored\n", first.out);
  EXPECT_EQ("added 0 PLM objects, 9 already stored\n", Run("seed").out);
  ZorCommandResult templates =
      Run("list --type OskRepReference --attr V_discipline=Drafting --attr "
          "V_usage=DraftingRepresentation");
  EXPECT_NE(std::string::npos, templates.out.find("A3 frame"));
  EXPECT_EQ(std::string::npos, templates.out.find("Machined part model"));
}

TEST_F(ZorHostPLM, BadArgumentsAndUnusableDatabasesAreRefusedClearly) {
  struct Case {
    const char* args;
    int status;
    const char* message;
  };
  ZorWriteFile(settings.File("notes.txt"), "not a database");
  const Case cases[] = {
      {"add --alias x", 1, "add needs --type and --alias"},
      {"add --type T --alias x --attr novalue", 2, "attribute 'novalue' is not NAME=VALUE"},
      {"list --limit -4", 2, "--limit takes a count"},
      {"list --colour red", 2, "unknown option --colour"},
      {"frobnicate", 2, "usage: zorhost plm"},
      {"list --database missing.sqlite", 1, "missing.sqlite: no such PLM database"},
      {"list --database notes.txt", 1, "file is not a database"},
      {"list --database postgresql://zor:secret@127.0.0.1:1/plm", 1, "zor:***@127.0.0.1"},
  };
  for (const Case& c : cases) {
    ZorCommandResult r =
        ZorRunCommand("cd " + ZorShellQuoted(settings.Path()) + " && " + "ZOR_SETTINGS_DIR=. " +
                      ZorShellQuoted(ZOR_TEST_HOST_PATH) + " plm " + c.args + " 2>&1");
    EXPECT_EQ(c.status, r.status) << c.args << ": " << r.out;
    EXPECT_NE(std::string::npos, r.out.find(c.message)) << c.args << ": " << r.out;
    EXPECT_EQ(std::string::npos, r.out.find("secret")) << c.args;
  }
  EXPECT_EQ("not a database", ZorReadFile(settings.File("notes.txt")));
}

TEST_F(ZorHostPLM, TheLocationComesFromTheVariableElseTheSetting) {
  const std::string fromSetting = settings.File("site.sqlite");
  ZorCommandResult set = ZorRunCommand("ZOR_SETTINGS_DIR=" + ZorShellQuoted(settings.Path()) + " " +
                                       ZorShellQuoted(ZOR_TEST_HOST_PATH) +
                                       " settings set PLMConnection PLMDatabase " +
                                       ZorShellQuoted(fromSetting) + " 2>&1");
  ASSERT_EQ(0, set.status) << set.out;
  ASSERT_EQ(0, Run("add --type OskRepReference --alias InSetting --id S1").status);
  const std::string fromVariable = settings.File("env.sqlite");
  ASSERT_EQ(0, Run("add --type OskRepReference --alias InVariable --id V1",
                   "ZOR_PLM_DATABASE=" + ZorShellQuoted(fromVariable))
                   .status);
  std::string error;
  auto site = ZorPLMStore::Open(fromSetting, ZorPLMOpenMode::Read, error);
  ASSERT_TRUE(site) << error;
  ZorPLMObjectRecord r;
  EXPECT_EQ(ZorPLMStatus::Ok, site->Find("OskRepReference/S1/A", r, error));
  EXPECT_EQ(ZorPLMStatus::NotFound, site->Find("OskRepReference/V1/A", r, error));
  auto env = ZorPLMStore::Open(fromVariable, ZorPLMOpenMode::Read, error);
  ASSERT_TRUE(env) << error;
  EXPECT_EQ(ZorPLMStatus::Ok, env->Find("OskRepReference/V1/A", r, error));
}

}  // namespace

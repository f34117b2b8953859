// zorhost plm as an administrator uses it, each command in a new process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ZorPLMStore.h"
#include "ZorPostgresTestServer.h"
#include "ZorTestEnvironment.h"
#include "ZorTimedProcess.h"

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

// A faulty line anywhere in the demo set adds none of it, and makes no store.
TEST_F(ZorHostPLM, AFaultyDemoSetAddsNothing) {
  struct Case {
    const char* name;
    const char* lines;
    const char* message;
  };
  const Case cases[] = {
      {"a line too short", "T\tA\tID-A\tA\nT\tB\n", "SeedObjects.tsv:2: too few fields"},
      {"an attribute without a value", "T\tA\tID-A\tA\nT\tB\tID-B\tA\tnovalue\n",
       "SeedObjects.tsv:2: not NAME=VALUE"},
      {"an object the store refuses", "T\tA\tID-A\tA\nT\tB\tID-B\tA\tbad=\xFF\n",
       "SeedObjects.tsv:2: the value of attribute bad is not UTF-8 text"},
  };
  ZorTempDir resources;
  ASSERT_EQ(0, ZorRunCommand("mkdir " + ZorShellQuoted(resources.File("plm"))).status);
  const std::string store = settings.File("PLMObjects.sqlite");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZorWriteFile(resources.File("plm/SeedObjects.tsv"), c.lines);
    ZorCommandResult seed = Run("seed", "ZOR_RESOURCE_PATH=" + ZorShellQuoted(resources.Path()));
    EXPECT_EQ(1, seed.status) << seed.out;
    EXPECT_NE(std::string::npos, seed.out.find(c.message)) << seed.out;
    EXPECT_FALSE(std::ifstream(store).good());
  }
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
      {"add --type T --alias x --attr a=1 --attr a=2", 1,
       "attribute names must be given once each and not be empty"},
      {"list --limit -4", 2, "--limit takes a count"},
      {"list --colour red", 2, "unknown option --colour"},
      {"frobnicate", 2, "usage: zorhost plm"},
      {"list --database missing.sqlite", 1, "missing.sqlite: no such PLM database"},
      {"list --database notes.txt", 1, "file is not a database"},
      {"add --type T --alias x --database ''", 1, "no PLM database file is named"},
      {"seed --database ''", 1, "no PLM database file is named"},
      {"list --database ''", 1, "no PLM database file is named"},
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
  // Neither a refused object nor a location given empty makes the default store.
  EXPECT_FALSE(std::ifstream(settings.File("PLMObjects.sqlite")).good());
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

// The same commands on each backend, named with --database; the arguments reach zorhost as they
// are, any byte but NUL.
class ZorHostPLMOnBackend : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "sqlite") {
      location = settings.File("objects.sqlite");
    } else {
      ZorPostgresTestServer* server = ZorPostgresTestServer::Shared();
      if (!server)
        GTEST_SKIP() << "no PostgreSQL server for the tests: " << ZorPostgresTestServer::Problem();
      location = server->NewDatabase();
    }
  }

  ZorTimedResult Run(std::vector<std::string> iArgs) {
    iArgs.insert(iArgs.begin(), "plm");
    iArgs.push_back("--database");
    iArgs.push_back(location);
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "ZOR_SETTINGS_DIR=" + settings.Path()};
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
      if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    return ZorRunTimed(ZOR_TEST_HOST_PATH, iArgs, env, settings.Path(), 60);
  }

  ZorTempDir settings;
  std::string location;
};

// A key is given to remove as list shows it: the characters list escapes come back from their
// escapes.
TEST_P(ZorHostPLMOnBackend, RemoveTakesAKeyAsListShowsIt) {
  struct Case {
    const char* id;
    const char* listed;  // the key as list prints it
  };
  const Case cases[] = {
      {"a\\b", "T/a\\\\b/A"},
      {"x\xE2\x80\xAEy", "T/x\\u{202E}y/A"},       // right-to-left override
      {"c1\xC2\x9B", "T/c1\\xC2\\x9B/A"},          // a C1 control
      {"tab\tnew\nline", "T/tab%09new%0Aline/A"},  // escaped in the key itself
      {"\\x5c", "T/\\\\x5c/A"},
  };
  for (const Case& c : cases) {
    ZorTimedResult add = Run({"add", "--type", "T", "--alias", "a", "--id", c.id});
    ASSERT_EQ(0, add.status) << c.listed << ": " << add.out;
    ZorTimedResult list = Run({"list"});
    EXPECT_NE(std::string::npos, list.out.find("\t" + std::string(c.listed) + "\tT\ta\n"))
        << list.out;
    ZorTimedResult removed = Run({"remove", c.listed});
    EXPECT_EQ(0, removed.status) << removed.out;
    EXPECT_EQ("removed " + std::string(c.listed) + "\n", removed.out);
    EXPECT_EQ("", Run({"list"}).out) << c.listed;
  }
}

// Texts one backend could not keep whole are refused by both, with the same words.
TEST_P(ZorHostPLMOnBackend, TextsEitherBackendCouldNotKeepAreRefusedAlike) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--alias", std::string(100000, 'a')}, "zorhost plm: the alias is longer than 1024 bytes\n"},
      {{"--alias", "frame \xFF"}, "zorhost plm: the alias is not UTF-8 text\n"},
      {{"--alias", "a", "--id", std::string(300, 'i')},
       "zorhost plm: the external identifier is longer than 256 bytes\n"},
      {{"--alias", "a", "--attr", "V_note=\xC0\xAF"},
       "zorhost plm: the value of attribute V_note is not UTF-8 text\n"},
  };
  std::string error;
  ASSERT_TRUE(ZorPLMStore::Open(location, ZorPLMOpenMode::Create, error)) << error;
  for (const Case& c : cases) {
    std::vector<std::string> args = {"add", "--type", "T"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ZorTimedResult r = Run(args);
    EXPECT_EQ(1, r.status) << c.message;
    EXPECT_EQ(c.message, r.out);
  }
  EXPECT_EQ("", Run({"list"}).out);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZorHostPLMOnBackend, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return std::string(i.param);
                         });

// The store of a new settings directory is made by the first add or seed; until then list shows
// none and says how to make one. A location someone named stays an error when it is missing.
TEST_F(ZorHostPLM, ListingBeforeAnyStoreShowsNoneUnlessTheLocationWasNamed) {
  const std::string fallback = settings.File("PLMObjects.sqlite");
  ZorCommandResult none = Run("list");
  EXPECT_EQ(0, none.status);
  EXPECT_EQ("zorhost plm: no PLM objects yet: " + fallback +
                " does not exist; 'zorhost plm seed' adds the demo set, 'zorhost plm add' adds"
                " one object\n",
            none.out);
  EXPECT_FALSE(std::ifstream(fallback).good());

  const std::string named = settings.File("named.sqlite");
  const std::string missing =
      "zorhost plm: cannot open the PLM database: " + named + ": no such PLM database\n";
  EXPECT_EQ(missing, Run("list --database " + ZorShellQuoted(named)).out);
  EXPECT_EQ(missing, Run("list", "ZOR_PLM_DATABASE=" + ZorShellQuoted(named)).out);
  ZorCommandResult set =
      ZorRunCommand("ZOR_SETTINGS_DIR=" + ZorShellQuoted(settings.Path()) + " " +
                    ZorShellQuoted(ZOR_TEST_HOST_PATH) +
                    " settings set PLMConnection PLMDatabase " + ZorShellQuoted(named) + " 2>&1");
  ASSERT_EQ(0, set.status) << set.out;
  EXPECT_EQ(missing, Run("list").out);
}

}  // namespace

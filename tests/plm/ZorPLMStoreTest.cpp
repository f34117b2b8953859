// The PLM object store, run the same on both backends: the embedded SQLite file and a private
// PostgreSQL server.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ZorPLMStore.h"
#include "ZorPostgresTestServer.h"
#include "ZorTestEnvironment.h"

namespace {

ZorPLMObjectRecord Template(const std::string& iAlias, const std::string& iId,
                            const std::string& iMaturity = "RELEASED") {
  ZorPLMObjectRecord r;
  r.type = "OskRepReference";
  r.alias = iAlias;
  r.externalId = iId;
  r.attributes = {{"V_discipline", "Drafting"},
                  {"V_usage", "DraftingRepresentation"},
                  {"V_maturity", iMaturity}};
  return r;
}

ZorPLMScope TemplateScope() {
  ZorPLMScope scope;
  scope.types = {"OskRepReference"};
  scope.attributes = {{"V_discipline", "Drafting"}, {"V_usage", "DraftingRepresentation"}};
  return scope;
}

class ZorPLMStoreTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "sqlite") {
      location = dir.File("objects.sqlite");
    } else {
      ZorPostgresTestServer* server = ZorPostgresTestServer::Shared();
      if (!server)
        GTEST_SKIP() << "no PostgreSQL server for the tests: " << ZorPostgresTestServer::Problem();
      location = server->NewDatabase();
    }
    std::string error;
    store = ZorPLMStore::Open(location, ZorPLMOpenMode::Create, error);
    ASSERT_TRUE(store) << error;
    EXPECT_STREQ(GetParam(), store->BackendName());
  }

  std::vector<ZorPLMObjectRecord> ListAll(const ZorPLMScope& iScope = ZorPLMScope()) {
    std::vector<ZorPLMObjectRecord> records;
    std::string error;
    EXPECT_EQ(ZorPLMStatus::Ok, store->List(iScope, 0, 100000, records, error)) << error;
    return records;
  }

  ZorTempDir dir;
  ZorCheckCapture checks;
  std::string location;
  std::unique_ptr<ZorPLMStore> store;
};

TEST_P(ZorPLMStoreTest, AddsFindsListsAndRemovesAnObjectWithItsAttributes) {
  ZorPLMObjectRecord frame = Template("A3 frame", "FRM-A3");
  std::string error;
  ASSERT_EQ(ZorPLMStatus::Ok, store->Add(frame, error)) << error;
  EXPECT_EQ(32u, frame.physicalId.size());
  EXPECT_EQ("A", frame.revision);
  EXPECT_EQ("OskRepReference/FRM-A3/A", frame.UniqueKeyText());

  for (const std::string& key : {frame.UniqueKeyText(), frame.physicalId}) {
    ZorPLMObjectRecord found;
    ASSERT_EQ(ZorPLMStatus::Ok, store->Find(key, found, error)) << key << ": " << error;
    EXPECT_EQ(frame.physicalId, found.physicalId);
    EXPECT_EQ("A3 frame", found.alias);
    std::string maturity;
    ASSERT_TRUE(found.FindAttribute("V_maturity", maturity));
    EXPECT_EQ("RELEASED", maturity);
    EXPECT_EQ(3u, found.attributes.size());
  }
  ASSERT_EQ(ZorPLMStatus::Ok, store->Remove(frame.UniqueKeyText(), error)) << error;
  ZorPLMObjectRecord gone;
  EXPECT_EQ(ZorPLMStatus::NotFound, store->Find(frame.physicalId, gone, error));
  EXPECT_EQ(ZorPLMStatus::NotFound, store->Remove(frame.physicalId, error));
  EXPECT_TRUE(ListAll().empty());
}

// Values reach the database only as bound parameters: texts that would break or change a
// statement pasted together are stored and found back unchanged.
TEST_P(ZorPLMStoreTest, HostileTextsAreStoredAndFoundBackUnchanged) {
  const std::vector<std::string> texts = {"O'Brien's \"frame\"",
                                          "x'); DROP TABLE plm_object; --",
                                          "a; DELETE FROM plm_attribute WHERE 1=1; SELECT '",
                                          "? $1 %s \\ /* */ -- ",
                                          "' OR '1'='1",
                                          "Ünïcödé 図面枠 \t tab"};
  std::string error;
  int n = 0;
  for (const std::string& text : texts) {
    ZorPLMObjectRecord r = Template(text, text + std::to_string(++n));
    r.attributes.emplace_back("V_note", text);
    ASSERT_EQ(ZorPLMStatus::Ok, store->Add(r, error)) << text << ": " << error;
    ZorPLMObjectRecord found;
    ASSERT_EQ(ZorPLMStatus::Ok, store->Find(r.UniqueKeyText(), found, error)) << text;
    EXPECT_EQ(text, found.alias);
    std::string note;
    EXPECT_TRUE(found.FindAttribute("V_note", note));
    EXPECT_EQ(text, note);
    // A scope filtering on the hostile value finds exactly that object.
    ZorPLMScope scope;
    scope.attributes = {{"V_note", text}};
    std::vector<ZorPLMObjectRecord> matches = ListAll(scope);
    ASSERT_EQ(1u, matches.size()) << text;
    EXPECT_EQ(r.physicalId, matches[0].physicalId);
  }
  EXPECT_EQ(texts.size(), ListAll().size());
}

TEST_P(ZorPLMStoreTest, TheUniqueKeyAndThePhysicalIdStayUnique) {
  std::string error;
  ZorPLMObjectRecord first = Template("A3 frame", "FRM-A3");
  ASSERT_EQ(ZorPLMStatus::Ok, store->Add(first, error)) << error;
  ZorPLMObjectRecord again = Template("Another alias", "FRM-A3");
  EXPECT_EQ(ZorPLMStatus::Duplicate, store->Add(again, error));
  EXPECT_EQ("unique key OskRepReference/FRM-A3/A is already stored", error);
  ZorPLMObjectRecord sameId = Template("Same physical id", "FRM-OTHER");
  sameId.physicalId = first.physicalId;
  EXPECT_EQ(ZorPLMStatus::Duplicate, store->Add(sameId, error));
  // Another revision is another object.
  ZorPLMObjectRecord revB = Template("A3 frame", "FRM-A3");
  revB.revision = "B";
  EXPECT_EQ(ZorPLMStatus::Ok, store->Add(revB, error)) << error;
  // Objects without an external identifier have no key and may be many.
  ZorPLMObjectRecord noKey1 = Template("Sketch", ""), noKey2 = Template("Sketch", "");
  EXPECT_EQ(ZorPLMStatus::Ok, store->Add(noKey1, error)) << error;
  EXPECT_EQ(ZorPLMStatus::Ok, store->Add(noKey2, error)) << error;
  EXPECT_EQ("", noKey1.UniqueKeyText());
  // Separators inside parts are escaped, so these two keys differ.
  ZorPLMObjectRecord slashA = Template("s", "a/b"), slashB = Template("s", "a");
  slashB.revision = "b/A";
  EXPECT_EQ(ZorPLMStatus::Ok, store->Add(slashA, error)) << error;
  EXPECT_EQ(ZorPLMStatus::Ok, store->Add(slashB, error)) << error;
  EXPECT_NE(slashA.UniqueKeyText(), slashB.UniqueKeyText());
  EXPECT_EQ(6u, ListAll().size());
}

TEST_P(ZorPLMStoreTest, AddAllStoresEveryRecordOrNone) {
  std::vector<ZorPLMObjectRecord> batch = {Template("A", "ID-A"), Template("B", "ID-B"),
                                           Template("A again", "ID-A")};
  std::string error;
  EXPECT_EQ(ZorPLMStatus::Duplicate, store->AddAll(batch, error));
  EXPECT_TRUE(ListAll().empty());
  batch.pop_back();
  EXPECT_EQ(ZorPLMStatus::Ok, store->AddAll(batch, error)) << error;
  EXPECT_EQ(2u, ListAll().size());
}

TEST_P(ZorPLMStoreTest, RefusesRecordsWithoutTypeAliasOrWithRepeatedAttributes) {
  std::string error;
  ZorPLMObjectRecord noAlias = Template("", "X1");
  EXPECT_EQ(ZorPLMStatus::Invalid, store->Add(noAlias, error));
  ZorPLMObjectRecord twice = Template("x", "X2");
  twice.attributes.emplace_back("V_maturity", "IN_WORK");
  EXPECT_EQ(ZorPLMStatus::Invalid, store->Add(twice, error));
  ZorPLMObjectRecord badId = Template("x", "X3");
  badId.physicalId = "'; DROP TABLE plm_object; --";
  EXPECT_EQ(ZorPLMStatus::Invalid, store->Add(badId, error));
  EXPECT_TRUE(ListAll().empty());
}

TEST_P(ZorPLMStoreTest, ScopeSelectsByTypeAndEveryAttributeInAliasOrderAndPages) {
  std::string error;
  for (const char* alias : {"C frame", "A frame", "B frame"}) {
    ZorPLMObjectRecord r = Template(alias, std::string("ID-") + alias);
    ASSERT_EQ(ZorPLMStatus::Ok, store->Add(r, error)) << error;
  }
  ZorPLMObjectRecord part = Template("Part", "P-1");
  part.attributes = {{"V_discipline", "Mechanical"}, {"V_usage", "DraftingRepresentation"}};
  ZorPLMObjectRecord standard;
  standard.type = "DIFStandardRep";
  standard.alias = "ISO company";
  standard.externalId = "STD-1";
  ASSERT_EQ(ZorPLMStatus::Ok, store->Add(part, error));
  ASSERT_EQ(ZorPLMStatus::Ok, store->Add(standard, error));

  std::vector<ZorPLMObjectRecord> templates = ListAll(TemplateScope());
  ASSERT_EQ(3u, templates.size());
  EXPECT_EQ("A frame", templates[0].alias);
  EXPECT_EQ("B frame", templates[1].alias);
  EXPECT_EQ("C frame", templates[2].alias);

  std::vector<ZorPLMObjectRecord> page;
  ASSERT_EQ(ZorPLMStatus::Ok, store->List(TemplateScope(), 1, 1, page, error));
  ASSERT_EQ(1u, page.size());
  EXPECT_EQ("B frame", page[0].alias);

  ZorPLMScope standards;
  standards.types = {"DIFStandardRep"};
  ASSERT_EQ(1u, ListAll(standards).size());
  ZorPLMScope unknownType;
  unknownType.types = {""};
  EXPECT_TRUE(ListAll(unknownType).empty());
  EXPECT_EQ(5u, ListAll().size());
}

// Two processes add at once, each its own objects and one contested key: nothing is lost and the
// contested key is stored once.
TEST_P(ZorPLMStoreTest, TwoProcessesAddingAtOnceLoseNothingAndKeepTheKeyUnique) {
  const int kEach = 40;
  std::vector<pid_t> children;
  for (int process = 0; process < 2; ++process) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::string error;
      std::unique_ptr<ZorPLMStore> own = ZorPLMStore::Open(location, ZorPLMOpenMode::Create, error);
      int failures = own ? 0 : 1;
      for (int i = 0; own && i < kEach; ++i) {
        ZorPLMObjectRecord r = Template("p" + std::to_string(process) + "-" + std::to_string(i),
                                        "P" + std::to_string(process) + "-" + std::to_string(i));
        if (own->Add(r, error) != ZorPLMStatus::Ok) ++failures;
        ZorPLMObjectRecord contested = Template("contested " + std::to_string(process), "SHARED");
        ZorPLMStatus status = own->Add(contested, error);
        if (status != ZorPLMStatus::Ok && status != ZorPLMStatus::Duplicate) ++failures;
      }
      own.reset();
      _exit(failures == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::vector<ZorPLMObjectRecord> all = ListAll();
  EXPECT_EQ(static_cast<size_t>(2 * kEach + 1), all.size());
  std::set<std::string> keys;
  for (const ZorPLMObjectRecord& r : all) EXPECT_TRUE(keys.insert(r.UniqueKeyText()).second);
  EXPECT_EQ(1u, keys.count("OskRepReference/SHARED/A"));
}

TEST_P(ZorPLMStoreTest, ThePlanOfTheFirstPageUsesTheScopeIndex) {
  std::string plan, error;
  ASSERT_EQ(ZorPLMStatus::Ok, store->ExplainList(TemplateScope(), 50, plan, error)) << error;
  EXPECT_NE(std::string::npos, plan.find("plm_object_scope")) << plan;
}

INSTANTIATE_TEST_SUITE_P(Backends, ZorPLMStoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return std::string(i.param);
                         });

// Databases that cannot be used are reported with a readable reason and nothing is altered.
class ZorPLMStoreUnavailable : public ::testing::Test {
 protected:
  ZorTempDir dir;
  ZorCheckCapture checks;
};

TEST_F(ZorPLMStoreUnavailable, AMissingFileIsReportedAndNotCreatedUnlessAsked) {
  std::string error;
  EXPECT_FALSE(ZorPLMStore::Open(dir.File("none.sqlite"), ZorPLMOpenMode::Read, error));
  EXPECT_EQ(dir.File("none.sqlite") + ": no such PLM database", error);
  EXPECT_FALSE(std::ifstream(dir.File("none.sqlite")).good());
}

TEST_F(ZorPLMStoreUnavailable, AFileThatIsNoDatabaseIsReportedAndKept) {
  const std::string path = dir.File("notes.sqlite");
  ZorWriteFile(path, std::string(4096, 'x'));
  std::string error;
  EXPECT_FALSE(ZorPLMStore::Open(path, ZorPLMOpenMode::Create, error));
  EXPECT_NE(std::string::npos, error.find("file is not a database")) << error;
  EXPECT_EQ(std::string(4096, 'x'), ZorReadFile(path));
  EXPECT_FALSE(ZorPLMStore::Open(dir.Path(), ZorPLMOpenMode::Create, error));
  EXPECT_EQ(dir.Path() + ": not a regular file, so not a PLM database", error);
}

TEST_F(ZorPLMStoreUnavailable, APostgresServerThatIsDownOrRefusesTheLoginIsReportedQuickly) {
  ZorPostgresTestServer* server = ZorPostgresTestServer::Shared();
  if (!server)
    GTEST_SKIP() << "no PostgreSQL server for the tests: " << ZorPostgresTestServer::Problem();
  std::string error;
  const std::string refused = server->Location("postgres", "wrong-password");
  EXPECT_FALSE(ZorPLMStore::Open(refused, ZorPLMOpenMode::Read, error));
  EXPECT_NE(std::string::npos, error.find("password authentication failed")) << error;
  EXPECT_EQ(std::string::npos, error.find("wrong-password")) << "the password is never shown";
  EXPECT_NE(std::string::npos, error.find("zor:***@")) << error;

  // Nothing listens on the port; the answer comes at once.
  const int port = ZorPostgresTestServer::FreeLoopbackPort();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(ZorPLMStore::Open("postgresql://zor:x@127.0.0.1:" + std::to_string(port) + "/db",
                                 ZorPLMOpenMode::Read, error));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
  EXPECT_NE(std::string::npos, error.find("127.0.0.1")) << error;
}

TEST(ZorPLMStoreDescribe, HidesPasswordsOfConnectionStrings) {
  EXPECT_EQ("postgresql://admin:***@db.site/plm",
            ZorPLMStore::Describe("postgresql://admin:s3cret@db.site/plm"));
  EXPECT_EQ("postgres://db/plm?user=a&password=***&sslmode=require",
            ZorPLMStore::Describe("postgres://db/plm?user=a&password=pw&sslmode=require"));
  EXPECT_EQ("postgresql://db.site/plm", ZorPLMStore::Describe("postgresql://db.site/plm"));
  EXPECT_EQ("/home/a:b@c/objects.sqlite", ZorPLMStore::Describe("/home/a:b@c/objects.sqlite"));
}

}  // namespace

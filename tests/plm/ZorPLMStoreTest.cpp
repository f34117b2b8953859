// The PLM object store, run the same on both backends: the embedded SQLite file and a private
// PostgreSQL server.

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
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

bool IsPostgres(const std::string& iLocation) {
  return iLocation.rfind("postgresql://", 0) == 0;
}

// Runs SQL on a database behind the store's back, as another program would; the first value of
// the result, or "" when it has none.
std::string RawSql(const std::string& iLocation, const std::string& iSql) {
  std::string first;
  if (IsPostgres(iLocation)) {
    PGconn* conn = PQconnectdb(iLocation.c_str());
    PGresult* result = PQexec(conn, iSql.c_str());
    EXPECT_TRUE(PQresultStatus(result) == PGRES_COMMAND_OK ||
                PQresultStatus(result) == PGRES_TUPLES_OK)
        << iSql << ": " << PQerrorMessage(conn);
    if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0)
      first = PQgetvalue(result, 0, 0);
    PQclear(result);
    PQfinish(conn);
    return first;
  }
  sqlite3* db = nullptr;
  sqlite3_open_v2(iLocation.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  char* message = nullptr;
  const auto keepFirst = [](void* ioFirst, int iColumns, char** iValues, char**) {
    std::string& text = *static_cast<std::string*>(ioFirst);
    if (text.empty() && iColumns > 0 && iValues[0]) text = iValues[0];
    return 0;
  };
  EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, iSql.c_str(), keepFirst, &first, &message))
      << iSql << ": " << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
  return first;
}

// How many tables of the store a database holds.
std::string StoreTableCount(const std::string& iLocation) {
  return RawSql(iLocation, IsPostgres(iLocation)
                               ? "SELECT count(*) FROM pg_tables WHERE tablename LIKE 'plm_%'"
                               : "SELECT count(*) FROM sqlite_master WHERE name LIKE 'plm_%'");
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

  bool IsSqlite() const { return std::string(GetParam()) == "sqlite"; }

  // A location of this backend where no store is yet.
  std::string FreshLocation() {
    return IsSqlite() ? dir.File("fresh" + std::to_string(++_fresh) + ".sqlite")
                      : ZorPostgresTestServer::Shared()->NewDatabase();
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

 private:
  int _fresh = 0;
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

// PostgreSQL ends a text at its first NUL byte, refuses bytes that are not UTF-8 and indexes only
// short texts; SQLite would keep all of them. Both refuse them alike, and keep nothing.
struct RefusedText {
  const char* label;
  void (*spoil)(ZorPLMObjectRecord&);
  const char* message;
};

const RefusedText kRefusedTexts[] = {
    {"NulInAlias", [](ZorPLMObjectRecord& r) { r.alias = std::string("A3\0frame", 8); },
     "the alias holds a NUL byte"},
    {"NulInExternalId", [](ZorPLMObjectRecord& r) { r.externalId = std::string("FRM\0two", 7); },
     "the external identifier holds a NUL byte"},
    {"NulInType", [](ZorPLMObjectRecord& r) { r.type += std::string(1, '\0'); },
     "the type holds a NUL byte"},
    {"NulInRevision", [](ZorPLMObjectRecord& r) { r.revision = std::string("B\0", 2); },
     "the revision holds a NUL byte"},
    {"NulInAttributeName",
     [](ZorPLMObjectRecord& r) { r.attributes.emplace_back(std::string("V_\0x", 4), "1"); },
     "an attribute name holds a NUL byte"},
    {"NulInAttributeValue",
     [](ZorPLMObjectRecord& r) { r.attributes.emplace_back("V_note", std::string("a\0b", 3)); },
     "the value of attribute V_note holds a NUL byte"},
    {"AliasNotUtf8", [](ZorPLMObjectRecord& r) { r.alias = "frame \xFF\xFE"; },
     "the alias is not UTF-8 text"},
    {"ExternalIdCutUtf8", [](ZorPLMObjectRecord& r) { r.externalId = "FRM-\xE2\x82"; },
     "the external identifier is not UTF-8 text"},
    {"AttributeValueSurrogate",
     [](ZorPLMObjectRecord& r) { r.attributes.emplace_back("V_note", "\xED\xA0\x80"); },
     "the value of attribute V_note is not UTF-8 text"},
    {"AliasOfOneMegabyte", [](ZorPLMObjectRecord& r) { r.alias = std::string(1 << 20, 'a'); },
     "the alias is longer than 1024 bytes"},
    {"TypeTooLong", [](ZorPLMObjectRecord& r) { r.type = std::string(257, 'T'); },
     "the type is longer than 256 bytes"},
    {"ExternalIdTooLong", [](ZorPLMObjectRecord& r) { r.externalId = std::string(257, 'i'); },
     "the external identifier is longer than 256 bytes"},
    {"RevisionTooLong", [](ZorPLMObjectRecord& r) { r.revision = std::string(65, 'R'); },
     "the revision is longer than 64 bytes"},
    {"AttributeNameTooLong",
     [](ZorPLMObjectRecord& r) { r.attributes.emplace_back(std::string(257, 'n'), "1"); },
     "an attribute name is longer than 256 bytes"},
    {"AttributeValueTooLong",
     [](ZorPLMObjectRecord& r) { r.attributes.emplace_back("V_note", std::string(65537, 'v')); },
     "the value of attribute V_note is longer than 65536 bytes"},
};

TEST_P(ZorPLMStoreTest, TextsOneBackendCouldNotKeepWholeAreRefusedByBothAlike) {
  for (const RefusedText& c : kRefusedTexts) {
    ZorPLMObjectRecord r = Template("A3 frame", "FRM");
    c.spoil(r);
    std::string error;
    EXPECT_EQ(ZorPLMStatus::Invalid, store->Add(r, error)) << c.label;
    EXPECT_EQ(c.message, error) << c.label;
  }
  EXPECT_TRUE(ListAll().empty());
}

// The longest texts of every kind, the key's parts all escaped (so three times as long): each is
// stored and read back whole, and the key finds the object.
TEST_P(ZorPLMStoreTest, TextsAtTheirLimitsAreKeptWhole) {
  ZorPLMObjectRecord r;
  r.type = std::string(ZorPLMStore::kMaxNameBytes, '%');
  r.externalId = std::string(ZorPLMStore::kMaxNameBytes, '/');
  r.revision = std::string(ZorPLMStore::kMaxRevisionBytes, '%');
  for (size_t i = 0; i + 3 <= ZorPLMStore::kMaxAliasBytes; i += 3) r.alias += "\xE5\x9B\xB3";
  r.alias += "x";
  std::string value;
  for (size_t i = 0; value.size() < ZorPLMStore::kMaxValueBytes; ++i)
    value += static_cast<char>('!' + (i * 7919) % 90);
  r.attributes = {{std::string(ZorPLMStore::kMaxNameBytes, 'n'), value}};
  ASSERT_EQ(ZorPLMStore::kMaxAliasBytes, r.alias.size());
  std::string error;
  ASSERT_EQ(ZorPLMStatus::Ok, store->Add(r, error)) << error;
  ZorPLMObjectRecord found;
  ASSERT_EQ(ZorPLMStatus::Ok, store->Find(r.UniqueKeyText(), found, error)) << error;
  EXPECT_EQ(r.type, found.type);
  EXPECT_EQ(r.alias, found.alias);
  EXPECT_EQ(r.externalId, found.externalId);
  EXPECT_EQ(r.revision, found.revision);
  EXPECT_EQ(r.attributes, found.attributes);
}

// A key or scope that no stored text can equal finds nothing, and never the object whose key
// is the part before a NUL byte.
TEST_P(ZorPLMStoreTest, LookupsWithTextsNoObjectCanHoldFindNothing) {
  ZorPLMObjectRecord frame = Template("A3 frame", "FRM");
  std::string error;
  ASSERT_EQ(ZorPLMStatus::Ok, store->Add(frame, error)) << error;
  const std::string withNul = frame.UniqueKeyText() + std::string(1, '\0') + "junk";
  for (const std::string& key : {withNul, std::string("OskRepReference/FRM\xFF/A")}) {
    ZorPLMObjectRecord found;
    EXPECT_EQ(ZorPLMStatus::NotFound, store->Find(key, found, error));
    EXPECT_EQ(ZorPLMStatus::NotFound, store->Remove(key, error));
  }
  ZorPLMScope nulValue = TemplateScope();
  nulValue.attributes[0].second += std::string(1, '\0');
  ZorPLMScope nulType = TemplateScope();
  nulType.types[0] += std::string(1, '\0');
  EXPECT_TRUE(ListAll(nulValue).empty());
  EXPECT_TRUE(ListAll(nulType).empty());
  EXPECT_EQ(1u, ListAll(TemplateScope()).size());
}

// Only a writer creates the store, and a reader never adds a table to what it opens.
TEST_P(ZorPLMStoreTest, OnlyCreatingMakesAStoreWhereNoneIs) {
  const std::string fresh = FreshLocation();
  const std::string expected =
      IsSqlite() ? fresh + ": no such PLM database" : fresh + ": not a PLM object store";
  for (ZorPLMOpenMode mode : {ZorPLMOpenMode::Read, ZorPLMOpenMode::Write}) {
    std::string error;
    EXPECT_FALSE(ZorPLMStore::Open(fresh, mode, error));
    EXPECT_EQ(ZorPLMStore::Describe(expected), error);
  }
  if (IsSqlite())
    EXPECT_FALSE(std::ifstream(fresh).good());
  else
    EXPECT_EQ("0", StoreTableCount(fresh));
  std::string error;
  EXPECT_TRUE(ZorPLMStore::Open(fresh, ZorPLMOpenMode::Create, error)) << error;
  EXPECT_TRUE(ZorPLMStore::Open(fresh, ZorPLMOpenMode::Read, error)) << error;
}

// Another program's database: a reader or writer refuses it and leaves it as it was. A SQLite
// file is never made a store; a server's database is the site's, and may hold both.
TEST_P(ZorPLMStoreTest, AnotherProgramsDatabaseIsRefusedAndLeftAsItWas) {
  const std::string other = FreshLocation();
  RawSql(other, "CREATE TABLE notes (line TEXT); INSERT INTO notes VALUES ('kept')");
  const std::string bytes = IsSqlite() ? ZorReadFile(other) : std::string();
  for (ZorPLMOpenMode mode : {ZorPLMOpenMode::Read, ZorPLMOpenMode::Write}) {
    std::string error;
    EXPECT_FALSE(ZorPLMStore::Open(other, mode, error));
    EXPECT_EQ(ZorPLMStore::Describe(other) + ": not a PLM object store", error);
  }
  std::string error;
  std::unique_ptr<ZorPLMStore> created = ZorPLMStore::Open(other, ZorPLMOpenMode::Create, error);
  if (IsSqlite()) {
    EXPECT_FALSE(created);
    EXPECT_EQ(other + ": not a PLM object store", error);
    EXPECT_EQ(bytes, ZorReadFile(other));
  } else {
    EXPECT_TRUE(created) << error;
  }
  EXPECT_EQ("kept", RawSql(other, "SELECT line FROM notes"));
}

// A database whose object table is a view of rows without end: a reader of it would never come
// back, so it is no store, whatever columns the view shows.
TEST_P(ZorPLMStoreTest, AViewInPlaceOfATableIsRefused) {
  const std::string other = FreshLocation();
  RawSql(other,
         IsSqlite()
             ? "CREATE TABLE plm_attribute (object_id BIGINT NOT NULL, name TEXT NOT NULL,"
               " value TEXT NOT NULL, PRIMARY KEY (object_id, name));"
               " CREATE VIEW plm_object AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL"
               " SELECT x + 1 FROM c) SELECT x AS id, printf('%032x', x) AS physical_id,"
               " 'T' AS type, 'a' || x AS alias, NULL AS external_id, 'A' AS revision,"
               " NULL AS unique_key FROM c"
             : "CREATE TABLE plm_attribute (object_id BIGINT NOT NULL, name TEXT NOT NULL,"
               " value TEXT NOT NULL, PRIMARY KEY (object_id, name));"
               " CREATE VIEW plm_object AS WITH RECURSIVE c(x) AS (SELECT 1::bigint UNION ALL"
               " SELECT x + 1 FROM c) SELECT x AS id, md5(x::text) AS physical_id,"
               " 'T'::text AS type, 'a' || x AS alias, NULL::text AS external_id,"
               " 'A'::text AS revision, NULL::text AS unique_key FROM c");
  for (ZorPLMOpenMode mode : {ZorPLMOpenMode::Read, ZorPLMOpenMode::Write}) {
    std::string error;
    EXPECT_FALSE(ZorPLMStore::Open(other, mode, error));
    EXPECT_EQ(ZorPLMStore::Describe(other) + ": not a PLM object store", error);
  }
  std::string error;
  EXPECT_FALSE(ZorPLMStore::Open(other, ZorPLMOpenMode::Create, error));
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

// What the demo set does when seeded again: stored keys are kept, the rest added all or none.
TEST_P(ZorPLMStoreTest, AddMissingKeepsStoredKeysAndAddsTheRestOrNone) {
  ZorPLMObjectRecord stored = Template("A", "ID-A");
  std::string error;
  ASSERT_EQ(ZorPLMStatus::Ok, store->Add(stored, error)) << error;
  ZorPLMObjectRecord refused = Template("", "ID-X");
  struct Case {
    const char* name;
    std::vector<ZorPLMObjectRecord> batch;
    ZorPLMStatus status;
    int kept;
    std::vector<std::string> aliases;  // what the store holds afterwards
  };
  const Case cases[] = {
      {"a refusal after a new one adds nothing",
       {Template("B", "ID-B"), Template("A again", "ID-A"), refused},
       ZorPLMStatus::Invalid,
       1,
       {"A"}},
      {"stored keys are kept, the others added",
       {Template("B", "ID-B"), Template("A again", "ID-A")},
       ZorPLMStatus::Ok,
       1,
       {"A", "B"}},
      {"a key twice in one batch is added once",
       {Template("C", "ID-C"), Template("C again", "ID-C")},
       ZorPLMStatus::Ok,
       1,
       {"A", "B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ZorPLMObjectRecord> batch = c.batch;
    int kept = -1;
    EXPECT_EQ(c.status, store->AddMissing(batch, kept, error)) << error;
    if (c.status == ZorPLMStatus::Ok) {
      EXPECT_EQ(c.kept, kept);
    }
    std::vector<std::string> aliases;
    for (const ZorPLMObjectRecord& r : ListAll()) aliases.push_back(r.alias);
    EXPECT_EQ(c.aliases, aliases);
  }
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

// Seats seeding the same set at once: each finishes, and the set is stored once.
TEST_P(ZorPLMStoreTest, SeatsAddingTheSameMissingSetAtOnceAllSucceedAndStoreItOnce) {
  const int kSeats = 4, kObjects = 30;
  std::vector<pid_t> children;
  for (int seat = 0; seat < kSeats; ++seat) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::string error;
      std::unique_ptr<ZorPLMStore> own = ZorPLMStore::Open(location, ZorPLMOpenMode::Create, error);
      std::vector<ZorPLMObjectRecord> set;
      for (int i = 0; i < kObjects; ++i)
        set.push_back(Template("seat " + std::to_string(seat), "SET-" + std::to_string(i)));
      int kept = 0;
      const bool ok = own && own->AddMissing(set, kept, error) == ZorPLMStatus::Ok;
      own.reset();
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(static_cast<size_t>(kObjects), ListAll().size());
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

// SQLite keeps these in memory (or takes them as URIs that may say so): an object added there
// would be gone at exit, reported as added.
TEST_F(ZorPLMStoreUnavailable, NamesThatKeepNothingOnDiskAreRefused) {
  for (const std::string& name :
       {std::string(":memory:"), std::string("file::memory:?cache=shared"),
        "file:" + dir.File("objects.sqlite") + "?mode=memory", "file:" + dir.File("x.sqlite")}) {
    std::string error;
    EXPECT_FALSE(ZorPLMStore::Open(name, ZorPLMOpenMode::Create, error)) << name;
    EXPECT_EQ(name + ": in-memory and URI database names are refused; name the database file",
              error);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// The last page of a filled store overwritten with garbage: a writer refuses the store with the
// check's reason, and the file keeps its bytes.
TEST_F(ZorPLMStoreUnavailable, ADamagedStoreIsRefusedForWritingAndKept) {
  const std::string path = dir.File("objects.sqlite");
  {
    std::string error;
    std::unique_ptr<ZorPLMStore> store = ZorPLMStore::Open(path, ZorPLMOpenMode::Create, error);
    ASSERT_TRUE(store) << error;
    std::vector<ZorPLMObjectRecord> records;
    for (int i = 0; i < 300; ++i)
      records.push_back(Template("frame " + std::to_string(i), "FRM-" + std::to_string(i)));
    ASSERT_EQ(ZorPLMStatus::Ok, store->AddAll(records, error)) << error;
  }
  std::string bytes = ZorReadFile(path);
  const size_t page = 4096;
  ASSERT_GT(bytes.size(), 4 * page);
  for (size_t i = bytes.size() - page; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
  ZorWriteFile(path, bytes);
  for (ZorPLMOpenMode mode : {ZorPLMOpenMode::Write, ZorPLMOpenMode::Create}) {
    std::string error;
    EXPECT_FALSE(ZorPLMStore::Open(path, mode, error));
    EXPECT_EQ(0u, error.find(path + ": the database fails its integrity check, so nothing is "
                                    "written to it: "))
        << error;
  }
  EXPECT_EQ(bytes, ZorReadFile(path));
}

// A store file made elsewhere whose alias is computed, a text of 64 MB from a few bytes on disk
// per row: reading it is refused with the reason, not done.
TEST_F(ZorPLMStoreUnavailable, ComputedTextsTooLongForAnyStoreAreRefusedWhenRead) {
  const std::string path = dir.File("computed.sqlite");
  RawSql(path,
         "CREATE TABLE plm_object (id INTEGER PRIMARY KEY, physical_id TEXT NOT NULL,"
         " type TEXT NOT NULL, alias TEXT GENERATED ALWAYS AS (hex(zeroblob(33554432))),"
         " external_id TEXT, revision TEXT NOT NULL, unique_key TEXT);"
         " CREATE TABLE plm_attribute (object_id BIGINT NOT NULL, name TEXT NOT NULL,"
         " value TEXT NOT NULL, PRIMARY KEY (object_id, name));"
         " INSERT INTO plm_object (physical_id, type, revision) VALUES"
         " ('00000000000000000000000000000001', 'T', 'A'),"
         " ('00000000000000000000000000000002', 'T', 'A')");
  std::string error;
  std::unique_ptr<ZorPLMStore> store = ZorPLMStore::Open(path, ZorPLMOpenMode::Read, error);
  ASSERT_TRUE(store) << error;
  std::vector<ZorPLMObjectRecord> records;
  EXPECT_EQ(ZorPLMStatus::Unavailable, store->List(ZorPLMScope(), 0, 50, records, error));
  EXPECT_EQ(path + ": string or blob too big", error);
  EXPECT_TRUE(records.empty());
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
  const std::pair<const char*, const char*> cases[] = {
      {"postgresql://admin:s3cret@db.site/plm", "postgresql://admin:***@db.site/plm"},
      {"postgres://db/plm?user=a&password=pw&sslmode=require",
       "postgres://db/plm?user=a&password=***&sslmode=require"},
      {"postgresql://db.site/plm", "postgresql://db.site/plm"},
      {"postgresql://db.site:5432/plm?user=a@b", "postgresql://db.site:5432/plm?user=a@b"},
      {"/home/a:b@c/objects.sqlite", "/home/a:b@c/objects.sqlite"},
      // A secret holding '/', ':' or '@' is hidden whole.
      {"postgresql://admin:pa/ss@db.site/plm", "postgresql://admin:***@db.site/plm"},
      {"postgresql://admin:p:a@s@db.site/plm?sslmode=require",
       "postgresql://admin:***@db.site/plm?sslmode=require"},
      // The server's library reads parameter names percent-decoded.
      {"postgresql://admin@db.site/plm?%70assword=pw",
       "postgresql://admin@db.site/plm?%70assword=***"},
      {"postgresql://db.site/plm?pass%77ord=pw&user=a",
       "postgresql://db.site/plm?pass%77ord=***&user=a"},
      {"postgresql://db.site/plm?passwords=kept", "postgresql://db.site/plm?passwords=kept"},
  };
  for (const auto& [location, described] : cases)
    EXPECT_EQ(described, ZorPLMStore::Describe(location)) << location;
}

}  // namespace

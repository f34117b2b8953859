// zorhost plm: an administrator fills the PLM object store that the standards and template
// choosers offer, once for every seat that shares it.

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "ZorHostCommands.h"
#include "ZorPLMStore.h"
#include "ZorPrintable.h"
#include "ZorResources.h"

namespace {

const char kUsage[] =
    "usage: zorhost plm add --type TYPE --alias NAME [--id EXTERNAL_ID] [--revision REV]\n"
    "                       [--maturity MATURITY] [--attr NAME=VALUE]... [--database LOCATION]\n"
    "       zorhost plm list [--type TYPE]... [--attr NAME=VALUE]... [--limit N] [--offset N]\n"
    "                        [--database LOCATION]\n"
    "       zorhost plm remove KEY [--database LOCATION]   (KEY: unique key or physical id,\n"
    "                                                      as list shows it)\n"
    "       zorhost plm seed [--database LOCATION]         add the demo templates and standards\n"
    "LOCATION is a SQLite file or postgresql://...; by default ZOR_PLM_DATABASE, else the\n"
    "PLMDatabase setting of PLMConnection, else PLMObjects.sqlite in the settings directory.\n";

// Messages quote names, keys and locations that others chose: escaped, none of them can forge a
// line or reach the terminal as a command.
int Fail(const std::string& iMessage) {
  std::fprintf(stderr, "zorhost plm: %s\n", ZorPrintable(iMessage).c_str());
  // 1 means that the work failed; a command line that makes no sense ends with 2, as from Usage.
  return 1;
}

// Returns the status as well as printing, so that a caller can end with "return Usage()".
int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// Splits at the first '=', so the value may hold more of them: "A=b=c" gives the name "A" and the
// value "b=c". "A=" is an empty value and is accepted; "=b" has no name and is refused, with
// oAttribute left as it was.
bool SplitAttribute(const std::string& iText, std::pair<std::string, std::string>& oAttribute) {
  const size_t eq = iText.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  oAttribute = {iText.substr(0, eq), iText.substr(eq + 1)};
  return true;
}

// The upper bound keeps the cast to int free of loss. A refused text leaves oValue alone.
bool ParseCount(const std::string& iText, int& oValue) {
  long long value = 0;
  if (!ZorHostParseInteger(iText, 0, 1000000, value)) return false;
  oValue = static_cast<int>(value);
  return true;
}

// One set of fields serves all verbs, and each verb reads those it needs: add takes the whole
// record, list takes types, the record's attributes, limit and offset, and remove takes the one
// positional argument.
struct Options {
  std::string database;
  bool databaseGiven = false;  // an empty --database names no store, it is no default
  ZorPLMObjectRecord record;
  std::vector<std::string> types;
  std::vector<std::string> positional;
  // Without --limit, list asks for at most 1000 objects; --offset moves on to the ones after them.
  int limit = 1000;
  int offset = 0;
};

// Every option takes one value; an unknown option or a missing value is refused.
bool Parse(const ZorHostArgs& iArgs, Options& oOptions, std::string& oError) {
  for (size_t i = 0; i < iArgs.size(); ++i) {
    const std::string& arg = iArgs[i];
    // Only two dashes make an option; a word such as "-5" is positional.
    if (arg.rfind("--", 0) != 0) {
      oOptions.positional.push_back(arg);
      continue;
    }
    if (i + 1 >= iArgs.size()) {
      oError = "option " + arg + " needs a value";
      return false;
    }
    // The next word is the value whatever it looks like, so an alias may itself begin with dashes.
    const std::string& value = iArgs[++i];
    if (arg == "--database") {
      oOptions.database = value;
      oOptions.databaseGiven = true;
    } else if (arg == "--type") {
      // Kept twice: add stores one type, the last given, while list filters by all of them. After
      // "--type A --type B", record.type is "B" and types holds both.
      oOptions.record.type = value;
      oOptions.types.push_back(value);
    } else if (arg == "--alias") {
      oOptions.record.alias = value;
    } else if (arg == "--id") {
      oOptions.record.externalId = value;
    } else if (arg == "--revision") {
      oOptions.record.revision = value;
    } else if (arg == "--maturity") {
      // A shorthand for --attr V_maturity=VALUE; it joins the same list in the order given, and so
      // also works as a filter for list.
      oOptions.record.attributes.emplace_back("V_maturity", value);
    } else if (arg == "--attr") {
      std::pair<std::string, std::string> attribute;
      if (!SplitAttribute(value, attribute)) {
        oError = "attribute '" + value + "' is not NAME=VALUE";
        return false;
      }
      oOptions.record.attributes.push_back(attribute);
    } else if (arg == "--limit" || arg == "--offset") {
      // Both arms are int fields, so the conditional yields a reference and ParseCount writes
      // straight into the chosen one.
      if (!ParseCount(value, arg == "--limit" ? oOptions.limit : oOptions.offset)) {
        oError = arg + " takes a count from 0 to 1000000, not '" + value + "'";
        return false;
      }
    } else {
      oError = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

// A "--database \"$DB\"" with DB unset would otherwise add to or remove from the default store.
std::string Location(const Options& iOptions) {
  return iOptions.databaseGiven ? iOptions.database : ZorPLMStore::DefaultLocation();
}

// Prints the reason for a failure itself, so callers answer null with status 1 and no second
// message.
std::unique_ptr<ZorPLMStore> OpenStore(const Options& iOptions, ZorPLMOpenMode iMode) {
  std::string error;
  std::unique_ptr<ZorPLMStore> store = ZorPLMStore::Open(Location(iOptions), iMode, error);
  if (!store) Fail("cannot open the PLM database: " + error);
  return store;
}

// One object a line, with tabs between the columns: physical id, unique key, type, alias, then the
// attributes. Names and values are escaped, so a tab or newline inside one does not add a column
// or a line.
void PrintRecord(const ZorPLMObjectRecord& iRecord) {
  // An object may have no unique key; the words in brackets keep the column filled, and the
  // physical id before it still serves for remove.
  const std::string key = iRecord.UniqueKeyText();
  std::printf("%s\t%s\t%s\t%s", iRecord.physicalId.c_str(),
              key.empty() ? "(no unique key)" : ZorPrintable(key).c_str(),
              ZorPrintable(iRecord.type).c_str(), ZorPrintable(iRecord.alias).c_str());
  for (const auto& [name, value] : iRecord.attributes)
    std::printf("\t%s=%s", ZorPrintable(name).c_str(), ZorPrintable(value).c_str());
  std::printf("\n");
}

int Add(const Options& iOptions) {
  // A copy, since iOptions is const. It goes through Complete and the store's Add, and is what
  // gets printed at the end.
  ZorPLMObjectRecord record = iOptions.record;
  if (record.type.empty() || record.alias.empty()) return Fail("add needs --type and --alias");
  // A refused object makes no store where none is.
  std::string error;
  if (!ZorPLMStore::Complete(record, error)) return Fail(error);
  std::unique_ptr<ZorPLMStore> store = OpenStore(iOptions, ZorPLMOpenMode::Create);
  if (!store) return 1;
  if (store->Add(record, error) != ZorPLMStatus::Ok) return Fail(error);
  PrintRecord(record);
  return 0;
}

int List(const Options& iOptions) {
  // No one has filled the store of this settings directory yet.
  std::string location;
  // A default store that nobody has made yet counts as an empty result, not an error: the hint
  // goes to stderr, stdout stays empty and the status is 0. A location named with --database skips
  // this and is left to OpenStore.
  if (!iOptions.databaseGiven && ZorPLMStore::DefaultStoreNotMadeYet(&location)) {
    std::fprintf(stderr,
                 "zorhost plm: no PLM objects yet: %s does not exist; 'zorhost plm seed' adds the"
                 " demo set, 'zorhost plm add' adds one object\n",
                 ZorPrintable(location).c_str());
    return 0;
  }
  std::unique_ptr<ZorPLMStore> store = OpenStore(iOptions, ZorPLMOpenMode::Read);
  if (!store) return 1;
  ZorPLMScope scope;
  // The whole list of types is passed; record.type, which holds just the last one, plays no part
  // here.
  scope.types = iOptions.types;
  scope.attributes = iOptions.record.attributes;
  std::vector<ZorPLMObjectRecord> records;
  std::string error;
  // The offset comes before the limit. Both are ints, so swapping them would compile without a
  // word. Printing starts after the whole list has been read, so a failed read leaves stdout
  // empty.
  if (store->List(scope, iOptions.offset, iOptions.limit, records, error) != ZorPLMStatus::Ok)
    return Fail(error);
  for (const ZorPLMObjectRecord& r : records) PrintRecord(r);
  return 0;
}

// Unlike the other verbs, this one needs a positional argument, exactly one, and checks that
// itself.
int Remove(const Options& iOptions) {
  if (iOptions.positional.size() != 1) return Usage();
  // The key as list shows it: escapes stand for the characters they show.
  std::string key;
  // Undoes the escaping of PrintRecord, so a key can be copied from a listing: a tab in the key is
  // shown as \t there and becomes a tab again here.
  if (!ZorParsePrintable(iOptions.positional[0], key)) {
    Fail("'" + iOptions.positional[0] +
         "' is not a key as list shows it: a backslash there starts no escape that list writes");
    // Not the 1 that Fail returns: the argument was wrong and no store was opened.
    return 2;
  }
  // Asks for Write where add and seed ask for Create: removing has no reason to make a store.
  std::unique_ptr<ZorPLMStore> store = OpenStore(iOptions, ZorPLMOpenMode::Write);
  if (!store) return 1;
  std::string error;
  if (store->Remove(key, error) != ZorPLMStatus::Ok) return Fail(error);
  std::printf("removed %s\n", ZorPrintable(key).c_str());
  return 0;
}

// Adds the shipped demo objects; those already stored are left as they are, so seeding twice
// changes nothing. The whole set is read before the store is opened, and added in one
// transaction: a faulty line adds nothing.
int Seed(const Options& iOptions) {
  const char kSeed[] = "plm/SeedObjects.tsv";
  std::string bytes, problem;
  if (!ZorResources::Read(kSeed, bytes, problem)) return Fail("the demo set " + problem);
  // Used in messages only, to name the file next to the line number; the content has already been
  // read into bytes.
  const std::string path = ZorResources::Find(kSeed);
  std::istringstream file(bytes);
  std::string line;
  std::vector<ZorPLMObjectRecord> records;
  int lineNumber = 0;
  while (std::getline(file, line)) {
    ++lineNumber;
    // Skipped after the count has gone up, so the numbers in messages match the lines of the file.
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream stream(line);
    // Two tabs in a row give an empty field, so an external id can be left out between its
    // neighbours. Nothing after a last tab gives no field: a type, an alias and an id followed by
    // a tab count as three, too few for the check below.
    for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
    if (fields.size() < 4)
      return Fail(path + ":" + std::to_string(lineNumber) + ": too few fields");
    ZorPLMObjectRecord record;
    record.type = fields[0];
    record.alias = fields[1];
    record.externalId = fields[2];
    record.revision = fields[3];
    // The first four columns have fixed meanings; whatever follows is an attribute, as many as the
    // line holds.
    for (size_t i = 4; i < fields.size(); ++i) {
      std::pair<std::string, std::string> attribute;
      if (!SplitAttribute(fields[i], attribute))
        return Fail(path + ":" + std::to_string(lineNumber) + ": not NAME=VALUE");
      record.attributes.push_back(attribute);
    }
    std::string error;
    if (!ZorPLMStore::Complete(record, error))
      return Fail(path + ":" + std::to_string(lineNumber) + ": " + error);
    records.push_back(std::move(record));
  }
  std::unique_ptr<ZorPLMStore> store = OpenStore(iOptions, ZorPLMOpenMode::Create);
  if (!store) return 1;
  std::string error;
  int kept = 0;
  // AddMissing sets kept to the number of objects that were there before, and the rest are the new
  // ones: of 10 records with 3 kept, the line says 7 added and 3 already stored.
  if (store->AddMissing(records, kept, error) != ZorPLMStatus::Ok)
    return Fail(path + ": nothing added: " + error);
  std::printf("added %d PLM objects, %d already stored\n", static_cast<int>(records.size()) - kept,
              kept);
  return 0;
}

}  // namespace

// The first word is the verb, and the others are parsed in the same way for every verb. A bad
// option is therefore reported before the verb is looked at.
int ZorHostPLM(const ZorHostArgs& iArgs) {
  if (iArgs.empty()) return Usage();
  const std::string verb = iArgs[0];
  Options options;
  std::string error;
  if (!Parse(ZorHostArgs(iArgs.begin() + 1, iArgs.end()), options, error)) {
    // The status of Fail is dropped on purpose: a command line that cannot be parsed ends with 2,
    // from Usage.
    Fail(error);
    return Usage();
  }
  // A stray word is refused here rather than ignored; an unknown verb falls through to the same
  // usage text.
  if (verb == "add" && options.positional.empty()) return Add(options);
  if (verb == "list" && options.positional.empty()) return List(options);
  if (verb == "remove") return Remove(options);
  if (verb == "seed" && options.positional.empty()) return Seed(options);
  return Usage();
}

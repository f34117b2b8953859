#pragma once

// The PLM object store: the objects that the PLM object chooser offers (templates, standards),
// each with a knowledge type, an alias, attributes, a unique key and a physical identifier.
//
// One interface, two backends chosen by the store's location:
//   "postgresql://..." or "postgres://..."  a site's shared store on a PostgreSQL server
//   anything else                             a SQLite database file (the embedded default)
// The location is $ZOR_PLM_DATABASE when set, else the "PLMDatabase" setting of the
// "PLMConnection" repository when not empty, else "PLMObjects.sqlite" in the settings directory.
//
// Unique key. An object with an external identifier has the unique key (type, external
// identifier, revision); the database holds it under a UNIQUE constraint, so two seats adding the
// same object at once cannot both succeed. An object without an external identifier has no
// unique key: it may be listed but cannot be referenced. The key's text form is
// "<type>/<external id>/<revision>", each part with '%', '/' and control characters written as
// %XX, so two different keys never share a text.
//
// Texts. Every text is UTF-8 without NUL bytes, and those that the database indexes are short
// (ZorPLMStore's kMax...Bytes): both backends then keep exactly the same texts, and a text
// either is stored whole or the record is refused, with the same message on both.
//
// Every value reaches the database as a bound parameter. Failures are answered as a status with a
// readable text; nothing is thrown, and a missing, damaged or unreachable database never takes
// the caller down.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ZorExport.h"

typedef std::vector<std::pair<std::string, std::string>> ZorPLMAttributes;

// One stored object, as the store reads and writes it.
struct ZOR_EXPORT ZorPLMObjectRecord {
  std::string physicalId;       // 32 lower-case hexadecimal digits; made by Add when empty
  std::string type;             // knowledge type, for example "OskRepReference"
  std::string alias;            // the display name
  std::string externalId;       // empty: the object has no unique key
  std::string revision;         // "A" when empty at Add
  ZorPLMAttributes attributes;  // sorted by name; at most one value per name

  // The unique key's text form, or "" for an object without one.
  std::string UniqueKeyText() const;
  // The value of an attribute; false when the object has none of that name.
  bool FindAttribute(const std::string& iName, std::string& oValue) const;
};

// Which objects a chooser offers: any of the types (all types when the list is empty; an empty
// name matches none) having every attribute value listed.
struct ZOR_EXPORT ZorPLMScope {
  // The knowledge types offered; empty for all.
  std::vector<std::string> types;
  // The attribute values every object offered must have.
  ZorPLMAttributes attributes;
};

enum class ZorPLMStatus {
  Ok,
  NotFound,
  Duplicate,   // the unique key or the physical identifier is already stored
  Invalid,     // the record itself is refused (empty type or alias, bad identifier)
  Unavailable  // the database is missing, damaged, unreachable or refused the request
};

// What the caller does with the store it opens.
enum class ZorPLMOpenMode {
  Read,   // reads only; the database is never changed
  Write,  // changes an existing store, once it has passed the database's integrity check
  Create  // as Write, creating the store where no file is (a server's database: its tables)
};

class ZorPLMSqlConnection;

class ZOR_EXPORT ZorPLMStore {
 public:
  // The location in use, as described above. oNamed, when given, tells whether the variable or
  // the setting named it, rather than the settings directory's file being taken.
  static std::string DefaultLocation(bool* oNamed = nullptr);
  // Whether the location in use is the settings directory's own file, which no add or seed has
  // made yet: readers then show no objects instead of an error. oLocation receives that file.
  static bool DefaultStoreNotMadeYet(std::string* oLocation = nullptr);
  // Opens the store at iLocation. A location that is not a PLM object store is refused, and so
  // are SQLite names that keep nothing on disk (":memory:", "file:" URIs). Null with oError set
  // on failure; the database is never altered then.
  static std::unique_ptr<ZorPLMStore> Open(const std::string& iLocation, ZorPLMOpenMode iMode,
                                           std::string& oError);
  // A location printable in messages: a PostgreSQL connection string loses its password.
  static std::string Describe(const std::string& iLocation);

  ~ZorPLMStore();
  ZorPLMStore(const ZorPLMStore&) = delete;
  ZorPLMStore& operator=(const ZorPLMStore&) = delete;

  // The longest text of each kind, in bytes; the database indexes these. Attribute values are
  // not indexed and may be longer.
  static constexpr size_t kMaxNameBytes = 256;  // type, external identifier, attribute name
  static constexpr size_t kMaxRevisionBytes = 64;
  static constexpr size_t kMaxAliasBytes = 1024;
  static constexpr size_t kMaxValueBytes = 65536;  // attribute value

  // "sqlite" or "postgresql".
  const char* BackendName() const;

  // Fills a missing physical identifier and revision and sorts the attributes, as Add does;
  // false with the reason when Add would refuse the record, so a caller can refuse it before
  // it opens, or creates, a store.
  static bool Complete(ZorPLMObjectRecord& ioRecord, std::string& oError);

  // Stores a new object with its attributes, atomically. Fills a missing physical identifier and
  // revision. Duplicate when its unique key or physical identifier is already stored.
  ZorPLMStatus Add(ZorPLMObjectRecord& ioRecord, std::string& oError);
  // Adds all the records in one transaction: all of them or, on the first refusal, none.
  ZorPLMStatus AddAll(std::vector<ZorPLMObjectRecord>& ioRecords, std::string& oError);
  // As AddAll, leaving out the records whose unique key is stored already (oKept counts them):
  // the others are added all or, on the first refusal, none.
  ZorPLMStatus AddMissing(std::vector<ZorPLMObjectRecord>& ioRecords, int& oKept,
                          std::string& oError);
  // Removes the object whose unique key text or physical identifier is iKey.
  ZorPLMStatus Remove(const std::string& iKey, std::string& oError);
  // The object whose unique key text or physical identifier is iKey.
  ZorPLMStatus Find(const std::string& iKey, ZorPLMObjectRecord& oRecord, std::string& oError);
  // One page of the scope's objects, ordered by alias then by when they were added.
  ZorPLMStatus List(const ZorPLMScope& iScope, int iOffset, int iLimit,
                    std::vector<ZorPLMObjectRecord>& oRecords, std::string& oError);
  // The database's plan for the first page of List, one line per step.
  ZorPLMStatus ExplainList(const ZorPLMScope& iScope, int iLimit, std::string& oPlan,
                           std::string& oError);

 private:
  explicit ZorPLMStore(std::unique_ptr<ZorPLMSqlConnection> iConnection);
  std::string ListQuery(const ZorPLMScope& iScope, std::vector<std::string>& oParams) const;
  // Checks and inserts one record inside the caller's transaction.
  ZorPLMStatus Insert(ZorPLMObjectRecord& ioRecord, std::string& oError);
  std::unique_ptr<ZorPLMSqlConnection> _pConnection;
};

#include "ZorPLMSchema.h"

namespace {

struct Table {
  const char* name;
  const char* columns;     // every column the store reads or writes
  const char* definition;  // "%ID%" stands for the backend's identity column
};

const Table kTables[] = {
    {"plm_object", "id, physical_id, type, alias, external_id, revision, unique_key",
     "id %ID%,"
     " physical_id TEXT NOT NULL UNIQUE,"
     " type TEXT NOT NULL,"
     " alias TEXT NOT NULL,"
     " external_id TEXT,"
     " revision TEXT NOT NULL,"
     " unique_key TEXT UNIQUE"},
    {"plm_attribute", "object_id, name, value",
     "object_id BIGINT NOT NULL REFERENCES plm_object(id) ON DELETE CASCADE,"
     " name TEXT NOT NULL,"
     " value TEXT NOT NULL,"
     " PRIMARY KEY (object_id, name)"},
};

// The chooser's page query walks this index in its own order.
const char kScopeIndex[] =
    "CREATE INDEX IF NOT EXISTS plm_object_scope ON plm_object (type, alias, id)";

}  // namespace

std::vector<std::string> ZorPLMSchemaStatements(const std::string& iIdentityColumn) {
  std::vector<std::string> statements;
  for (const Table& table : kTables) {
    std::string definition = table.definition;
    const size_t id = definition.find("%ID%");
    if (id != std::string::npos) definition.replace(id, 4, iIdentityColumn);
    statements.push_back(std::string("CREATE TABLE IF NOT EXISTS ") + table.name + " (" +
                         definition + ")");
  }
  statements.push_back(kScopeIndex);
  return statements;
}

std::vector<std::string> ZorPLMSchemaProbes() {
  std::vector<std::string> probes;
  for (const Table& table : kTables)
    probes.push_back(std::string("SELECT ") + table.columns + " FROM " + table.name + " LIMIT 0");
  return probes;
}

std::vector<std::string> ZorPLMSchemaTables() {
  std::vector<std::string> names;
  for (const Table& table : kTables) names.push_back(table.name);
  return names;
}

#pragma once

// The tables of the PLM object store, written once for every backend. A backend differs only in
// how it numbers objects, which it names as its identity column.

#include <string>
#include <vector>

// The statements that create the tables and indexes where they are missing, in order.
std::vector<std::string> ZorPLMSchemaStatements(const std::string& iIdentityColumn);

// Queries that read no row and fail unless every table has every column the store uses: a
// database answering them holds a PLM object store.
std::vector<std::string> ZorPLMSchemaProbes();

// The names of the store's tables.
std::vector<std::string> ZorPLMSchemaTables();

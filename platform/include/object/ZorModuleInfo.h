#pragma once

// What a loadable module hands the host: its registration table. The host finds it through the
// module's exported function "<Module>_GetModuleInfo".

#include "ZorExport.h"

class ZorBaseUnknown;
class ZorMetaClass;

enum class ZorModuleEntryKind {
  MetaClassBuilder,         // name "<Class>SYPMetaClassBuilder"; function builds the meta-class
  Factory,                  // name "<Class>"; function creates an instance
  IntrospectableAdapter,    // name "<Class>"; function builds its introspection tables
  CollectionImplementation  // name "<Class>"; the class implements the collection interface
};

typedef const ZorMetaClass* (*ZorMetaClassBuilderFunction)();
typedef ZorBaseUnknown* (*ZorModuleFactoryFunction)();

// One entry of a module's registration table.
struct ZorModuleEntry {
  // What the entry registers.
  ZorModuleEntryKind kind;
  // The class (or builder) name, after the kind.
  const char* name;
  ZorMetaClassBuilderFunction builder;  // MetaClassBuilder, IntrospectableAdapter
  ZorModuleFactoryFunction factory;     // Factory
  const char* interfaceName;            // CollectionImplementation: "ZorISYPCollection"
};

// A module's registration table.
struct ZorModuleInfo {
  // The module's name; the host checks it against the library it loaded.
  const char* moduleName;
  // The framework its classes belong to.
  const char* framework;
  // The number of entries and the entries themselves; one each.
  int entryCount;
  const ZorModuleEntry* entries;
};

typedef const ZorModuleInfo* (*ZorGetModuleInfoFunction)();

ZOR_EXPORT const char* ZorModuleEntryKindName(ZorModuleEntryKind iKind);

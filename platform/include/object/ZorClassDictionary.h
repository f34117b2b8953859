#pragma once

// The class dictionary: every meta-class by name, and what loaded modules registered (meta-class
// builders, factories, introspectable adapters, collection implementations).

#include <map>
#include <string>
#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorModuleInfo.h"

class ZOR_EXPORT ZorClassDictionary {
 public:
  // The process's one dictionary, shared by the host and every module.
  static ZorClassDictionary& Instance();

  // Adds every entry of a module's table. Entries already known under the same name are
  // reported and the first one kept. Returns the number of entries added.
  int RegisterModule(const ZorModuleInfo& iInfo);
  // The tables registered, in order.
  const std::vector<const ZorModuleInfo*>& Modules() const { return _modules; }

  // The registered entry of that name, or null.
  const ZorModuleEntry* FindEntry(const std::string& iName) const;

  // The meta-class of a class, running its module's builder ("<Class>SYPMetaClassBuilder") on
  // first need. Null when the class is unknown.
  const ZorMetaClass* FindMetaClass(const std::string& iClassName);
  // A new instance of the class by name (one reference for the caller), through its builder's
  // factory or a registered factory. Null, with a report, for an unknown class.
  ZorBaseUnknown* Create(const std::string& iClassName);

  // For ZorMetaClass::Intern.
  ZorMetaClass* InternMetaClass(const std::string& iName, const ZorMetaClass* (*iBase)(),
                                const std::string& iFramework);
  // The meta-class interned under that name, or null.
  ZorMetaClass* LookupInterned(const std::string& iName) const;

 private:
  ZorClassDictionary() = default;
  const ZorModuleEntry* Find(ZorModuleEntryKind iKind, const std::string& iName) const;
  std::map<std::string, std::unique_ptr<ZorMetaClass>> _metaClasses;
  std::map<std::string, const ZorModuleEntry*> _entries;
  std::vector<const ZorModuleInfo*> _modules;
};

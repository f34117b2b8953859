#pragma once

// Meta-classes: one per class name, interned in the class dictionary. A C++ class gets its
// meta-class from ZorImplementClass; a module's meta-class builder then adds the factory and
// the introspection tables (properties, events, handlers).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorExport.h"

class ZorSYPValue;

typedef ZorBaseUnknown* (*ZorFactoryFunction)();

struct ZOR_EXPORT ZorSYPPropertyInfo {
  std::string name;
  std::string typeName;  // "int", "ZorString", "ZorUnicodeString", "ZorListOfZorString", ...
  bool isBool = false;   // an "int" carrying 0 or 1
  std::function<ZorSYPValue(ZorBaseUnknown&)> getter;
  std::function<void(ZorBaseUnknown&, const ZorSYPValue&)> setter;  // empty when read-only
  bool IsReadOnly() const { return !setter; }
};

struct ZOR_EXPORT ZorSYPEventInfo {
  std::string name;
  ZorSYPEvent* pEvent = nullptr;  // created once by the event factory; never destroyed
};

struct ZOR_EXPORT ZorSYPHandlerInfo {
  std::string name;
  // Called with (receiver, sender, args).
  std::function<void(ZorBaseUnknown&, ZorBaseUnknown*, ZorSYPEventArgs*)> call;
};

class ZOR_EXPORT ZorMetaClass {
 public:
  // The meta-class of iClassName, created on first call. iBase is the C++ base's meta-class
  // function, or null when the base is known only by name (set by a builder).
  static const ZorMetaClass* Intern(const char* iClassName, const ZorMetaClass* (*iBase)(),
                                    const char* iFramework);
  // Finds or creates the meta-class by name alone, for builders of classes without C++ glue.
  static ZorMetaClass* InternByName(const char* iClassName, const char* iFramework);

  const char* ClassName() const { return _name.c_str(); }
  const char* Framework() const { return _framework.c_str(); }
  const ZorMetaClass* Base() const;
  const char* BaseName() const;
  bool IsAKindOf(const char* iClassName) const;
  bool IsAKindOf(const ZorMetaClass* ipOther) const;

  ZorFactoryFunction Factory() const { return _factory; }
  // A new instance with one reference for the caller, or null without a factory.
  ZorBaseUnknown* CreateInstance() const;

  // Introspection, searched from this class up through its bases.
  bool IsIntrospectable() const;
  const ZorSYPPropertyInfo* FindProperty(const char* iName) const;
  const ZorSYPEventInfo* FindEvent(const char* iName) const;
  const ZorSYPHandlerInfo* FindHandler(const char* iName) const;
  // This class's own tables, in declaration order.
  const std::vector<ZorSYPPropertyInfo>& OwnProperties() const { return _properties; }
  const std::vector<ZorSYPEventInfo>& OwnEvents() const { return _events; }
  const std::vector<ZorSYPHandlerInfo>& OwnHandlers() const { return _handlers; }
  // Own and inherited properties, base classes first.
  std::vector<const ZorSYPPropertyInfo*> AllProperties() const;
  // Runs the module builders of this class and of its bases that have not run yet, so that the
  // tables above are complete. Cheap once done, until another module registers.
  void EnsureTablesBuilt() const;

  // Filled by builders (ZorSYPMetaClassBuilder).
  void SetBaseName(const char* iBaseName);
  void SetFactory(ZorFactoryFunction iFactory) { _factory = iFactory; }
  void SetIntrospectable() { _introspectable = true; }
  void AddProperty(ZorSYPPropertyInfo iInfo);
  void AddEvent(ZorSYPEventInfo iInfo);
  void AddHandler(ZorSYPHandlerInfo iInfo);

  ZorMetaClass(std::string iName, const ZorMetaClass* (*iBase)(), std::string iFramework);

 private:
  std::string _name;
  std::string _framework;
  const ZorMetaClass* (*_baseFunction)();
  std::string _baseName;
  mutable const ZorMetaClass* _pBase = nullptr;  // resolved on first use
  ZorFactoryFunction _factory = nullptr;
  bool _introspectable = false;
  // The count of registered modules, plus one, when the chain's builders last ran; 0 before.
  mutable size_t _iTablesBuiltFor = 0;
  std::vector<ZorSYPPropertyInfo> _properties;
  std::vector<ZorSYPEventInfo> _events;
  std::vector<ZorSYPHandlerInfo> _handlers;
};

#include "ZorSYPValue.h"

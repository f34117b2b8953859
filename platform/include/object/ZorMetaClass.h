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

// A property of a class: its name, value type and accessors.
struct ZOR_EXPORT ZorSYPPropertyInfo {
  // The property's name, as bindings and style sheets give it.
  std::string name;
  std::string typeName;  // "int", "ZorString", "ZorUnicodeString", "ZorListOfZorString", ...
  bool isBool = false;   // an "int" carrying 0 or 1
  // Reads the property of an object.
  std::function<ZorSYPValue(ZorBaseUnknown&)> getter;
  std::function<void(ZorBaseUnknown&, const ZorSYPValue&)> setter;  // empty when read-only
  // True for a property without a setter.
  bool IsReadOnly() const { return !setter; }
};

// An event a class raises, by name.
struct ZOR_EXPORT ZorSYPEventInfo {
  // The event's name.
  std::string name;
  ZorSYPEvent* pEvent = nullptr;  // created once by the event factory; never destroyed
};

// A handler a class offers, by name, for style sheets to route events to.
struct ZOR_EXPORT ZorSYPHandlerInfo {
  // The handler's name.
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

  // The class's name and its framework.
  const char* ClassName() const { return _name.c_str(); }
  const char* Framework() const { return _framework.c_str(); }
  // The base class's meta-class, null at the root, and its name.
  const ZorMetaClass* Base() const;
  const char* BaseName() const;
  // True when the class is that class (by name or meta-class) or derives from it; each overload.
  bool IsAKindOf(const char* iClassName) const;
  bool IsAKindOf(const ZorMetaClass* ipOther) const;

  // The function that creates an instance; null when the class cannot be created by name.
  ZorFactoryFunction Factory() const { return _factory; }
  // A new instance with one reference for the caller, or null without a factory.
  ZorBaseUnknown* CreateInstance() const;

  // Introspection, searched from this class up through its bases.
  bool IsIntrospectable() const;
  // The property, event or handler of that name, here or in a base; null when there is none. Each
  // of these:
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
  // The factory a builder gives the class.
  void SetFactory(ZorFactoryFunction iFactory) { _factory = iFactory; }
  // Marks the class as offering introspection.
  void SetIntrospectable() { _introspectable = true; }
  // Adds a property, an event or a handler to the class's own tables; each of these:
  void AddProperty(ZorSYPPropertyInfo iInfo);
  void AddEvent(ZorSYPEventInfo iInfo);
  void AddHandler(ZorSYPHandlerInfo iInfo);

  // Made by Intern; hosts ask Intern for meta-classes.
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

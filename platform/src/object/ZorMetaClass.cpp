/*
 * Describes a class at run time: its name, base, factory and tables of properties, events and
 * handlers. Bases are resolved lazily, through a function or a name, so classes can be interned in
 * any order. Queries follow Base from the most derived class upwards, with a limit of 256 steps.
 * Builders fill the tables on demand, and EnsureTablesBuilt runs those of a whole chain before an
 * object's properties are used.
 */
#include "ZorMetaClass.h"

#include <cstring>

#include "ZorClassDictionary.h"

ZorMetaClass::ZorMetaClass(std::string iName, const ZorMetaClass* (*iBase)(),
                           std::string iFramework)
    : _name(std::move(iName)), _framework(std::move(iFramework)), _baseFunction(iBase) {}

const ZorMetaClass* ZorMetaClass::Intern(const char* iClassName, const ZorMetaClass* (*iBase)(),
                                         const char* iFramework) {
  return ZorClassDictionary::Instance().InternMetaClass(iClassName ? iClassName : "", iBase,
                                                        iFramework ? iFramework : "");
}

// Leaves the base function null, so a base can be given afterwards with SetBaseName.
ZorMetaClass* ZorMetaClass::InternByName(const char* iClassName, const char* iFramework) {
  return ZorClassDictionary::Instance().InternMetaClass(iClassName ? iClassName : "", nullptr,
                                                        iFramework ? iFramework : "");
}

// The base function has priority over the base name. A found base is cached; a failed lookup stays
// null and is tried again at the next call, so a base registered later is still picked up.
const ZorMetaClass* ZorMetaClass::Base() const {
  if (_pBase) return _pBase;
  if (_baseFunction) {
    _pBase = _baseFunction();
  } else if (!_baseName.empty()) {
    _pBase = ZorClassDictionary::Instance().FindMetaClass(_baseName);
  }
  if (_pBase == this) _pBase = nullptr;  // a class is never its own base
  return _pBase;
}

const char* ZorMetaClass::BaseName() const {
  if (!_baseName.empty()) return _baseName.c_str();
  const ZorMetaClass* base = Base();
  return base ? base->ClassName() : "";
}

// A cached base found by name must be forgotten here, or Base would keep answering the old one.
// One that came from the base function stays valid.
void ZorMetaClass::SetBaseName(const char* iBaseName) {
  _baseName = iBaseName ? iBaseName : "";
  if (!_baseFunction) _pBase = nullptr;
}

bool ZorMetaClass::IsAKindOf(const char* iClassName) const {
  if (!iClassName) return false;
  int depth = 0;  // guards against a cycle made by a faulty builder
  for (const ZorMetaClass* m = this; m && depth < 256; m = m->Base(), ++depth)
    if (m->_name == iClassName) return true;
  return false;
}

// Compares names, not addresses.
bool ZorMetaClass::IsAKindOf(const ZorMetaClass* ipOther) const {
  return ipOther && IsAKindOf(ipOther->ClassName());
}

ZorBaseUnknown* ZorMetaClass::CreateInstance() const {
  return _factory ? _factory() : nullptr;
}

// One introspectable ancestor is enough, so a class that adds no table entries of its own still
// inherits the ability.
bool ZorMetaClass::IsIntrospectable() const {
  int depth = 0;
  for (const ZorMetaClass* m = this; m && depth < 256; m = m->Base(), ++depth)
    if (m->_introspectable) return true;
  return false;
}

// The search starts at the most derived class, so its property hides one of the same name in a
// base. The result points into the class's table and is not the caller's to free.
const ZorSYPPropertyInfo* ZorMetaClass::FindProperty(const char* iName) const {
  if (!iName) return nullptr;
  int depth = 0;
  for (const ZorMetaClass* m = this; m && depth < 256; m = m->Base(), ++depth)
    for (const ZorSYPPropertyInfo& p : m->_properties)
      if (p.name == iName) return &p;
  return nullptr;
}

const ZorSYPEventInfo* ZorMetaClass::FindEvent(const char* iName) const {
  if (!iName) return nullptr;
  int depth = 0;
  for (const ZorMetaClass* m = this; m && depth < 256; m = m->Base(), ++depth)
    for (const ZorSYPEventInfo& e : m->_events)
      if (e.name == iName) return &e;
  return nullptr;
}

const ZorSYPHandlerInfo* ZorMetaClass::FindHandler(const char* iName) const {
  if (!iName) return nullptr;
  int depth = 0;
  for (const ZorMetaClass* m = this; m && depth < 256; m = m->Base(), ++depth)
    for (const ZorSYPHandlerInfo& h : m->_handlers)
      if (h.name == iName) return &h;
  return nullptr;
}

// Lists base properties before derived ones: a base with A and B and a derived class with C give
// A, B, C. Redeclared names are not merged and appear once per class.
std::vector<const ZorSYPPropertyInfo*> ZorMetaClass::AllProperties() const {
  std::vector<const ZorMetaClass*> chain;
  for (const ZorMetaClass* m = this; m && chain.size() < 256; m = m->Base()) chain.push_back(m);
  std::vector<const ZorSYPPropertyInfo*> all;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const ZorSYPPropertyInfo& p : (*it)->_properties) all.push_back(&p);
  return all;
}

void ZorMetaClass::EnsureTablesBuilt() const {
  // A builder runs when its class is first looked up by name, and a module registered later may
  // bring builders of classes of this chain: the walk is done again only then. Looking a class
  // up builds strings and searches maps, too costly for every object's first property access.
  ZorClassDictionary& dictionary = ZorClassDictionary::Instance();
  // The added one keeps the mark above zero even with no modules. Three modules give 4;
  // registering another gives 5, which differs from the stored mark and triggers a new walk.
  const size_t now = dictionary.Modules().size() + 1;
  if (_iTablesBuiltFor == now) return;
  int depth = 0;
  // Each class is looked up before its Base is read, because its builder may be what sets the base
  // name.
  for (const ZorMetaClass* m = this; m && depth < 256; m = m->Base(), ++depth)
    dictionary.FindMetaClass(m->_name);
  // Marked after the walk: a builder reaching this class again meanwhile walks on its own.
  _iTablesBuiltFor = now;
}

void ZorMetaClass::AddProperty(ZorSYPPropertyInfo iInfo) {
  _introspectable = true;
  _properties.push_back(std::move(iInfo));
}

void ZorMetaClass::AddEvent(ZorSYPEventInfo iInfo) {
  _introspectable = true;
  _events.push_back(std::move(iInfo));
}

void ZorMetaClass::AddHandler(ZorSYPHandlerInfo iInfo) {
  _introspectable = true;
  _handlers.push_back(std::move(iInfo));
}

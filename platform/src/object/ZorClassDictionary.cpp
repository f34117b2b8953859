/*
 * Keeps the process-wide tables that turn a class name into a meta-class or a new object. Modules
 * register arrays of entries, found again by kind and name, while meta-classes are interned in a
 * second map that owns them. FindMetaClass joins the two: it runs the registered builder for a
 * name, then falls back to what has been interned. Create relies on that lookup before it tries a
 * plain factory entry.
 */
#include "ZorClassDictionary.h"

#include "ZorCheck.h"
#include "ZorMetaClass.h"

namespace {
const char kBuilderSuffix[] = "SYPMetaClassBuilder";
}

// Being built on first use, the dictionary can serve registrars that run during static
// initialization, whatever their order.
ZorClassDictionary& ZorClassDictionary::Instance() {
  static ZorClassDictionary* dictionary = new ZorClassDictionary;  // lives to the end
  return *dictionary;
}

const char* ZorModuleEntryKindName(ZorModuleEntryKind iKind) {
  switch (iKind) {
    case ZorModuleEntryKind::MetaClassBuilder:
      return "meta-class builder";
    case ZorModuleEntryKind::Factory:
      return "factory";
    case ZorModuleEntryKind::IntrospectableAdapter:
      return "introspectable adapter";
    case ZorModuleEntryKind::CollectionImplementation:
      return "collection implementation";
  }
  return "?";
}

// Several kinds may name the same class; the key keeps them apart.
static std::string EntryKey(ZorModuleEntryKind iKind, const std::string& iName) {
  return std::string(ZorModuleEntryKindName(iKind)) + ":" + iName;
}

const ZorModuleEntry* ZorClassDictionary::Find(ZorModuleEntryKind iKind,
                                               const std::string& iName) const {
  auto it = _entries.find(EntryKey(iKind, iName));
  return it == _entries.end() ? nullptr : it->second;
}

// Stores the addresses of iInfo and its entries, so both must outlive the dictionary. Returns the
// number of new entries: three entries, one nameless and one already known, give 1. The module is
// listed even when it adds nothing.
int ZorClassDictionary::RegisterModule(const ZorModuleInfo& iInfo) {
  int added = 0;
  for (int i = 0; i < iInfo.entryCount; ++i) {
    const ZorModuleEntry& entry = iInfo.entries[i];
    if (!entry.name) continue;
    if (!_entries.emplace(EntryKey(entry.kind, entry.name), &entry).second) {
      ZOR_ERROR(std::string("registration entry already known, kept the first: ") + entry.name);
      continue;
    }
    ++added;
  }
  _modules.push_back(&iInfo);
  return added;
}

const ZorModuleEntry* ZorClassDictionary::FindEntry(const std::string& iName) const {
  for (ZorModuleEntryKind kind :
       {ZorModuleEntryKind::MetaClassBuilder, ZorModuleEntryKind::Factory,
        ZorModuleEntryKind::IntrospectableAdapter, ZorModuleEntryKind::CollectionImplementation})
    if (const ZorModuleEntry* entry = Find(kind, iName)) return entry;
  return nullptr;
}

// For a class X the builder is looked up as X followed by kBuilderSuffix. Without a usable
// builder, the adapter entry's function runs first, since it may intern the class that the final
// lookup then finds.
const ZorMetaClass* ZorClassDictionary::FindMetaClass(const std::string& iClassName) {
  const ZorModuleEntry* builder =
      Find(ZorModuleEntryKind::MetaClassBuilder, iClassName + kBuilderSuffix);
  if (builder && builder->builder) {
    // Builders build once and answer the same meta-class afterwards.
    if (const ZorMetaClass* meta = builder->builder()) return meta;
  }
  const ZorModuleEntry* adapter = Find(ZorModuleEntryKind::IntrospectableAdapter, iClassName);
  if (adapter && adapter->builder) adapter->builder();
  return LookupInterned(iClassName);
}

// The meta-class's own factory wins over a module's factory entry. The error is reported when
// neither exists, not when a factory itself returns null.
ZorBaseUnknown* ZorClassDictionary::Create(const std::string& iClassName) {
  const ZorMetaClass* meta = FindMetaClass(iClassName);
  if (meta && meta->Factory()) return meta->CreateInstance();
  const ZorModuleEntry* factory = Find(ZorModuleEntryKind::Factory, iClassName);
  if (factory && factory->factory) return factory->factory();
  ZOR_ERROR("no class of that name can be created: " + iClassName);
  return nullptr;
}

// The first call for a name fixes its base function and framework; later calls get the same object
// and their other arguments are ignored. The map owns it, so callers must not delete it.
ZorMetaClass* ZorClassDictionary::InternMetaClass(const std::string& iName,
                                                  const ZorMetaClass* (*iBase)(),
                                                  const std::string& iFramework) {
  auto it = _metaClasses.find(iName);
  if (it != _metaClasses.end()) return it->second.get();
  auto meta = std::make_unique<ZorMetaClass>(iName, iBase, iFramework);
  ZorMetaClass* raw = meta.get();
  _metaClasses.emplace(iName, std::move(meta));
  return raw;
}

ZorMetaClass* ZorClassDictionary::LookupInterned(const std::string& iName) const {
  auto it = _metaClasses.find(iName);
  return it == _metaClasses.end() ? nullptr : it->second.get();
}

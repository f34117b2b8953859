/*
 * Fills meta-classes with their properties, events, handlers, base and factory, once for each
 * class. BuildOnce marks the meta-class, gets its writable object from the dictionary and hands
 * the declaration a builder, whose chained calls write into it. A name declared twice is reported
 * and the first declaration stands, so the chain can go on. A counter of refused values lives here
 * too, for SetPropertyValue to compare around a setter.
 */
#include "ZorSYPMetaClassBuilder.h"

#include <set>
#include <string>

#include "ZorClassDictionary.h"

namespace {

std::set<const ZorMetaClass*>& BuiltMetaClasses() {
  // Created on first use, so static initialisers of other files may call in any order.
  static auto* built = new std::set<const ZorMetaClass*>;  // lives to the end, as meta-classes do
  return *built;
}

unsigned long refusedValues = 0;

}  // namespace

void zor_syp_detail::NoteRefusedValue() {
  // Only ever raised, since SetPropertyValue looks for a difference between two readings.
  ++refusedValues;
}

unsigned long zor_syp_detail::RefusedValues() {
  return refusedValues;
}

const ZorMetaClass* ZorSYPMetaClassBuilder::BuildOnce(const ZorMetaClass* ipMeta,
                                                      const Declaration& iDeclare) {
  if (!ZOR_CHECK_PTR(ipMeta)) return nullptr;
  // Marked before the declaration runs, so a declaration that reaches its own builder again
  // answers instead of declaring everything twice.
  if (!BuiltMetaClasses().insert(ipMeta).second) return ipMeta;
  // Meta-classes are interned by the class dictionary, which hands out the one object per name
  // as const; the builder is the one writer.
  ZorMetaClass* meta = ZorClassDictionary::Instance().LookupInterned(ipMeta->ClassName());
  // The object to be written must be the one the caller holds; otherwise nothing is declared.
  if (!ZOR_CHECK(meta == ipMeta)) return ipMeta;
  meta->SetIntrospectable();
  ZorSYPMetaClassBuilder builder(*meta);
  if (iDeclare) iDeclare(builder);
  // Inherited tables come from the bases' builders, which may not have run yet.
  ZorClassDictionary& dictionary = ZorClassDictionary::Instance();
  // The limit ends the walk even if the chain of bases runs in a circle.
  int depth = 0;
  for (const ZorMetaClass* m = meta->Base(); m && depth < 256; m = m->Base(), ++depth)
    dictionary.FindMetaClass(m->ClassName());
  return ipMeta;
}

const ZorMetaClass* ZorSYPMetaClassBuilder::BuildOnce(const char* iClassName,
                                                      const char* iFramework,
                                                      const Declaration& iDeclare) {
  if (!ZOR_CHECK(iClassName && *iClassName)) return nullptr;
  // Serves a class known by its name alone: the meta-class is interned first, then built like any
  // other.
  return BuildOnce(ZorMetaClass::InternByName(iClassName, iFramework), iDeclare);
}

ZorSYPMetaClassBuilder& ZorSYPMetaClassBuilder::BaseClass(const char* iBaseName) {
  std::string name = iBaseName ? iBaseName : "";
  if (name == _meta.ClassName()) {
    ZOR_ERROR("class " + name + " cannot be its own base");
    return *this;
  }
  // A base already known is never replaced: naming the same one passes, naming another is reported
  // and ignored.
  const ZorMetaClass* current = _meta.Base();
  if (current && name != current->ClassName()) {
    ZOR_ERROR(std::string("class ") + _meta.ClassName() + " derives from " + current->ClassName() +
              ", not from " + name);
    return *this;
  }
  _meta.SetBaseName(name.c_str());
  return *this;
}

ZorSYPMetaClassBuilder& ZorSYPMetaClassBuilder::Factory(ZorFactoryFunction iFactory) {
  _meta.SetFactory(iFactory);
  return *this;
}

ZorSYPMetaClassBuilder& ZorSYPMetaClassBuilder::AddProperty(ZorSYPPropertyInfo iInfo) {
  // Only the class's own table is searched, so a property may bear the name of an inherited one.
  for (const ZorSYPPropertyInfo& existing : _meta.OwnProperties()) {
    if (existing.name == iInfo.name) {
      ZOR_ERROR("property \"" + iInfo.name + "\" declared twice in class " + _meta.ClassName() +
                ", kept the first");
      return *this;
    }
  }
  _meta.AddProperty(std::move(iInfo));
  return *this;
}

ZorSYPMetaClassBuilder& ZorSYPMetaClassBuilder::Event(const char* iName, ZorSYPEvent* ipEvent) {
  if (!ZOR_CHECK_PTR(ipEvent)) return *this;
  std::string name = iName ? iName : "";
  for (const ZorSYPEventInfo& existing : _meta.OwnEvents()) {
    if (existing.name == name) {
      ZOR_ERROR("event \"" + name + "\" declared twice in class " + _meta.ClassName() +
                ", kept the first");
      return *this;
    }
  }
  _meta.AddEvent({name, ipEvent});
  return *this;
}

ZorSYPMetaClassBuilder& ZorSYPMetaClassBuilder::AddHandler(ZorSYPHandlerInfo iInfo) {
  // A handler without a function to call is refused before its name is looked at.
  if (!ZOR_CHECK(iInfo.call)) return *this;
  for (const ZorSYPHandlerInfo& existing : _meta.OwnHandlers()) {
    if (existing.name == iInfo.name) {
      ZOR_ERROR("handler \"" + iInfo.name + "\" declared twice in class " + _meta.ClassName() +
                ", kept the first");
      return *this;
    }
  }
  _meta.AddHandler(std::move(iInfo));
  return *this;
}

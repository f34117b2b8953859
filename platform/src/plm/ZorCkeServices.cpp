/*
 * Supplies named knowledge types and string parameters. Type names live in a process-wide set that
 * starts with two entries and grows by registration; retrieving a type checks that set and creates
 * a new object. The parameter factory is shared and must be set up by
 * InitializeLiteralsEnvironment before use.
 */
#include "ZorCkeServices.h"

#include <set>

ZorImplementClass(ZorIType, ZorBaseUnknown, "System");
ZorImplementClass(ZorICkeParm, ZorBaseUnknown, "System");
ZorImplementClass(ZorICkeParmFactory, ZorBaseUnknown, "System");

ZorIType::ZorIType(const ZorString& iName) : _sName(iName) {}
ZorIType::~ZorIType() = default;
ZorICkeParm::ZorICkeParm(const ZorString& iName, const ZorUnicodeString& iValue)
    : _sName(iName), _sValue(iValue) {}
ZorICkeParm::~ZorICkeParm() = default;
ZorICkeParmFactory::~ZorICkeParmFactory() = default;

ZorICkeParm_var ZorICkeParmFactory::CreateString(const ZorString& iName,
                                                 const ZorUnicodeString& iValue) {
  return ZorAdopt(new ZorICkeParm(iName, iValue));
}

namespace {

std::set<std::string>& KnownTypes() {
  static std::set<std::string> types = {"DIFStandardRep", "OskRepReference"};
  return types;
}

ZorICkeParmFactory_var& Factory() {
  static ZorICkeParmFactory_var factory;
  return factory;
}

}  // namespace

// The output is cleared first, so an unknown name leaves null, not an earlier type.
HRESULT ZorCkeTypeProtectedServices::RetrieveKnowledgeType(const ZorString& iTypeName,
                                                           ZorIType_var& oType) {
  oType = nullptr;
  if (!KnownTypes().count(iTypeName.Std())) return E_FAIL;
  oType = ZorAdopt(new ZorIType(iTypeName));
  return S_OK;
}

void ZorCkeTypeProtectedServices::RegisterKnowledgeType(const ZorString& iTypeName) {
  if (!iTypeName.IsEmpty()) KnownTypes().insert(iTypeName.Std());
}

// Repeated calls keep the existing factory, so pointers already handed out stay valid.
void ZorCkeGlobalFunctions::InitializeLiteralsEnvironment() {
  if (!Factory()) Factory() = ZorAdopt(new ZorICkeParmFactory());
}

// Returns null before initialization. The pointer is borrowed from the shared holder.
ZorICkeParmFactory* ZorCkeGlobalFunctions::GetVolatileFactory() {
  return Factory().Get();
}

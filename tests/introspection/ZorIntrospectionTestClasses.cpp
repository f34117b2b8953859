/*
 * Makes the test classes known by name: each builder function fills the meta-class of one class
 * with its properties, events and handlers, and a static module entry list hands the builders to
 * the class dictionary. ZorRegisterIntrospectionTestModule has to run before a test relies on
 * these tables. ZorTestPlain and ZorTestMismatch get no builder here, so that tests can use a
 * class without tables.
 */
#include "ZorIntrospectionTestClasses.h"

#include "ZorCheck.h"
#include "ZorClassDictionary.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementClass(ZorTestGauge, ZorBaseUnknown, "Tests");
ZorImplementClass(ZorTestDial, ZorTestGauge, "Tests");
ZorImplementClass(ZorTestLazy, ZorBaseUnknown, "Tests");
ZorImplementClass(ZorTestPlain, ZorBaseUnknown, "Tests");
ZorImplementClass(ZorTestMismatch, ZorBaseUnknown, "Tests");

ZorSYPEvent* ZorTestGauge::Poke() {
  return ZorVidEventFactory::NewEvent("Poke", 1, ZorSYPEventArgs::MetaObject(), MetaObject());
}

const ZorMetaClass* ZorTestGaugeSYPMetaClassBuilder() {
  using C = ZorTestGauge;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    // The order of these calls is the order of the property table, which
    // BuilderDeclaresTheTablesInOrder compares row by row.
    b.DefaultFactory<C>()
        .Property("Level", "int", &C::GetLevel, &C::SetLevel)
        .BoolProperty("Locked", &C::GetLocked, &C::SetLocked)
        .Property("Shade", "int", &C::GetShade, &C::SetShade)
        .Property("Count", "unsigned int", &C::GetCount, &C::SetCount)
        .Property("Title", "ZorUnicodeString", &C::GetTitle, &C::SetTitle)
        .Property("ID", "ZorString", &C::GetId, &C::SetId)
        .ReadOnly("Ratio", "double", &C::GetRatio)
        .ReadOnly<C>("Kind", "ZorString", [](const C&) { return "gauge"; })
        .Property("Keys", "ZorListOfZorString", &C::GetKeys, &C::SetKeys)
        .ReadOnly("NewKeys", "ZorListOfZorString", &C::NewKeys)
        .Property("Peer", "ZorTestGauge", &C::GetPeer, &C::SetPeer)
        .ReadOnly("HandedPeer", "ZorTestGauge", ZorSYPAdopt(&C::GetPeerAddRefd))
        .Property<C>(
            "WriteOnlyId", "ZorString",
            [](C&) {
              // Reading raises a failed check with an empty text and yields an empty string. The
              // property still has a getter and a setter, so it does not count as read-only.
              ZOR_CHECK_FAILED("");
              return ZorString();
            },
            [](C& c, const ZorSYPValue& v) { c.SetId(v.ToString()); })
        .Event("Poke", C::Poke())
        .Handler("CB_Poke", &C::CB_Poke);
  });
}

const ZorMetaClass* ZorTestDialSYPMetaClassBuilder() {
  using C = ZorTestDial;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorTestGauge")
        .DefaultFactory<C>()
        .Property("Angle", "double", &C::GetAngle, &C::SetAngle)
        .Handler("CB_Turn", &C::CB_Turn);
  });
}

static const ZorMetaClass* ZorTestLazySYPMetaClassBuilder() {
  using C = ZorTestLazy;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.Property("Size", "int", &C::GetSize, &C::SetSize);
  });
}

void ZorRegisterIntrospectionTestModule() {
  static const ZorModuleEntry entries[] = {
      {ZorModuleEntryKind::MetaClassBuilder, "ZorTestGaugeSYPMetaClassBuilder",
       &ZorTestGaugeSYPMetaClassBuilder, nullptr, nullptr},
      {ZorModuleEntryKind::MetaClassBuilder, "ZorTestDialSYPMetaClassBuilder",
       &ZorTestDialSYPMetaClassBuilder, nullptr, nullptr},
      {ZorModuleEntryKind::MetaClassBuilder, "ZorTestLazySYPMetaClassBuilder",
       &ZorTestLazySYPMetaClassBuilder, nullptr, nullptr},
  };
  // The 3 has to match the number of entries above, and so does the result compared below.
  static const ZorModuleInfo info = {"ZorIntrospectionTests", "Tests", 3, entries};
  // A static is initialised once, so the module is registered on the first call and later calls,
  // one from each fixture's SetUp, do nothing.
  static const bool registered = ZorClassDictionary::Instance().RegisterModule(info) == 3;
  (void)registered;
}

// Meta-class builders and by-name access: declared tables, conversions on get and set, refusals,
// object and list properties, events and handlers through the base chain.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ZorCheck.h"
#include "ZorClassDictionary.h"
#include "ZorIntrospectionTestClasses.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

namespace {

using Kind = ZorSYPValue::Kind;

// The gauge member is created when the fixture is constructed, before SetUp registers the module.
// In the first test that runs, the object is therefore older than the registration, and its tables
// must be found on demand.
struct IntrospectionTest : ::testing::Test {
  void SetUp() override { ZorRegisterIntrospectionTestModule(); }

  // The checks here are EXPECT, because ASSERT cannot be used in a function that returns a value.
  // A failed read is recorded under the property's name, and the caller goes on with whatever the
  // value then holds.
  ZorSYPValue Get(ZorBaseUnknown* ipObject, const char* iName) {
    ZorSYPValue value;
    EXPECT_EQ(S_OK, ZorSYPIntrospection::GetProperty(ipObject, iName, value)) << iName;
    return value;
  }

  // ZorAdopt takes over the reference that new hands out, so the gauge starts with a count of one.
  // The reference counts checked in later tests rely on this.
  ZorVar<ZorTestGauge> gauge = ZorAdopt(new ZorTestGauge);
};

// ---- declaration -------------------------------------------------------------------------

TEST_F(IntrospectionTest, BuilderDeclaresTheTablesInOrder) {
  const ZorMetaClass* meta = ZorClassDictionary::Instance().FindMetaClass("ZorTestGauge");
  ASSERT_EQ(gauge->GetMetaObject(), meta);  // one meta-class for the C++ class and its glue
  // Rows are matched by index, so the order is part of what is checked. Locked and Shade are both
  // unsigned char in C++ and both declared as int; only isBool separates them, and it decides how
  // a write outside the byte range ends.
  const struct {
    const char* name;
    const char* type;
    bool isBool;
    bool readOnly;
  } expected[] = {
      {"Level", "int", false, false},
      {"Locked", "int", true, false},
      {"Shade", "int", false, false},
      {"Count", "unsigned int", false, false},
      {"Title", "ZorUnicodeString", false, false},
      {"ID", "ZorString", false, false},
      {"Ratio", "double", false, true},
      {"Kind", "ZorString", false, true},
      {"Keys", "ZorListOfZorString", false, false},
      {"NewKeys", "ZorListOfZorString", false, true},
      {"Peer", "ZorTestGauge", false, false},
      {"HandedPeer", "ZorTestGauge", false, true},
      {"WriteOnlyId", "ZorString", false, false},
  };
  const auto& properties = meta->OwnProperties();
  // This has to stop the test: the loop runs over the properties and indexes expected with the
  // same i, so a fourteenth property would read past the thirteen rows.
  ASSERT_EQ(sizeof expected / sizeof expected[0], properties.size());
  for (size_t i = 0; i < properties.size(); ++i) {
    EXPECT_EQ(expected[i].name, properties[i].name);
    EXPECT_EQ(expected[i].type, properties[i].typeName) << expected[i].name;
    EXPECT_EQ(expected[i].isBool, properties[i].isBool) << expected[i].name;
    EXPECT_EQ(expected[i].readOnly, properties[i].IsReadOnly()) << expected[i].name;
  }
  EXPECT_TRUE(meta->IsIntrospectable());

  // Building again changes nothing.
  EXPECT_EQ(meta, ZorTestGaugeSYPMetaClassBuilder());
  EXPECT_EQ(sizeof expected / sizeof expected[0], meta->OwnProperties().size());

  // Create hands its reference to the caller, so the result is adopted, not just stored.
  ZorBaseUnknown_var created = ZorAdopt(ZorClassDictionary::Instance().Create("ZorTestGauge"));
  ASSERT_TRUE(created);
  EXPECT_EQ(1, created->IsA("ZorTestGauge"));
}

TEST_F(IntrospectionTest, DerivedClassSeesItsBaseChain) {
  const ZorMetaClass* meta = ZorClassDictionary::Instance().FindMetaClass("ZorTestDial");
  ASSERT_EQ(ZorTestDial::MetaObject(), meta);
  EXPECT_STREQ("ZorTestGauge", meta->BaseName());
  // The pointers themselves are compared: the derived class finds the entry owned by its base, not
  // a copy of it.
  EXPECT_EQ(meta->FindProperty("Level"), ZorTestGauge::MetaObject()->FindProperty("Level"));
  EXPECT_EQ(ZorTestGauge::Poke(), meta->FindEvent("Poke")->pEvent);
  EXPECT_NE(nullptr, meta->FindHandler("CB_Poke"));
  EXPECT_NE(nullptr, meta->FindHandler("CB_Turn"));
  // Lookup climbs from a class to its bases and never goes down, so the base must not see a
  // handler that the derived class declares.
  EXPECT_EQ(nullptr, ZorTestGauge::MetaObject()->FindHandler("CB_Turn"));
  EXPECT_EQ(nullptr, meta->FindEvent("Turn"));
  std::vector<std::string> names;
  for (const ZorSYPPropertyInfo* p : meta->AllProperties()) names.push_back(p->name);
  EXPECT_EQ("Level", names.front());  // base classes first
  EXPECT_EQ("Angle", names.back());
}

TEST_F(IntrospectionTest, TablesOfAClassCreatedBeforeItsFirstLookupAreBuiltOnDemand) {
  // The object has to exist before anything asks for the class by name; otherwise the tables would
  // already be built and the on-demand path would not run.
  ZorVar<ZorTestLazy> lazy = ZorAdopt(new ZorTestLazy);
  ZorCheckCapture checks;
  EXPECT_EQ(S_OK, ZorSYPIntrospection::SetProperty(lazy, "Size", ZorSYPValue(3)));
  EXPECT_EQ(3, lazy->GetSize());
  // Announcing needs an adapter, so this call shows that the object has one once its tables are
  // built.
  EXPECT_EQ(S_OK, ZorSYPIntrospectableAdapter::DispatchModifyProperty(lazy, "Size", 1));
  EXPECT_TRUE(checks.Reports().empty());
}

// A class whose base gets its glue from a module registered only after objects of the class
// were asked for their tables.
class ZorTestLateBase : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  int size = 0;
};
ZorImplementClass(ZorTestLateBase, ZorBaseUnknown, "Tests");
class ZorTestLateDerived : public ZorTestLateBase {
  ZorDeclareClass;
};
ZorImplementClass(ZorTestLateDerived, ZorTestLateBase, "Tests");

// The property is served by two lambdas because size is a plain field without accessors. The
// setter gets the boxed value and unboxes it with ToInt itself. Nothing is registered here: the
// class stays without tables until the test below passes this function to the dictionary.
const ZorMetaClass* ZorTestLateBaseSYPMetaClassBuilder() {
  using C = ZorTestLateBase;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.Property<C>(
        "Size", "int", [](C& c) { return c.size; },
        [](C& c, const ZorSYPValue& v) { c.size = v.ToInt(); });
  });
}

TEST(ZorMetaClassTables, BuilderOfABaseRegisteredLaterIsStillFound) {
  ZorVar<ZorTestLateDerived> before = ZorAdopt(new ZorTestLateDerived);
  // This question has to come before the registration. It makes the class answer "nothing" once,
  // and the rest of the test shows that this answer is not kept for good.
  ASSERT_EQ(nullptr, before->GetIntrospectableAdapter());  // looked up, found nothing yet
  // The entries and the module info are static, so they stay valid for the rest of the process,
  // whatever the dictionary keeps of them.
  static const ZorModuleEntry entries[] = {{ZorModuleEntryKind::MetaClassBuilder,
                                            "ZorTestLateBaseSYPMetaClassBuilder",
                                            &ZorTestLateBaseSYPMetaClassBuilder, nullptr, nullptr}};
  static const ZorModuleInfo info = {"ZorIntrospectionLateTests", "Tests", 1, entries};
  ASSERT_EQ(1, ZorClassDictionary::Instance().RegisterModule(info));
  ZorCheckCapture checks;
  ZorVar<ZorTestLateDerived> after = ZorAdopt(new ZorTestLateDerived);
  // The first object was asked before the builder was known, the second was created after it. Both
  // must now reach Size, which the derived class gets only through its base.
  for (ZorTestLateDerived* object : {before.Get(), after.Get()}) {
    EXPECT_EQ(S_OK, ZorSYPIntrospection::SetProperty(object, "Size", ZorSYPValue(4)));
    EXPECT_EQ(4, object->size);
  }
  EXPECT_TRUE(checks.Texts().empty());
}

// A module class declares its tables with its meta-class; they are filled by the builder's first
// call, which the registration table names, and only then.
class ZorTestModuleClass : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  int GetSize() const { return _size; }
  void SetSize(int i) { _size = i; }
  int _size = 0;
};
// It lives at namespace scope so that both the declaration body and the test can reach it. It
// counts how often the body runs.
int gModuleClassDeclarations = 0;
// The last macro argument, b, is the name under which the body below receives the builder.
ZorImplementModuleClass(ZorTestModuleClass, ZorBaseUnknown, "Tests", b) {
  ++gModuleClassDeclarations;
  // The factory is declared together with the property because the test also creates an instance
  // through the meta-class.
  b.DefaultFactory<ZorTestModuleClass>().Property("Size", "int", &ZorTestModuleClass::GetSize,
                                                  &ZorTestModuleClass::SetSize);
}

TEST(ZorMetaClassTables, AModuleClassGetsItsTablesFromItsBuilderOnce) {
  const ZorMetaClass* meta = ZorTestModuleClass::MetaObject();
  // This holds only until the first builder call in the process, as the counter and the tables are
  // never reset. Asking for MetaObject alone must not run the declaration.
  EXPECT_EQ(0, gModuleClassDeclarations);
  EXPECT_TRUE(meta->OwnProperties().empty());
  // Two calls in a row return the same meta-class, and the counter must still be 1 afterwards: the
  // second call finds the work done and skips the body.
  EXPECT_EQ(meta, ZorTestModuleClassSYPMetaClassBuilder());
  EXPECT_EQ(meta, ZorTestModuleClassSYPMetaClassBuilder());
  EXPECT_EQ(1, gModuleClassDeclarations);
  ASSERT_EQ(1u, meta->OwnProperties().size());
  EXPECT_EQ("Size", meta->OwnProperties()[0].name);
  ZorBaseUnknown_var created = ZorAdopt(meta->CreateInstance());
  ASSERT_TRUE(created);
  EXPECT_EQ(meta, created->GetMetaObject());
}

TEST(ZorSYPMetaClassBuilderMisuse, IsReportedAndKeepsTheFirstDeclaration) {
  // Every case has a class name of its own. BuildOnce fills a class a single time, so a shared
  // name would make the later declarations do nothing and report nothing.
  const struct {
    const char* className;
    ZorSYPMetaClassBuilder::Declaration declare;
    std::vector<std::string> reports;
  } cases[] = {
      {"ZorTestMisuseProperty",
       [](ZorSYPMetaClassBuilder& b) {
         // The second declaration differs in both type and getter, so it is a real conflict and
         // not a harmless repeat.
         b.Property<ZorTestGauge>("A", "int", &ZorTestGauge::GetLevel)
             .Property<ZorTestGauge>("A", "double", &ZorTestGauge::GetRatio);
       },
       {"property \"A\" declared twice in class ZorTestMisuseProperty, kept the first"}},
      {"ZorTestMisuseEvent",
       [](ZorSYPMetaClassBuilder& b) {
         b.Event("Poke", ZorTestGauge::Poke()).Event("Poke", ZorTestGauge::Poke());
       },
       {"event \"Poke\" declared twice in class ZorTestMisuseEvent, kept the first"}},
      {"ZorTestMisuseNullEvent",
       [](ZorSYPMetaClassBuilder& b) { b.Event("Poke", nullptr); },
       {"ipEvent"}},
      {"ZorTestMisuseHandler",
       [](ZorSYPMetaClassBuilder& b) {
         b.Handler("CB_Poke", &ZorTestGauge::CB_Poke).Handler("CB_Poke", &ZorTestDial::CB_Turn);
       },
       {"handler \"CB_Poke\" declared twice in class ZorTestMisuseHandler, kept the first"}},
      {"ZorTestMisuseOwnBase",
       [](ZorSYPMetaClassBuilder& b) { b.BaseClass("ZorTestMisuseOwnBase"); },
       {"class ZorTestMisuseOwnBase cannot be its own base"}},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps the reports of one class out of the comparison for the
    // next.
    ZorCheckCapture checks;
    const ZorMetaClass* meta = ZorSYPMetaClassBuilder::BuildOnce(c.className, "Tests", c.declare);
    // Misuse is reported but does not make the build fail: the caller still gets a usable
    // meta-class.
    ASSERT_NE(nullptr, meta);
    EXPECT_EQ(c.reports, checks.Texts()) << c.className;
    // A name declared twice leaves one entry, and the class named as its own base declares none,
    // so no case may end with more than one.
    EXPECT_LE(meta->OwnProperties().size() + meta->OwnEvents().size() + meta->OwnHandlers().size(),
              1u);
  }

  // A base name that contradicts the C++ base.
  ZorCheckCapture checks;
  // This overload starts from an existing meta-class whose base is known from C++. The name given
  // to BaseClass can then only agree with it or be refused; it never replaces it.
  ZorSYPMetaClassBuilder::BuildOnce(ZorTestMismatch::MetaObject(),
                                    [](ZorSYPMetaClassBuilder& b) { b.BaseClass("ZorTestGauge"); });
  EXPECT_EQ((std::vector<std::string>{
                "class ZorTestMismatch derives from ZorBaseUnknown, not from ZorTestGauge"}),
            checks.Texts());
  EXPECT_STREQ("ZorBaseUnknown", ZorTestMismatch::MetaObject()->BaseName());
}

TEST(ZorSYPMetaClassBuilderByName, ClassKnownOnlyByNameGetsItsBaseByName) {
  // This test does not use the fixture, so it registers the module itself; the base is looked up
  // by name and has to be known by then.
  ZorRegisterIntrospectionTestModule();
  // No C++ class stands behind this name, so BaseClass is what links it to the gauge. Kinship and
  // inherited properties both follow from that link.
  const ZorMetaClass* meta = ZorSYPMetaClassBuilder::BuildOnce(
      "ZorTestNamedOnly", "Tests", [](ZorSYPMetaClassBuilder& b) { b.BaseClass("ZorTestGauge"); });
  EXPECT_EQ(meta, ZorClassDictionary::Instance().FindMetaClass("ZorTestNamedOnly"));
  EXPECT_TRUE(meta->IsAKindOf("ZorTestGauge"));
  EXPECT_NE(nullptr, meta->FindProperty("Level"));
}

// ---- get and set by name -------------------------------------------------------------------

struct RoundTrip {
  const char* property;
  ZorSYPValue input;
  // What a read gives back, in the declared type of the property and not in the type that was
  // written.
  ZorSYPValue expected;
};

TEST_F(IntrospectionTest, SetThenGetConvertsToTheDeclaredType) {
  const ZorListValZorString keys{"a", "b"};
  // A write is converted when nothing is lost: the text "12" becomes 12, and 3.0 becomes 3 because
  // it is whole. For Locked, keeping the low byte of 256 would store 0, while testing it as a flag
  // stores 1. A number written to Title becomes its short text, so 0.1 reads back as "0.1".
  const RoundTrip cases[] = {
      {"Level", ZorSYPValue(7), ZorSYPValue(7)},
      {"Level", ZorSYPValue(ZorString("12")), ZorSYPValue(12)},
      {"Level", ZorSYPValue(3.0), ZorSYPValue(3)},
      {"Level", ZorSYPValue(4u), ZorSYPValue(4)},
      {"Locked", ZorSYPValue(1), ZorSYPValue(1)},
      {"Locked", ZorSYPValue(256), ZorSYPValue(1)},  // a flag, not a truncated byte
      {"Locked", ZorSYPValue(-1), ZorSYPValue(1)},
      {"Locked", ZorSYPValue(0), ZorSYPValue(0)},
      {"Shade", ZorSYPValue(200), ZorSYPValue(200)},
      {"Count", ZorSYPValue(3), ZorSYPValue(3u)},
      {"Count", ZorSYPValue(ZorUnicodeString("40")), ZorSYPValue(40u)},
      {"Title", ZorSYPValue(ZorUnicodeString("abc")), ZorSYPValue(ZorUnicodeString("abc"))},
      {"Title", ZorSYPValue(5), ZorSYPValue(ZorUnicodeString("5"))},
      {"Title", ZorSYPValue(0.1), ZorSYPValue(ZorUnicodeString("0.1"))},
      {"ID", ZorSYPValue(ZorString("k")), ZorSYPValue(ZorString("k"))},
      {"Keys", ZorSYPValue(keys), ZorSYPValue(keys)},
  };
  // The capture spans the loop and the reads after it, so one check at the end shows that no
  // accepted write was reported.
  ZorCheckCapture checks;
  for (const RoundTrip& c : cases) {
    EXPECT_EQ(S_OK, ZorSYPIntrospection::SetProperty(gauge, c.property, c.input)) << c.property;
    EXPECT_EQ(c.expected, Get(gauge, c.property)) << c.property;
  }
  EXPECT_EQ(ZorSYPValue(0.25), Get(gauge, "Ratio"));
  // ZorTestGauge has no accessor for Kind; the getter comes with the declaration of the property.
  EXPECT_EQ(ZorSYPValue(ZorString("gauge")), Get(gauge, "Kind"));
  EXPECT_TRUE(checks.Reports().empty());
}

struct Refusal {
  const char* property;
  ZorSYPValue value;
  // E_FAIL means that the property cannot be written at all, because it is unknown or read-only.
  // E_INVALIDARG means that the property is fine but the value is not.
  HRESULT result;
  const char* report;
};

TEST_F(IntrospectionTest, RefusedWritesReportAndChangeNothing) {
  // A value can be refused at two stages. If it cannot be converted to the declared type, the
  // report names that type. If it converts but the C++ setter cannot take it, the report says that
  // it does not fit: 300 is a valid int but no unsigned char, and a plain object is an object but
  // no gauge. The value keeps its own reference to that plain object, whose temporary owner is
  // gone after this statement.
  const Refusal cases[] = {
      {"Nope", ZorSYPValue(1), E_FAIL, "no property \"Nope\" in class ZorTestGauge"},
      {"Ratio", ZorSYPValue(1.0), E_FAIL, "property \"Ratio\" of class ZorTestGauge is read-only"},
      {"Level", ZorSYPValue(ZorString("abc")), E_INVALIDARG,
       "value refused for property \"Level\" of class ZorTestGauge (type int)"},
      {"Level", ZorSYPValue(2.5), E_INVALIDARG,
       "value refused for property \"Level\" of class ZorTestGauge (type int)"},
      {"Level", ZorSYPValue(), E_INVALIDARG,
       "value refused for property \"Level\" of class ZorTestGauge (type int)"},
      {"Count", ZorSYPValue(-1), E_INVALIDARG,
       "value refused for property \"Count\" of class ZorTestGauge (type unsigned int)"},
      {"Shade", ZorSYPValue(300), E_INVALIDARG,
       "value refused for property \"Shade\" of class ZorTestGauge: it does not fit the setter"},
      {"Keys", ZorSYPValue(ZorString("a")), E_INVALIDARG,
       "value refused for property \"Keys\" of class ZorTestGauge (type ZorListOfZorString)"},
      {"Peer", ZorSYPValue(5), E_INVALIDARG,
       "value refused for property \"Peer\" of class ZorTestGauge (type ZorTestGauge)"},
      {"Peer", ZorSYPValue(ZorAdopt(new ZorTestPlain).Get()), E_INVALIDARG,
       "value refused for property \"Peer\" of class ZorTestGauge: it does not fit the setter"},
  };
  ZorVar<ZorTestGauge> peer = ZorAdopt(new ZorTestGauge);
  // The starting values differ from anything a wrong write would leave. If 300 were cut to a byte,
  // for example, Shade would read 44 and not 7.
  gauge->SetLevel(9);
  gauge->SetShade(7);
  gauge->SetCount(2);
  gauge->SetKeys({"x"});
  gauge->SetPeer(peer);
  for (const Refusal& c : cases) {
    ZorCheckCapture checks;
    EXPECT_EQ(c.result, ZorSYPIntrospection::SetProperty(gauge, c.property, c.value)) << c.property;
    // An unknown property has no entry to write through, so it is reported once. The other rows
    // are written twice, by name and by entry, and expect the same text twice.
    std::vector<std::string> reports{c.report};
    // The same write through the property as found answers and reports the same.
    if (const ZorSYPPropertyInfo* info = gauge->GetMetaObject()->FindProperty(c.property)) {
      EXPECT_EQ(c.result, gauge->GetIntrospectableAdapter()->SetPropertyValue(
                              *info, ZorSYPValue::KindOfTypeName(info->typeName.c_str()), c.value))
          << c.property;
      reports.push_back(c.report);
    }
    EXPECT_EQ(reports, checks.Texts()) << c.property;
  }
  EXPECT_EQ(9, gauge->GetLevel());
  EXPECT_EQ(7, gauge->GetShade());
  EXPECT_EQ(2u, gauge->GetCount());
  EXPECT_EQ(ZorListValZorString({"x"}), gauge->GetKeys());
  EXPECT_EQ(peer.Get(), gauge->GetPeer());

  ZorCheckCapture checks;
  // The output starts with a recognisable value to show that a failed read leaves it untouched.
  ZorSYPValue value(ZorString("kept"));
  EXPECT_EQ(E_FAIL, ZorSYPIntrospection::GetProperty(gauge, "Nope", value));
  EXPECT_EQ(ZorSYPValue(ZorString("kept")), value);
  EXPECT_EQ((std::vector<std::string>{"no property \"Nope\" in class ZorTestGauge"}),
            checks.Texts());
}

TEST_F(IntrospectionTest, FoundPropertyIsReadAndWrittenAsByName) {
  ZorSYPIntrospectableAdapter* adapter = gauge->GetIntrospectableAdapter();
  const ZorMetaClass* meta = gauge->GetMetaObject();
  const ZorSYPPropertyInfo* level = meta->FindProperty("Level");
  const ZorSYPPropertyInfo* title = meta->FindProperty("Title");
  ASSERT_TRUE(level && title);
  ZorCheckCapture checks;
  // The kind passed here is that of the declared type, not that of the value. The value is a
  // string while the property is an int, so it still has to be converted.
  EXPECT_EQ(S_OK, adapter->SetPropertyValue(*level, ZorSYPValue::Kind::Int,
                                            ZorSYPValue(ZorString("12"))));  // converted
  EXPECT_EQ(S_OK, adapter->SetPropertyValue(*title, ZorSYPValue::Kind::UnicodeString,
                                            ZorSYPValue(ZorUnicodeString("as is"))));
  EXPECT_EQ(12, gauge->GetLevel());
  EXPECT_EQ("as is", gauge->GetTitle().Std());
  ZorSYPValue value;
  EXPECT_EQ(S_OK, adapter->GetPropertyValue(*level, value));
  EXPECT_EQ(ZorSYPValue(12), value);
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(IntrospectionTest, ObjectWithoutIntrospectionIsReportedByName) {
  ZorVar<ZorTestPlain> plain = ZorAdopt(new ZorTestPlain);
  ZorCheckCapture checks;
  ZorSYPValue value;
  EXPECT_EQ(E_FAIL, ZorSYPIntrospection::GetProperty(plain, "Level", value));
  // A null object is refused before any lookup. The report is just the name of the checked
  // argument, which is the second text expected below.
  EXPECT_EQ(E_FAIL, ZorSYPIntrospection::SetProperty(nullptr, "Level", value));
  EXPECT_EQ((std::vector<std::string>{
                "class ZorTestPlain is not introspectable: no property \"Level\"", "ipObject"}),
            checks.Texts());
}

// ---- object and list properties --------------------------------------------------------------

TEST_F(IntrospectionTest, ObjectPropertiesHoldACountedReference) {
  ZorVar<ZorTestGauge> peer = ZorAdopt(new ZorTestGauge);
  EXPECT_EQ(S_OK, ZorSYPIntrospection::SetProperty(gauge, "Peer", ZorSYPValue(peer.Get())));
  EXPECT_EQ(peer.Get(), gauge->GetPeer());
  // One reference is the local variable's, the other is the gauge's member. The temporary value
  // that carried the object into the setter has already released its own.
  EXPECT_EQ(2u, peer->RefCount());
  {
    ZorSYPValue read = Get(gauge, "Peer");
    EXPECT_EQ(peer.Get(), read.ToObject());
    // The boxed value adds a third reference and gives it back at the end of the block.
    EXPECT_EQ(3u, read.ToObject()->RefCount());
  }
  {
    // The handed-out reference is adopted by the value, not leaked.
    ZorSYPValue handed = Get(gauge, "HandedPeer");
    EXPECT_EQ(peer.Get(), handed.ToObject());
    // The getter has already added a reference. If the value added another one, the count would be
    // 4 here and would stay at 3 after the block.
    EXPECT_EQ(3u, peer->RefCount());
  }
  EXPECT_EQ(2u, peer->RefCount());

  // A null object and an empty value both clear the property, unlike Level, which refuses an empty
  // value. The peer is set again in each pass so that the second one also has something to clear.
  for (const ZorSYPValue& none :
       {ZorSYPValue(static_cast<ZorBaseUnknown*>(nullptr)), ZorSYPValue()}) {
    gauge->SetPeer(peer);
    EXPECT_EQ(S_OK, ZorSYPIntrospection::SetProperty(gauge, "Peer", none));
    EXPECT_EQ(nullptr, gauge->GetPeer());
  }
  EXPECT_EQ(1u, peer->RefCount());
  // With no peer, the getter adds no reference and returns null, which is boxed as a null object
  // and not as an empty value.
  EXPECT_EQ(ZorSYPValue(static_cast<ZorBaseUnknown*>(nullptr)), Get(gauge, "HandedPeer"));
}

TEST_F(IntrospectionTest, ListPropertiesByValueAndByNewPointer) {
  gauge->SetKeys({"DrwKey", "DrwKeyNoOverload"});
  const ZorListValZorString expected{"DrwKey", "DrwKeyNoOverload"};
  EXPECT_EQ(ZorSYPValue(expected), Get(gauge, "Keys"));
  EXPECT_EQ(ZorSYPValue(expected), Get(gauge, "NewKeys"));  // the new list is deleted once boxed
  // The getter returns a pointer, but the kind follows the declared list type, just as for Keys.
  EXPECT_EQ(Kind::StringList, Get(gauge, "NewKeys").GetKind());
}

TEST_F(IntrospectionTest, AccessorsThatAreNotMemberFunctions) {
  ZorCheckCapture checks;
  // The read itself succeeds, as Get expects S_OK, but it leaves one report behind.
  EXPECT_EQ(ZorSYPValue(ZorString()), Get(gauge, "WriteOnlyId"));
  EXPECT_EQ((std::vector<std::string>{""}), checks.Texts());
  // The int is converted to the declared ZorString before the setter sees it, so 12 is stored as
  // text.
  EXPECT_EQ(S_OK, ZorSYPIntrospection::SetProperty(gauge, "WriteOnlyId", ZorSYPValue(12)));
  EXPECT_EQ("12", gauge->GetId());
}

// ---- events and handlers ---------------------------------------------------------------------

TEST_F(IntrospectionTest, HandlersFoundByNameRunOnTheirReceiver) {
  ZorRegisterIntrospectionTestModule();
  const ZorMetaClass* meta = ZorClassDictionary::Instance().FindMetaClass("ZorTestDial");
  ZorVar<ZorTestDial> dial = ZorAdopt(new ZorTestDial);
  ZorVar<ZorTestGauge> source = ZorAdopt(new ZorTestGauge);

  // A template routes the source's event to the handler named in its style sheet.
  const ZorSYPHandlerInfo* handler = meta->FindHandler("CB_Poke");
  ASSERT_NE(nullptr, handler);
  // The handler is found through the derived class but declared by its base. It is bound to the
  // dial, while the event is raised on another object, so receiver and sender can be told apart
  // below.
  source->AddHandler(meta->FindEvent("Poke")->pEvent, ZorSYPEventHandler(dial, handler->call));
  ZorSYPEventArgs_var args = ZorAdopt(new ZorSYPEventArgs(ZorTestGauge::Poke(), source));
  EXPECT_EQ(1, source->Dispatch(args));
  // The handler records the sender, so the list on the dial must hold the source.
  EXPECT_EQ((std::vector<ZorBaseUnknown*>{source.Get()}), dial->pokedBy);

  meta->FindHandler("CB_Turn")->call(*dial, source, args);
  EXPECT_EQ(1, dial->turns);

  // A receiver of another class never reaches the member function.
  ZorVar<ZorTestPlain> plain = ZorAdopt(new ZorTestPlain);
  ZorCheckCapture checks;
  // The call checks the class of the receiver before it casts. Without that check, the member
  // function would run on an object that has no such member.
  handler->call(*plain, source, args);
  EXPECT_EQ(
      (std::vector<std::string>{"member \"CB_Poke\" cannot serve an object of class ZorTestPlain"}),
      checks.Texts());
}

// ---- change announcements ------------------------------------------------------------------

struct DispatchTest : IntrospectionTest {
  ZorSYPIntrospectableAdapter* adapter() { return gauge->GetIntrospectableAdapter(); }
  std::vector<std::string> heard;
  // The name is captured by value because the listener is called long after the argument is gone.
  // The fixture is captured by pointer, so these listeners may only be called while the test
  // object lives.
  ZorSYPIntrospectableAdapter::Listener Record(const std::string& iWho) {
    return [this, iWho](ZorBaseUnknown& iObject, const char* iName) {
      EXPECT_EQ(gauge.Get(), &iObject);
      heard.push_back(iWho + ":" + iName);
    };
  }
};

TEST_F(DispatchTest, ListenersHearEachChangeInOrder) {
  ASSERT_NE(nullptr, adapter());
  adapter()->AddPropertyListener(Record("a"));
  int b = adapter()->AddPropertyListener(Record("b"));
  // The static form finds the adapter from the object, and the call two lines below goes to the
  // adapter directly. Both reach the same listeners.
  EXPECT_EQ(S_OK, ZorSYPIntrospectableAdapter::DispatchModifyProperty(gauge, "Level", 1));
  adapter()->RemovePropertyListener(b);
  adapter()->DispatchModifyProperty("Title", 1);
  EXPECT_EQ((std::vector<std::string>{"a:Level", "b:Level", "a:Title"}), heard);
}

TEST_F(DispatchTest, ListenerOfADestroyedReceiverIsSkipped) {
  {
    ZorVar<ZorTestPlain> receiver = ZorAdopt(new ZorTestPlain);
    // The second argument ties the listener to an object without keeping that object alive: the
    // receiver still dies at the end of the block, and its listener goes silent with it.
    adapter()->AddPropertyListener(Record("gone"), receiver);
    adapter()->AddPropertyListener(Record("alive"), gauge);
    adapter()->DispatchModifyProperty("Level", 1);
  }
  // Two changes are announced after the receiver is gone, so both the first pass that meets the
  // dead entry and a later one are covered.
  adapter()->DispatchModifyProperty("Count", 1);
  adapter()->DispatchModifyProperty("Title", 1);
  EXPECT_EQ((std::vector<std::string>{"gone:Level", "alive:Level", "alive:Count", "alive:Title"}),
            heard);
}

TEST_F(DispatchTest, ListenersMayAddAndRemoveListenersWhileCalled) {
  // The first listener is added before this token exists, so it captures the variable by reference
  // and sees the value assigned later.
  int second = 0;
  adapter()->AddPropertyListener([&](ZorBaseUnknown&, const char* iName) {
    heard.push_back(std::string("first:") + iName);
    if (second) adapter()->RemovePropertyListener(second);
    // Clearing the token limits the removal to the first call.
    second = 0;
    adapter()->AddPropertyListener(Record("added"));
  });
  second = adapter()->AddPropertyListener(Record("second"));
  adapter()->DispatchModifyProperty("Level", 1);
  // The removed one is not called; the added one waits for the next change.
  EXPECT_EQ((std::vector<std::string>{"first:Level"}), heard);
  heard.clear();
  // The first listener adds another "added" on every call. During this change only the one from
  // the previous change is heard; the new one waits again, so the name appears once.
  adapter()->DispatchModifyProperty("Count", 1);
  EXPECT_EQ((std::vector<std::string>{"first:Count", "added:Count"}), heard);
}

// Records what it hears; may drop the last owner of itself while it is called.
struct RecordingObserver : ZorSYPIntrospectableAdapter::Observer {
  void PropertyChanged(ZorBaseUnknown&, const char* iName) override {
    heard.push_back(iName);
    // This may release the last outside owner in the middle of the call. The line after it still
    // uses the object, which works only if the dispatch holds a reference of its own.
    if (ppSelf) ppSelf->reset();
    heard.push_back("still here");
  }
  std::vector<std::string> heard;
  // Points to the owner to be reset; null leaves the ownership alone.
  std::shared_ptr<RecordingObserver>* ppSelf = nullptr;
};

TEST_F(DispatchTest, ObserversHearChangesInOrderWithListenersAndGoWithTheirOwners) {
  auto observer = std::make_shared<RecordingObserver>();
  adapter()->AddPropertyListener(Record("a"));
  // Observers and listeners share one set of tokens, so RemovePropertyListener below takes this
  // one out as well.
  const int token = adapter()->AddPropertyObserver(observer);
  adapter()->AddPropertyListener(Record("b"));
  adapter()->DispatchModifyProperty("Level", 1);
  EXPECT_EQ((std::vector<std::string>{"a:Level", "b:Level"}), heard);
  EXPECT_EQ((std::vector<std::string>{"Level", "still here"}), observer->heard);
  adapter()->RemovePropertyListener(token);
  adapter()->DispatchModifyProperty("Count", 1);
  // Each notification adds two entries, so a size of 2 means that only the first change was heard.
  EXPECT_EQ(2u, observer->heard.size());

  // One whose last owner goes while it is called lives until it returns, and is dropped.
  std::weak_ptr<RecordingObserver> weak = observer;
  observer->ppSelf = &observer;
  adapter()->AddPropertyObserver(observer);
  adapter()->DispatchModifyProperty("Title", 1);
  // The adapter does not own its observers. Once the call returns, nothing keeps this one alive,
  // and the next announcement has to pass over its entry.
  EXPECT_TRUE(weak.expired());
  adapter()->DispatchModifyProperty("Title", 1);

  // One with a receiver is skipped once the receiver is gone.
  auto other = std::make_shared<RecordingObserver>();
  {
    ZorVar<ZorTestPlain> receiver = ZorAdopt(new ZorTestPlain);
    adapter()->AddPropertyObserver(other, receiver);
    adapter()->DispatchModifyProperty("Level", 1);
  }
  adapter()->DispatchModifyProperty("Count", 1);
  // The observer itself is still owned here, so it is the end of the receiver alone that silences
  // it.
  EXPECT_EQ((std::vector<std::string>{"Level", "still here"}), other->heard);

  // More listeners than fit the dispatch's few on the stack are all heard.
  heard.clear();
  for (int i = 0; i < 20; ++i) adapter()->AddPropertyListener(Record(std::to_string(i)));
  adapter()->DispatchModifyProperty("ID", 1);
  // The listeners "a" and "b" from the start of the test are still registered, which makes 2 + 20
  // = 22.
  EXPECT_EQ(22u, heard.size());
  EXPECT_EQ("19:ID", heard.back());
}

TEST_F(DispatchTest, ListenerMayReleaseTheLastReferenceToTheObject) {
  int calls = 0;
  // The first listener clears gauge, so the adapter() helper could not be used after that. The raw
  // pointer is used instead, and it is valid only until the announcement returns.
  ZorTestGauge* raw = gauge.Get();
  // Record is not used here because it compares the object with gauge, which is null by the time
  // the second listener runs.
  raw->GetIntrospectableAdapter()->AddPropertyListener([&](ZorBaseUnknown&, const char*) {
    ++calls;
    gauge = nullptr;  // the object and its adapter stay until the announcement is over
  });
  raw->GetIntrospectableAdapter()->AddPropertyListener(
      [&](ZorBaseUnknown& iObject, const char*) { calls += iObject.RefCount() > 0 ? 10 : 100; });
  ZorWeakRef<ZorTestGauge> weak(raw);
  EXPECT_EQ(S_OK, ZorSYPIntrospectableAdapter::DispatchModifyProperty(raw, "Level", 1));
  // The first listener adds 1 and the second adds 10 if the object still has a reference. A count
  // of zero would give 101, and a skipped second listener would give 1.
  EXPECT_EQ(11, calls);
  EXPECT_EQ(nullptr, weak.Get());
}

TEST_F(DispatchTest, ObjectWithoutAdapterIsABadIntrospectableImplementation) {
  ZorVar<ZorTestPlain> plain = ZorAdopt(new ZorTestPlain);
  ZorCheckCapture checks;
  EXPECT_EQ(E_FAIL, ZorSYPIntrospectableAdapter::DispatchModifyProperty(plain, "Level", 1));
  // This has to stop the test, since the next lines read the first report.
  ASSERT_EQ(1u, checks.Reports().size());
  EXPECT_EQ("Bad Introspectable implementation!", checks.Reports()[0].text);
  EXPECT_EQ(ZorCheckKind::FailureText, checks.Reports()[0].kind);
  EXPECT_EQ(nullptr, plain->GetIntrospectableAdapter());
}

}  // namespace

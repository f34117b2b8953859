// Walks the module's registration table: every class a page creates by name is built, created,
// and read through each of its declared properties, as a page binding them would.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorISYPCollection.h"
#include "ZorMetaClass.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorTestEnvironment.h"
#include "ZorVidCtl.h"

namespace {

// The table is the array of entries behind ZorDbsDialog_GetModuleInfo, and the tests loop over it
// by index and pick entries by kind. The fixture registers it with the shared ZorClassDictionary,
// so what an entry's builder returns can be compared with what the dictionary finds or creates
// under the class name. Two tests also create objects by name, then run ZorVidCtl's delayed
// destructions themselves. The last test goes the other way, from a written list of properties,
// events and handlers to the metaclasses.
const char kBuilderSuffix[] = "SYPMetaClassBuilder";

class ZorRegistrationTable : public ZorSettingsTest {
 protected:
  void SetUp() override {
    ZorSettingsTest::SetUp();
    // Runs before each test, so one process registers the same table repeatedly. The result is not
    // checked; the tests look classes up by name instead.
    ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo());
  }
  const ZorModuleInfo& Info() { return *ZorDbsDialog_GetModuleInfo(); }
};

TEST_F(ZorRegistrationTable, NamesTheModuleAndHoldsNoDuplicate) {
  EXPECT_STREQ("ZorDbsDialog", Info().moduleName);
  EXPECT_STREQ("DraftingBaseSettings", Info().framework);
  std::set<std::string> seen;
  for (int i = 0; i < Info().entryCount; ++i) {
    const ZorModuleEntry& e = Info().entries[i];
    ASSERT_NE(nullptr, e.name);
    // The kind is part of the key because one name may serve several kinds:
    // ZorDbuFlyoutSectionData is a factory, an adapter and a collection implementation. Only the
    // same name under the same kind makes insert report false.
    EXPECT_TRUE(seen.insert(std::string(ZorModuleEntryKindName(e.kind)) + e.name).second) << e.name;
  }
}

TEST_F(ZorRegistrationTable, EveryBuilderMakesAnIntrospectableCreatableClass) {
  static const std::set<std::string> kKnownTypes = {
      "int", "unsigned int", "double", "ZorString", "ZorUnicodeString", "ZorListOfZorString"};
  for (int i = 0; i < Info().entryCount; ++i) {
    const ZorModuleEntry& e = Info().entries[i];
    if (e.kind != ZorModuleEntryKind::MetaClassBuilder) continue;
    std::string name = e.name;
    // sizeof counts the terminating null, so the suffix length is 20 - 1 = 19. The name must be
    // longer than that, which leaves a class name of at least one character and keeps the unsigned
    // subtractions below from wrapping.
    ASSERT_GT(name.size(), sizeof kBuilderSuffix - 1);
    // find gives the first occurrence, so equality means the suffix ends the name and does not
    // occur earlier. With ZorDbsLockButtonVID in front the name has 38 characters, the suffix must
    // be found at 38 - 19 = 19, and the first 19 characters are the class name.
    ASSERT_EQ(name.size() - (sizeof kBuilderSuffix - 1), name.find(kBuilderSuffix)) << name;
    std::string className = name.substr(0, name.size() - (sizeof kBuilderSuffix - 1));
    SCOPED_TRACE(className);

    const ZorMetaClass* meta = e.builder();
    ASSERT_NE(nullptr, meta);
    // The metaclass is compared by address here and in the dictionary and object checks below, so
    // a builder that returned an equal but new object would fail.
    EXPECT_EQ(meta, e.builder()) << "a builder builds once";
    EXPECT_EQ(className, meta->ClassName());
    EXPECT_STREQ("DraftingBaseSettings", meta->Framework());
    EXPECT_NE(nullptr, meta->Base());
    EXPECT_EQ(meta, ZorClassDictionary::Instance().FindMetaClass(className));

    ZorBaseUnknown_var object = ZorAdopt(ZorClassDictionary::Instance().Create(className));
    ASSERT_TRUE(object);
    EXPECT_EQ(meta, object->GetMetaObject());
    EXPECT_EQ(1, object->IsA(className.c_str()));
    ZorSYPIntrospectableAdapter* adapter = object->GetIntrospectableAdapter();
    ASSERT_NE(nullptr, adapter);

    std::set<std::string> names;
    for (const ZorSYPPropertyInfo* p : meta->AllProperties()) {
      EXPECT_TRUE(names.insert(p->name).second) << "property declared twice: " << p->name;
      // A boolean property has no type name of its own: it is an "int" with this flag set.
      if (p->isBool) {
        EXPECT_EQ("int", p->typeName) << p->name;
      }
      // Object properties name a class; everything else is one of the value types.
      if (!kKnownTypes.count(p->typeName)) {
        EXPECT_EQ(0u, p->typeName.find("Zor")) << p->name << ": " << p->typeName;
      }
      ZorSYPValue value;
      // Only the status is checked, because a write-only property such as the lock button's
      // SettingKey also answers S_OK, with an empty value.
      EXPECT_EQ(S_OK, adapter->GetPropertyValue(p->name.c_str(), value)) << p->name;
    }
    for (const ZorSYPEventInfo& ev : meta->OwnEvents()) EXPECT_NE(nullptr, ev.pEvent) << ev.name;
    for (const ZorSYPHandlerInfo& h : meta->OwnHandlers()) EXPECT_TRUE(h.call) << h.name;
    // Without this the reference would last until the end of the iteration, after the destruction
    // pass below. Clearing it first lets each class be finished before the next one is created.
    object = nullptr;
    ZorVidCtl::ProcessDelayedDestructions();
  }
}

// The table holds every component's entries: 24 builders, the two data factories, three
// adapters and the three classes that implement the collection interface, each of which
// answers as a collection when made by name.
TEST_F(ZorRegistrationTable, HoldsTheEntriesOfEveryComponent) {
  // This total and the four counts below change together: 24 + 2 + 3 + 3 = 32. The switch has no
  // default, so an entry of a further kind would show up only here.
  EXPECT_EQ(32, Info().entryCount);
  int builders = 0;
  std::vector<std::string> factories, adapters, collections;
  for (int i = 0; i < Info().entryCount; ++i) {
    const ZorModuleEntry& e = Info().entries[i];
    switch (e.kind) {
      case ZorModuleEntryKind::MetaClassBuilder:
        ++builders;
        break;
      case ZorModuleEntryKind::Factory:
        factories.push_back(e.name);
        break;
      case ZorModuleEntryKind::IntrospectableAdapter:
        adapters.push_back(e.name);
        break;
      case ZorModuleEntryKind::CollectionImplementation:
        collections.push_back(e.name);
        EXPECT_STREQ("ZorISYPCollection", e.interfaceName) << e.name;
        break;
    }
  }
  EXPECT_EQ(24, builders);
  // Vectors compare in order, so entries of one kind must keep this sequence in the table, while
  // entries of different kinds may be interleaved.
  EXPECT_EQ((std::vector<std::string>{"ZorDbuFlyoutDataItemIcon", "ZorDbuFlyoutSectionData"}),
            factories);
  EXPECT_EQ((std::vector<std::string>{"ZorDbuFlyoutDataItemIcon", "ZorDbuFlyoutSectionData",
                                      "ZorDbsTableSortCustomListItem"}),
            adapters);
  EXPECT_EQ((std::vector<std::string>{"ZorDbuFlyoutSectionData", "ZorDbuVIDFlyout",
                                      "ZorDbuVIDFlyoutSection"}),
            collections);
  for (const std::string& name : collections) {
    ZorBaseUnknown_var created = ZorAdopt(ZorClassDictionary::Instance().Create(name));
    ASSERT_TRUE(created) << name;
    EXPECT_TRUE(ZorISYPCollection::Of(created)) << name;
  }
  ZorVidCtl::ProcessDelayedDestructions();
}

// An introspectable adapter gives a class known by name its tables; the class can then be made
// by name and read through them, as a data template does with a row item.
TEST_F(ZorRegistrationTable, EveryAdapterMakesItsClassIntrospectable) {
  int adapters = 0;
  for (int i = 0; i < Info().entryCount; ++i) {
    const ZorModuleEntry& e = Info().entries[i];
    if (e.kind != ZorModuleEntryKind::IntrospectableAdapter) continue;
    ++adapters;
    SCOPED_TRACE(e.name);
    ASSERT_NE(nullptr, e.builder);
    const ZorMetaClass* meta = e.builder();
    ASSERT_NE(nullptr, meta);
    EXPECT_EQ(meta, e.builder()) << "an adapter builds once";
    // An adapter entry carries the plain class name, without the suffix that builder entries have.
    EXPECT_STREQ(e.name, meta->ClassName());
    EXPECT_STREQ("DraftingBaseSettings", meta->Framework());
    EXPECT_TRUE(meta->IsIntrospectable());
    EXPECT_EQ(meta, ZorClassDictionary::Instance().FindMetaClass(e.name));
  }
  // Keeps the test from passing on a table without adapters, where the loop would check nothing.
  EXPECT_GT(adapters, 0);
}

// The tables the pages and templates bind to, property by property, for the classes listed
// here; each component adds its own.
struct DeclaredProperty {
  const char* name;
  const char* typeName;
  bool isBool;
  bool readOnly;
};
struct DeclaredClass {
  const char* className;
  // Order counts, since the test compares by index: swapping two declarations fails even when the
  // set of properties is the same.
  std::vector<DeclaredProperty> properties;  // own properties, in declaration order
  std::vector<std::string> events;
  std::vector<std::string> handlers;
};

TEST_F(ZorRegistrationTable, DeclaredTablesMatchTheComponents) {
  const DeclaredClass classes[] = {
      {"ZorDbsManageCustomListVID",
       {{"ReadOnlyFlagOfEditors", "int", true, true},
        {"EditorsEnableFlag", "int", true, true},
        {"SelectedCustomListTitle", "ZorUnicodeString", false, false},
        {"SelectedCustomList", "ZorUnicodeString", false, false}},
       {"AcceptBtnPressed", "CancelBtnPressed"},
       {"CB_OnSelectionChange", "CB_AddNewCustomList"}},
      {"ZorDbsTableSortCustomListItem",
       {{"SettingKey", "ZorString", false, true},
        {"BackgroundColor", "ZorVidColor", false, true},
        {"CheckState", "int", true, false},
        {"CheckButtonVisibleFlag", "int", true, false},
        {"AssocWidgetEnableFlag", "int", true, false},
        {"CustomListTitle", "ZorUnicodeString", false, false},
        {"FaultText", "ZorUnicodeString", false, false},
        {"FaultVisibleFlag", "int", true, true}},
       {},
       {"CB_RemoveButtonPressed"}},
      {"ZorDbsCustomListsUsedToSortTablesButtonVID",
       {{"CustomListsSummary", "ZorUnicodeString", false, true}},
       {},
       {"OnButtonSelect"}},
      {"ZorDbsDoubleEditorWithNoOverload",
       {{"NoOverloadCheckState", "int", true, false},
        {"Text", "ZorUnicodeString", false, false},
        {"Label", "ZorUnicodeString", false, false},
        {"SettingKey", "ZorString", false, false},
        {"SettingRepository", "ZorSettingRepository", false, false},
        {"UnitText", "ZorUnicodeString", false, true},
        {"RefusalMessage", "ZorUnicodeString", false, true},
        {"RefusalVisibleFlag", "int", true, true}},
       {},
       {"OnEditTextChanged"}},
  };
  for (const DeclaredClass& c : classes) {
    SCOPED_TRACE(c.className);
    const ZorMetaClass* meta = ZorClassDictionary::Instance().FindMetaClass(c.className);
    ASSERT_NE(nullptr, meta);
    ASSERT_EQ(c.properties.size(), meta->OwnProperties().size());
    for (size_t i = 0; i < c.properties.size(); ++i) {
      const ZorSYPPropertyInfo& p = meta->OwnProperties()[i];
      EXPECT_EQ(c.properties[i].name, p.name);
      EXPECT_EQ(c.properties[i].typeName, p.typeName) << p.name;
      EXPECT_EQ(c.properties[i].isBool, p.isBool) << p.name;
      EXPECT_EQ(c.properties[i].readOnly, p.IsReadOnly()) << p.name;
    }
    std::vector<std::string> events, handlers;
    for (const ZorSYPEventInfo& ev : meta->OwnEvents()) events.push_back(ev.name);
    for (const ZorSYPHandlerInfo& h : meta->OwnHandlers()) handlers.push_back(h.name);
    EXPECT_EQ(c.events, events);
    EXPECT_EQ(c.handlers, handlers);
  }
}

}  // namespace

// Walks the module's registration table: every class a page creates by name is built, created,
// and read through each of its declared properties, as a page binding them would.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbsManageCustomListVID.h"
#include "ZorDbsPlusAndLabelLineVID.h"
#include "ZorDbuVIDFlyout.h"
#include "ZorDbuVIDFlyoutItem.h"
#include "ZorISYPCollection.h"
#include "ZorMetaClass.h"
#include "ZorSYPEvent.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorTestEnvironment.h"
#include "ZorVidCtl.h"

namespace {

const char kBuilderSuffix[] = "SYPMetaClassBuilder";

class ZorRegistrationTable : public ZorSettingsTest {
 protected:
  void SetUp() override {
    ZorSettingsTest::SetUp();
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
    ASSERT_GT(name.size(), sizeof kBuilderSuffix - 1);
    ASSERT_EQ(name.size() - (sizeof kBuilderSuffix - 1), name.find(kBuilderSuffix)) << name;
    std::string className = name.substr(0, name.size() - (sizeof kBuilderSuffix - 1));
    SCOPED_TRACE(className);

    const ZorMetaClass* meta = e.builder();
    ASSERT_NE(nullptr, meta);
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
      if (p->isBool) {
        EXPECT_EQ("int", p->typeName) << p->name;
      }
      // Object properties name a class; everything else is one of the value types.
      if (!kKnownTypes.count(p->typeName)) {
        EXPECT_EQ(0u, p->typeName.find("Zor")) << p->name << ": " << p->typeName;
      }
      ZorSYPValue value;
      EXPECT_EQ(S_OK, adapter->GetPropertyValue(p->name.c_str(), value)) << p->name;
    }
    for (const ZorSYPEventInfo& ev : meta->OwnEvents()) EXPECT_NE(nullptr, ev.pEvent) << ev.name;
    for (const ZorSYPHandlerInfo& h : meta->OwnHandlers()) EXPECT_TRUE(h.call) << h.name;
    object = nullptr;
    ZorVidCtl::ProcessDelayedDestructions();
  }
}

// Besides a builder for every class of the tables below, the table holds the two data factories,
// three adapters and the three classes that implement the collection interface, each of which
// answers as a collection when made by name.
TEST_F(ZorRegistrationTable, HoldsTheEntriesOfEveryComponent) {
  std::vector<std::string> factories, adapters, collections;
  for (int i = 0; i < Info().entryCount; ++i) {
    const ZorModuleEntry& e = Info().entries[i];
    switch (e.kind) {
      case ZorModuleEntryKind::MetaClassBuilder:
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
    EXPECT_STREQ(e.name, meta->ClassName());
    EXPECT_STREQ("DraftingBaseSettings", meta->Framework());
    EXPECT_TRUE(meta->IsIntrospectable());
    EXPECT_EQ(meta, ZorClassDictionary::Instance().FindMetaClass(e.name));
  }
  EXPECT_GT(adapters, 0);
}

// The tables the pages and templates bind to, for every class the registration table names:
// its base, its own properties in declaration order (name, type, "bool" marker, access), its
// events (how each travels, with which arguments, and the accessor that hands it out) and its
// handlers. A class registered without a row here, or a row no entry builds, fails.
enum Marker { kPlain, kBool };
enum Access { kReadWrite, kReadOnly };
struct DeclaredProperty {
  const char* name;
  const char* typeName;
  Marker marker;
  Access access;
};
struct DeclaredEvent {
  const char* name;
  ZorSYPEvent* (*accessor)();
  int mode;  // 1 travels up through the parent widgets
};
struct DeclaredClass {
  const char* className;
  const char* baseName;
  std::vector<DeclaredProperty> properties;
  std::vector<DeclaredEvent> events;
  std::vector<std::string> handlers;
};

const std::vector<DeclaredClass>& DeclaredClasses() {
  static const std::vector<DeclaredClass> kClasses = {
      {"ZorDbsLockButtonVID",
       "ZorVidCtlButton",
       {{"SettingKey", "ZorString", kPlain, kReadWrite},
        {"SettingKeys", "ZorListOfZorString", kPlain, kReadWrite},
        {"SettingRepository", "ZorSettingRepository", kPlain, kReadWrite},
        {"AssocWidgetEnableFlag", "int", kBool, kReadOnly}},
       {},
       {}},
      {"ZorDbsAlignFlyoutWithNoOverload",
       "ZorVidCtl",
       {{"Alignment", "int", kPlain, kReadWrite},
        {"NoOverloadCheckState", "int", kBool, kReadWrite}},
       {},
       {"OnAlignmentChange"}},
      {"ZorDbsDoubleEditorWithNoOverload",
       "ZorVidCtl",
       {{"NoOverloadCheckState", "int", kBool, kReadWrite},
        {"Text", "ZorUnicodeString", kPlain, kReadWrite}},
       {},
       {}},
      {"ZorDbsPlusAndLabelLineVID",
       "ZorVidCtl",
       {{"OverFlag", "int", kBool, kReadWrite},
        {"Label", "ZorUnicodeString", kPlain, kReadWrite},
        {"DisplayedIcon", "ZorUnicodeString", kPlain, kReadOnly},
        {"PlusIcon", "ZorUnicodeString", kPlain, kReadWrite},
        {"PlusIconOver", "ZorUnicodeString", kPlain, kReadWrite}},
       {{"Press", &ZorDbsPlusAndLabelLineVID::Press, 1}},
       {"CB_Pressed"}},
      {"ZorDbsLegendTableLayoutVID",
       "ZorVidCtlTweakerint",
       {{"SettingRepository", "ZorSettingRepository", kPlain, kReadOnly},
        {"TitleHeightSettingKeys", "ZorListOfZorString", kPlain, kReadOnly},
        {"TitleAlignmentSettingKeys", "ZorListOfZorString", kPlain, kReadOnly},
        {"ImageWidthSettingKeys", "ZorListOfZorString", kPlain, kReadOnly},
        {"ImageHeightSettingKeys", "ZorListOfZorString", kPlain, kReadOnly},
        {"ImageAlignmentSettingKeys", "ZorListOfZorString", kPlain, kReadOnly},
        {"LegendWidthSettingKeys", "ZorListOfZorString", kPlain, kReadOnly},
        {"LegendAlignmentSettingKeys", "ZorListOfZorString", kPlain, kReadOnly},
        {"CountPerViewWidthSettingKeys", "ZorListOfZorString", kPlain, kReadOnly},
        {"CountPerViewAlignmentSettingKeys", "ZorListOfZorString", kPlain, kReadOnly},
        {"TotalCountWidthSettingKeys", "ZorListOfZorString", kPlain, kReadOnly},
        {"TotalCountAlignmentSettingKeys", "ZorListOfZorString", kPlain, kReadOnly},
        {"HeadersHeightSettingKeys", "ZorListOfZorString", kPlain, kReadOnly},
        {"ReportedItemsHeightSettingKeys", "ZorListOfZorString", kPlain, kReadOnly},
        {"TitleHeightNoOverload", "int", kBool, kReadWrite},
        {"TitleAlignment", "int", kPlain, kReadWrite},
        {"TitleAlignmentNoOverload", "int", kBool, kReadWrite},
        {"ImageWidthNoOverload", "int", kBool, kReadWrite},
        {"ImageHeight", "int", kBool, kReadWrite},
        {"ImageHeightNoOverload", "int", kBool, kReadWrite},
        {"ImageAlignment", "int", kPlain, kReadWrite},
        {"ImageAlignmentNoOverload", "int", kBool, kReadWrite},
        {"LegendWidthNoOverload", "int", kBool, kReadWrite},
        {"LegendAlignment", "int", kPlain, kReadWrite},
        {"LegendAlignmentNoOverload", "int", kBool, kReadWrite},
        {"CountPerViewWidthNoOverload", "int", kBool, kReadWrite},
        {"CountPerViewAlignment", "int", kPlain, kReadWrite},
        {"CountPerViewAlignmentNoOverload", "int", kBool, kReadWrite},
        {"TotalCountWidthNoOverload", "int", kBool, kReadWrite},
        {"TotalCountAlignment", "int", kPlain, kReadWrite},
        {"TotalCountAlignmentNoOverload", "int", kBool, kReadWrite},
        {"HeadersHeightNoOverload", "int", kBool, kReadWrite},
        {"ReportedItemsHeightNoOverload", "int", kBool, kReadWrite},
        {"TitleHeight", "ZorUnicodeString", kPlain, kReadWrite},
        {"ImageWidth", "ZorUnicodeString", kPlain, kReadWrite},
        {"LegendWidth", "ZorUnicodeString", kPlain, kReadWrite},
        {"CountPerViewWidth", "ZorUnicodeString", kPlain, kReadWrite},
        {"TotalCountWidth", "ZorUnicodeString", kPlain, kReadWrite},
        {"HeadersHeight", "ZorUnicodeString", kPlain, kReadWrite},
        {"ReportedItemsHeight", "ZorUnicodeString", kPlain, kReadWrite}},
       {},
       {}},
      // The variants add no property, event or handler.
      {"ZorPavLegendTableLayoutVID", "ZorDbsLegendTableLayoutVID", {}, {}, {}},
      {"ZorDrwLegendTableLayoutVID", "ZorDbsLegendTableLayoutVID", {}, {}, {}},
      {"ZorDbsManageCustomListVID",
       "ZorVidCtl",
       {{"ReadOnlyFlagOfEditors", "int", kBool, kReadOnly},
        {"SelectedCustomListTitle", "ZorUnicodeString", kPlain, kReadWrite},
        {"SelectedCustomList", "ZorUnicodeString", kPlain, kReadWrite}},
       {{"AcceptBtnPressed", &ZorDbsManageCustomListVID::AcceptBtnPressed, 1},
        {"CancelBtnPressed", &ZorDbsManageCustomListVID::CancelBtnPressed, 1}},
       {"CB_OnSelectionChange", "CB_AddNewCustomList"}},
      // The row also says why its list is refused (FaultText, FaultVisibleFlag).
      {"ZorDbsTableSortCustomListItem",
       "ZorBaseUnknown",
       {{"SettingKey", "ZorString", kPlain, kReadOnly},
        {"BackgroundColor", "ZorVidColor", kPlain, kReadOnly},
        {"CheckState", "int", kBool, kReadWrite},
        {"CheckButtonVisibleFlag", "int", kBool, kReadWrite},
        {"AssocWidgetEnableFlag", "int", kBool, kReadWrite},
        {"CustomListTitle", "ZorUnicodeString", kPlain, kReadWrite},
        {"FaultText", "ZorUnicodeString", kPlain, kReadWrite},
        {"FaultVisibleFlag", "int", kBool, kReadOnly}},
       {},
       {"CB_RemoveButtonPressed"}},
      {"ZorDbsCustomListsUsedToSortTablesButtonVID",
       "ZorVidCtlTweakerint",
       {},
       {},
       {"OnButtonSelect"}},
      {"ZorDbuFlyoutDataItemIcon",
       "ZorDbuFlyoutDataItem",
       {{"ID", "ZorString", kPlain, kReadWrite},
        {"LabelVisibility", "int", kBool, kReadOnly},
        {"Style", "int", kPlain, kReadWrite},
        {"Label", "ZorUnicodeString", kPlain, kReadWrite},
        {"IconName", "ZorUnicodeString", kPlain, kReadWrite}},
       {},
       {}},
      {"ZorDbuFlyoutSectionData",
       "ZorDbuFlyoutData",
       {{"ID", "ZorString", kPlain, kReadWrite},
        {"Items", "ZorISYPCollection", kPlain, kReadOnly},
        {"NumberOfColumns", "int", kPlain, kReadWrite},
        {"HeaderTitle", "ZorUnicodeString", kPlain, kReadWrite}},
       {},
       {}},
      // PshBtnPressEvent is reached only through its accessor.
      {"ZorDbuVIDFlyout",
       "ZorVidCtl",
       {{"PositionOffset", "ZorMathVector2Df", kPlain, kReadWrite},
        {"PopupDimension", "ZorMathPoint2Df", kPlain, kReadWrite},
        {"SelectedItem", "ZorDbuFlyoutDataItem", kPlain, kReadWrite},
        {"Items", "ZorISYPCollection", kPlain, kReadOnly},
        {"FlyoutStyle", "int", kPlain, kReadWrite},
        {"NbOfColumns", "int", kPlain, kReadWrite},
        {"FullPopupFlag", "int", kBool, kReadWrite},
        {"ShowSelectedItemAsSelectedFlag", "int", kBool, kReadWrite},
        {"EnableFlag", "int", kBool, kReadWrite},
        {"CheckState", "int", kBool, kReadWrite},
        {"MixedState", "int", kBool, kReadWrite},
        {"PopupVisibleFlag", "int", kBool, kReadWrite},
        {"TooltipTitle", "ZorUnicodeString", kPlain, kReadWrite},
        {"ShortHelp", "ZorUnicodeString", kPlain, kReadWrite},
        {"LongHelp", "ZorUnicodeString", kPlain, kReadWrite},
        {"LongHelpId", "ZorUnicodeString", kPlain, kReadWrite}},
       {{"FlyoutComponentSelectEvent", &ZorDbuVIDFlyout::FlyoutComponentSelectEvent, 2},
        {"ChkBtnPressEvent", &ZorDbuVIDFlyout::ChkBtnPressEvent, 2}},
       {"CB_ComponentSelect", "CB_ChkBtnPress", "CB_PushBtnPress"}},
      {"ZorDbuVIDFlyoutItem",
       "ZorVidCtl",
       {{"FlyoutStyle", "int", kPlain, kReadWrite}},
       {{"ComponentSelectEvent", &ZorDbuVIDFlyoutItem::ComponentSelectEvent, 1}},
       {"CB_GPEntry", "CB_GPLeave", "CB_GPPress"}},
      {"ZorDbuVIDFlyoutSection",
       "ZorVidCtl",
       {{"Items", "ZorISYPCollection", kPlain, kReadOnly},
        {"NbOfColumns", "int", kPlain, kReadWrite},
        {"HeaderTitle", "ZorUnicodeString", kPlain, kReadWrite}},
       {},
       {}},
      {"ZorDbuVIDFlyoutButton",
       "ZorVidCtlButton",
       {{"FlyoutStyle", "int", kPlain, kReadWrite}, {"OverFlagIndirect", "int", kBool, kReadWrite}},
       {},
       {}},
      {"ZorDbsOptRenderStyleFlyoutVID",
       "ZorVidCtlTweakerint",
       {{"RenderStyleCollection", "ZorISYPCollection", kPlain, kReadWrite},
        {"SelectedRenderStyle", "ZorDbuFlyoutDataItem", kPlain, kReadWrite}},
       {},
       {"OnStyleChange"}},
      {"ZorDbsSheetPLMStandardsVID",
       "ZorVidCtlTweakerint",
       {{"SettingRepository", "ZorSettingRepository", kPlain, kReadOnly},
        {"RepresentationSetting", "ZorString", kPlain, kReadOnly},
        {"RepresentationPLMAddSetting", "ZorString", kPlain, kReadOnly},
        {"RepresentationPLMRemoveSetting", "ZorString", kPlain, kReadOnly},
        {"Representations", "ZorISYPCollection", kPlain, kReadWrite},
        {"RemovePLMLockAssocEnableFlag", "int", kPlain, kReadWrite},
        {"RemovePLMEnableFlag", "int", kPlain, kReadOnly},
        {"SelectedRepresentationIndex", "int", kPlain, kReadWrite}},
       {},
       {"Action_AddPLM", "Action_RemovePLM"}},
      // The concrete choosers inherit every property and handler.
      {"ZorDftTemplateStandardsVID", "ZorDbsSheetPLMStandardsVID", {}, {}, {}},
      {"ZorDifWemStandardsVID", "ZorDbsSheetPLMStandardsVID", {}, {}, {}},
      {"ZorVusSheetPLMStandardsVID", "ZorDbsSheetPLMStandardsVID", {}, {}, {}},
      {"ZorDrwFrameTemplateVID", "ZorDbsSheetPLMStandardsVID", {}, {}, {}},
      {"ZorDrwRevisionTableTemplateVID", "ZorDbsSheetPLMStandardsVID", {}, {}, {}},
      {"ZorDrwTitleBlockTemplateVID", "ZorDbsSheetPLMStandardsVID", {}, {}, {}},
  };
  return kClasses;
}

const DeclaredClass* FindDeclared(const std::string& iClassName) {
  for (const DeclaredClass& c : DeclaredClasses())
    if (iClassName == c.className) return &c;
  return nullptr;
}

void ExpectTables(const DeclaredClass& iDeclared, const ZorMetaClass& iMeta) {
  EXPECT_STREQ(iDeclared.baseName, iMeta.BaseName());
  EXPECT_STREQ("DraftingBaseSettings", iMeta.Framework());
  EXPECT_TRUE(iMeta.IsIntrospectable());

  const std::vector<ZorSYPPropertyInfo>& own = iMeta.OwnProperties();
  std::vector<std::string> declaredNames, ownNames;
  for (const DeclaredProperty& p : iDeclared.properties) declaredNames.push_back(p.name);
  for (const ZorSYPPropertyInfo& p : own) ownNames.push_back(p.name);
  ASSERT_EQ(declaredNames, ownNames);
  for (size_t i = 0; i < own.size(); ++i) {
    const DeclaredProperty& expected = iDeclared.properties[i];
    EXPECT_EQ(expected.typeName, own[i].typeName) << own[i].name;
    EXPECT_EQ(expected.marker == kBool, own[i].isBool) << own[i].name;
    EXPECT_EQ(expected.access == kReadOnly, own[i].IsReadOnly()) << own[i].name;
  }
  // What the base declares is reached through the class as the base's own entry.
  if (const ZorMetaClass* base = iMeta.Base()) {
    for (const ZorSYPPropertyInfo* p : base->AllProperties())
      EXPECT_EQ(p, iMeta.FindProperty(p->name.c_str())) << p->name;
  }

  const std::vector<ZorSYPEventInfo>& events = iMeta.OwnEvents();
  ASSERT_EQ(iDeclared.events.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    const DeclaredEvent& expected = iDeclared.events[i];
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(expected.name, events[i].name);
    ZorSYPEvent* pEvent = events[i].pEvent;
    ASSERT_NE(nullptr, pEvent);
    EXPECT_EQ(expected.accessor(), pEvent) << "the table holds the event its accessor hands out";
    EXPECT_EQ(expected.mode, pEvent->GetMode());
    EXPECT_EQ(ZorSYPEventArgs::MetaObject(), pEvent->GetArgsMetaClass());
    EXPECT_EQ(&iMeta, pEvent->GetOwnerMetaClass());
  }

  std::vector<std::string> handlers;
  for (const ZorSYPHandlerInfo& h : iMeta.OwnHandlers()) {
    EXPECT_TRUE(h.call) << h.name;
    handlers.push_back(h.name);
  }
  EXPECT_EQ(iDeclared.handlers, handlers);
}

TEST_F(ZorRegistrationTable, EveryClassDeclaresTheTablesOfItsBehaviour) {
  std::set<std::string> built;
  for (int i = 0; i < Info().entryCount; ++i) {
    const ZorModuleEntry& e = Info().entries[i];
    if (e.kind != ZorModuleEntryKind::MetaClassBuilder &&
        e.kind != ZorModuleEntryKind::IntrospectableAdapter)
      continue;
    const ZorMetaClass* meta = e.builder();
    ASSERT_NE(nullptr, meta) << e.name;
    SCOPED_TRACE(meta->ClassName());
    const DeclaredClass* declared = FindDeclared(meta->ClassName());
    ASSERT_NE(nullptr, declared) << "registered without a row of tables";
    if (e.kind == ZorModuleEntryKind::MetaClassBuilder) built.insert(declared->className);
    ExpectTables(*declared, *meta);

    ZorBaseUnknown_var created = ZorAdopt(ZorClassDictionary::Instance().Create(meta->ClassName()));
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->IsAKindOf(declared->baseName));
    created = nullptr;
    ZorVidCtl::ProcessDelayedDestructions();
  }
  // Each row is a component a page creates by name, so its builder is registered.
  for (const DeclaredClass& c : DeclaredClasses())
    EXPECT_EQ(1u, built.count(c.className)) << c.className << ": no builder is registered";
}

}  // namespace

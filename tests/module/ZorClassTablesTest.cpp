// One walk over the module's registration table checks the introspection tables of every class
// it names against the tables of the class's behaviour: what pages, style sheets and templates
// bind to.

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
#include "ZorMetaClass.h"
#include "ZorModuleTest.h"
#include "ZorSYPEvent.h"
#include "ZorVidCtl.h"

namespace {

using ZorClassTables = ZorModuleTest;

// The tables the pages and templates bind to, for every class the registration table names:
// its base, its own properties in declaration order (name, type, "bool" marker, access), its
// events (how each travels, with which arguments, and the accessor that hands it out) and its
// handlers. A class registered without a row here, or a row no entry builds, fails.
enum Marker { kPlain, kBool };
// Compared with a single boolean, IsReadOnly(), so there are only two values: kReadOnly expects
// true and kReadWrite expects false. A property that can be written but gives nothing back on
// reading still counts as kReadWrite, as "SettingKey" and "SettingKeys" of ZorDbsLockButtonVID do.
enum Access { kReadWrite, kReadOnly };
// One expected line of a class's property table. ExpectTables matches lines by position, not by
// searching for the name, so the rows must follow the order in which the class declares its
// properties.
struct DeclaredProperty {
  const char* name;
  const char* typeName;
  // Checked apart from typeName, because an "int" property can carry either marker: in
  // ZorDbsAlignFlyoutWithNoOverload, "Alignment" is a plain int while "NoOverloadCheckState" is an
  // int marked as bool.
  Marker marker;
  Access access;
};
// One expected line of a class's event table, also matched by position. There is no column for the
// argument class, because ExpectTables requires ZorSYPEventArgs of every event.
struct DeclaredEvent {
  const char* name;
  // Holds the accessor function and not the event itself, so building the rows calls no accessor.
  // ExpectTables calls it at the moment of comparison and expects the very pointer that the
  // class's event table holds.
  ZorSYPEvent* (*accessor)();
  int mode;  // 1 travels up through the parent widgets
};
// Everything expected of one class. An empty list is a statement, not a gap: {} for properties
// means the class must declare none of its own, and a property added to that class later makes the
// test fail until it is listed here.
struct DeclaredClass {
  // The key that FindDeclared searches by. Keep it unique: the search stops at the first match, so
  // a second row with the same name would never be compared with anything.
  const char* className;
  // The direct base as the meta class reports it. It is used twice: as text against BaseName(),
  // and on a created object through IsAKindOf.
  const char* baseName;
  // Own properties only. Inherited ones must not be repeated here; ExpectTables checks them
  // separately through the base's meta class.
  std::vector<DeclaredProperty> properties;
  std::vector<DeclaredEvent> events;
  // Strings rather than char pointers, so that comparing this list with the collected one compares
  // the text of the names and not their addresses.
  std::vector<std::string> handlers;
};

// The rows are built on the first call and never change afterwards, so references and pointers to
// them, such as the one FindDeclared returns, stay valid for the rest of the test run.
const std::vector<DeclaredClass>& DeclaredClasses() {
  // Each row reads: class, base, properties, events, handlers. A newly registered class needs a
  // row here, and a row that is removed must go together with its registration, since the test
  // checks both directions.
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
        {"Text", "ZorUnicodeString", kPlain, kReadWrite},
        {"Label", "ZorUnicodeString", kPlain, kReadWrite},
        {"SettingKey", "ZorString", kPlain, kReadWrite},
        {"SettingRepository", "ZorSettingRepository", kPlain, kReadWrite},
        {"UnitText", "ZorUnicodeString", kPlain, kReadOnly},
        {"RefusalMessage", "ZorUnicodeString", kPlain, kReadOnly},
        {"RefusalVisibleFlag", "int", kBool, kReadOnly}},
       {},
       {"OnEditTextChanged"}},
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
        {"ReportedItemsHeight", "ZorUnicodeString", kPlain, kReadWrite},
        {"LengthUnitText", "ZorUnicodeString", kPlain, kReadOnly}},
       {},
       {}},
      // The variants add no property, event or handler.
      {"ZorPavLegendTableLayoutVID", "ZorDbsLegendTableLayoutVID", {}, {}, {}},
      {"ZorDrwLegendTableLayoutVID", "ZorDbsLegendTableLayoutVID", {}, {}, {}},
      {"ZorDbsManageCustomListVID",
       "ZorVidCtl",
       {{"ReadOnlyFlagOfEditors", "int", kBool, kReadOnly},
        {"EditorsEnableFlag", "int", kBool, kReadOnly},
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
       {{"CustomListsSummary", "ZorUnicodeString", kPlain, kReadOnly},
        {"SettingRepository", "ZorSettingRepository", kPlain, kReadOnly},
        {"SettingKeys", "ZorListOfZorString", kPlain, kReadOnly},
        {"ContentSettingKeys", "ZorListOfZorString", kPlain, kReadOnly}},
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

// Linear search by text. The result points into the static list, so the caller neither owns nor
// frees it.
const DeclaredClass* FindDeclared(const std::string& iClassName) {
  for (const DeclaredClass& c : DeclaredClasses())
    if (iClassName == c.className) return &c;
  // A null result means the class has no row; the calling test turns that into a failure before it
  // uses the pointer.
  return nullptr;
}

// Compares one row with one meta class. The ASSERT checks guard later indexing or dereferencing
// and leave only this function when they fail, so the calling test still goes on to create the
// object and to visit the remaining entries. The EXPECT checks report and carry on, so one run can
// show several differences of the same class.
void ExpectTables(const DeclaredClass& iDeclared, const ZorMetaClass& iMeta) {
  EXPECT_STREQ(iDeclared.baseName, iMeta.BaseName());
  // The same framework name is required of every class, which is why the rows have no column for
  // it.
  EXPECT_STREQ("DraftingBaseSettings", iMeta.Framework());
  EXPECT_TRUE(iMeta.IsIntrospectable());

  const std::vector<ZorSYPPropertyInfo>& own = iMeta.OwnProperties();
  // The names are gathered into two lists first, so that a missing, extra or moved property shows
  // up as one readable difference between whole lists.
  std::vector<std::string> declaredNames, ownNames;
  for (const DeclaredProperty& p : iDeclared.properties) declaredNames.push_back(p.name);
  for (const ZorSYPPropertyInfo& p : own) ownNames.push_back(p.name);
  // Equal lists also have equal lengths, which keeps properties[i] in range in the loop below.
  // Without stopping here, a class with one property more than its row would make that loop read
  // past the end of the row.
  ASSERT_EQ(declaredNames, ownNames);
  for (size_t i = 0; i < own.size(); ++i) {
    const DeclaredProperty& expected = iDeclared.properties[i];
    // From here on the names are known to match, so each message can name the property by the
    // class's own entry.
    EXPECT_EQ(expected.typeName, own[i].typeName) << own[i].name;
    EXPECT_EQ(expected.marker == kBool, own[i].isBool) << own[i].name;
    EXPECT_EQ(expected.access == kReadOnly, own[i].IsReadOnly()) << own[i].name;
  }
  // What the base declares is reached through the class as the base's own entry.
  if (const ZorMetaClass* base = iMeta.Base()) {
    // Pointers are compared, not contents: looking up a base property through the derived class
    // must return the base's own entry. For ZorDrwLegendTableLayoutVID, looking up "TitleHeight"
    // has to give the entry of ZorDbsLegendTableLayoutVID; a derived class that declared the name
    // again, even identically, would fail.
    for (const ZorSYPPropertyInfo* p : base->AllProperties())
      EXPECT_EQ(p, iMeta.FindProperty(p->name.c_str())) << p->name;
  }

  const std::vector<ZorSYPEventInfo>& events = iMeta.OwnEvents();
  // Only the count is checked before the loop, to keep events[i] of the row in range. The names
  // follow one by one inside it, so two swapped events are reported at both positions.
  ASSERT_EQ(iDeclared.events.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    const DeclaredEvent& expected = iDeclared.events[i];
    // Adds the event's name to each failure reported in this turn of the loop, since most of the
    // checks below carry no message of their own.
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(expected.name, events[i].name);
    ZorSYPEvent* pEvent = events[i].pEvent;
    // Has to stop here on null, because the mode, argument class and owner are read through this
    // pointer.
    ASSERT_NE(nullptr, pEvent);
    EXPECT_EQ(expected.accessor(), pEvent) << "the table holds the event its accessor hands out";
    EXPECT_EQ(expected.mode, pEvent->GetMode());
    // An event that travels with a more specific argument class would fail here; supporting one
    // means adding a column to DeclaredEvent.
    EXPECT_EQ(ZorSYPEventArgs::MetaObject(), pEvent->GetArgsMetaClass());
    // The owner must be this very meta object. An event belonging to the base class but listed in
    // the derived class's own table would fail.
    EXPECT_EQ(&iMeta, pEvent->GetOwnerMetaClass());
  }

  std::vector<std::string> handlers;
  for (const ZorSYPHandlerInfo& h : iMeta.OwnHandlers()) {
    // A handler listed by name but with nothing to call would pass the comparison of names below,
    // so the callable is checked separately. It is only tested for presence, never run.
    EXPECT_TRUE(h.call) << h.name;
    handlers.push_back(h.name);
  }
  // Compares whole lists, so the order of the handlers counts as well as their names.
  EXPECT_EQ(iDeclared.handlers, handlers);
}

// Checks both directions. The walk over the entries finds classes registered without a row or with
// tables that differ from it; the loop at the end finds rows that no builder entry accounts for.
// An ASSERT failing directly in this body ends the whole test, so later entries and the final loop
// are then not checked.
TEST_F(ZorClassTables, EveryRegisteredClassDeclaresTheTablesOfItsBehaviour) {
  // Names of the classes met under a MetaClassBuilder entry. Being a set, it gives a count of 0 or
  // 1 however many entries name the class.
  std::set<std::string> built;
  for (int i = 0; i < Info().entryCount; ++i) {
    const ZorModuleEntry& e = Info().entries[i];
    // Entries of other kinds are passed over before builder is called. The two kinds kept both
    // yield a meta class and are held to the same row.
    if (e.kind != ZorModuleEntryKind::MetaClassBuilder &&
        e.kind != ZorModuleEntryKind::IntrospectableAdapter)
      continue;
    const ZorMetaClass* meta = e.builder();
    // The message uses the entry's name, because without a meta class there is no class name to
    // show.
    ASSERT_NE(nullptr, meta) << e.name;
    SCOPED_TRACE(meta->ClassName());
    const DeclaredClass* declared = FindDeclared(meta->ClassName());
    ASSERT_NE(nullptr, declared) << "registered without a row of tables";
    // An adapter entry alone does not count as a builder, so a class registered only that way
    // fails in the final loop. The name is recorded before the tables are compared, so a
    // difference in the tables is not reported a second time as a missing builder.
    if (e.kind == ZorModuleEntryKind::MetaClassBuilder) built.insert(declared->className);
    ExpectTables(*declared, *meta);

    // Creates the object by class name through the dictionary, which tests more than the tables:
    // the registered name must lead to a real object whose type agrees with the declared base.
    ZorBaseUnknown_var created = ZorAdopt(ZorClassDictionary::Instance().Create(meta->ClassName()));
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->IsAKindOf(declared->baseName));
    // The reference is given up before the delayed destructions are processed. In the opposite
    // order this variable would still hold the object during that call, and its clean-up could not
    // be completed within its own turn of the loop.
    created = nullptr;
    ZorVidCtl::ProcessDelayedDestructions();
  }
  // Each row is a component a page creates by name, so its builder is registered.
  for (const DeclaredClass& c : DeclaredClasses())
    EXPECT_EQ(1u, built.count(c.className)) << c.className << ": no builder is registered";
}

}  // namespace

// Introspection tables of the legend table layout component and its two variants.

#include "ZorDbsDialogModule.h"
#include "ZorDbsLegendTableLayoutVID.h"
#include "ZorDrwLegendTableLayoutVID.h"
#include "ZorPavLegendTableLayoutVID.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorSettingRepository.h"

// Makes the legend table layout component and its two variants creatable by name and bindable from
// a page. The base table holds the whole set of properties, and the variants add only a factory
// and a link to it. For each laid-out quantity the names follow one scheme: X for the value,
// XNoOverload for its flag and XSettingKeys for the keys behind it. A property added for all three
// components therefore belongs in the base table alone.
const ZorMetaClass* ZorDbsLegendTableLayoutVIDSYPMetaClassBuilder() {
  using C = ZorDbsLegendTableLayoutVID;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorVidCtlTweakerint").DefaultFactory<C>();
    // Read only: the component supplies its repository and a page can pass it on, for instance to
    // a lock button or length editor, whose own SettingRepository properties can be set.
    b.ReadOnly("SettingRepository", "ZorSettingRepository", &C::GetSettingRepository);
    // The key lists have no setter, so a page can read but not replace them. Their type is the one
    // the lock button's SettingKeys property takes, which lets one lock cover several keys.
    // TitleHeightSettingKeys, for example, can feed the lock beside the title height.
    b.ReadOnly("TitleHeightSettingKeys", "ZorListOfZorString", &C::GetTitleHeightSettingKeys);
    b.ReadOnly("TitleAlignmentSettingKeys", "ZorListOfZorString", &C::GetTitleAlignmentSettingKeys);
    b.ReadOnly("ImageWidthSettingKeys", "ZorListOfZorString", &C::GetImageWidthSettingKeys);
    b.ReadOnly("ImageHeightSettingKeys", "ZorListOfZorString", &C::GetImageHeightSettingKeys);
    b.ReadOnly("ImageAlignmentSettingKeys", "ZorListOfZorString", &C::GetImageAlignmentSettingKeys);
    b.ReadOnly("LegendWidthSettingKeys", "ZorListOfZorString", &C::GetLegendWidthSettingKeys);
    b.ReadOnly("LegendAlignmentSettingKeys", "ZorListOfZorString",
               &C::GetLegendAlignmentSettingKeys);
    b.ReadOnly("CountPerViewWidthSettingKeys", "ZorListOfZorString",
               &C::GetCountPerViewWidthSettingKeys);
    b.ReadOnly("CountPerViewAlignmentSettingKeys", "ZorListOfZorString",
               &C::GetCountPerViewAlignmentSettingKeys);
    b.ReadOnly("TotalCountWidthSettingKeys", "ZorListOfZorString",
               &C::GetTotalCountWidthSettingKeys);
    b.ReadOnly("TotalCountAlignmentSettingKeys", "ZorListOfZorString",
               &C::GetTotalCountAlignmentSettingKeys);
    b.ReadOnly("HeadersHeightSettingKeys", "ZorListOfZorString", &C::GetHeadersHeightSettingKeys);
    b.ReadOnly("ReportedItemsHeightSettingKeys", "ZorListOfZorString",
               &C::GetReportedItemsHeightSettingKeys);
    // The NoOverload flags are two-way, like NoOverloadCheckState on the length editor and the
    // alignment flyout, so a tick made in either control can be written back here. Each flag is
    // separate from its value: changing TitleHeight does not go through this property.
    b.BoolProperty("TitleHeightNoOverload", &C::GetTitleHeightNoOverload,
                   &C::SetTitleHeightNoOverload);
    // Alignments are declared int to match the Alignment property of
    // ZorDbsAlignFlyoutWithNoOverload. That control numbers its entries from 1, so its second
    // entry, Item2, reads as 2, and it answers 0 when nothing is selected.
    b.Property("TitleAlignment", "int", &C::GetTitleAlignment, &C::SetTitleAlignment);
    b.BoolProperty("TitleAlignmentNoOverload", &C::GetTitleAlignmentNoOverload,
                   &C::SetTitleAlignmentNoOverload);
    b.BoolProperty("ImageWidthNoOverload", &C::GetImageWidthNoOverload,
                   &C::SetImageWidthNoOverload);
    b.BoolProperty("ImageHeight", &C::GetImageHeight, &C::SetImageHeight);
    b.BoolProperty("ImageHeightNoOverload", &C::GetImageHeightNoOverload,
                   &C::SetImageHeightNoOverload);
    b.Property("ImageAlignment", "int", &C::GetImageAlignment, &C::SetImageAlignment);
    b.BoolProperty("ImageAlignmentNoOverload", &C::GetImageAlignmentNoOverload,
                   &C::SetImageAlignmentNoOverload);
    b.BoolProperty("LegendWidthNoOverload", &C::GetLegendWidthNoOverload,
                   &C::SetLegendWidthNoOverload);
    b.Property("LegendAlignment", "int", &C::GetLegendAlignment, &C::SetLegendAlignment);
    b.BoolProperty("LegendAlignmentNoOverload", &C::GetLegendAlignmentNoOverload,
                   &C::SetLegendAlignmentNoOverload);
    b.BoolProperty("CountPerViewWidthNoOverload", &C::GetCountPerViewWidthNoOverload,
                   &C::SetCountPerViewWidthNoOverload);
    b.Property("CountPerViewAlignment", "int", &C::GetCountPerViewAlignment,
               &C::SetCountPerViewAlignment);
    b.BoolProperty("CountPerViewAlignmentNoOverload", &C::GetCountPerViewAlignmentNoOverload,
                   &C::SetCountPerViewAlignmentNoOverload);
    b.BoolProperty("TotalCountWidthNoOverload", &C::GetTotalCountWidthNoOverload,
                   &C::SetTotalCountWidthNoOverload);
    b.Property("TotalCountAlignment", "int", &C::GetTotalCountAlignment,
               &C::SetTotalCountAlignment);
    b.BoolProperty("TotalCountAlignmentNoOverload", &C::GetTotalCountAlignmentNoOverload,
                   &C::SetTotalCountAlignmentNoOverload);
    b.BoolProperty("HeadersHeightNoOverload", &C::GetHeadersHeightNoOverload,
                   &C::SetHeadersHeightNoOverload);
    b.BoolProperty("ReportedItemsHeightNoOverload", &C::GetReportedItemsHeightNoOverload,
                   &C::SetReportedItemsHeightNoOverload);
    // These lengths travel as text, the same type as the length editor's Text property, so a
    // binding between the two needs no conversion in the page.
    b.Property("TitleHeight", "ZorUnicodeString", &C::GetTitleHeight, &C::SetTitleHeight);
    b.Property("ImageWidth", "ZorUnicodeString", &C::GetImageWidth, &C::SetImageWidth);
    b.Property("LegendWidth", "ZorUnicodeString", &C::GetLegendWidth, &C::SetLegendWidth);
    b.Property("CountPerViewWidth", "ZorUnicodeString", &C::GetCountPerViewWidth,
               &C::SetCountPerViewWidth);
    b.Property("TotalCountWidth", "ZorUnicodeString", &C::GetTotalCountWidth,
               &C::SetTotalCountWidth);
    b.Property("HeadersHeight", "ZorUnicodeString", &C::GetHeadersHeight, &C::SetHeadersHeight);
    b.Property("ReportedItemsHeight", "ZorUnicodeString", &C::GetReportedItemsHeight,
               &C::SetReportedItemsHeight);
    // One unit text serves the whole component and has no setter, so a page can show it but not
    // change it.
    b.ReadOnly("LengthUnitText", "ZorUnicodeString", &C::GetLengthUnitText);
  });
}

// Registers this variant under its own name with its own factory, so creating it by name yields
// the derived object. The base is named by string and must match the class name exactly for the
// inherited properties to be found.
const ZorMetaClass* ZorPavLegendTableLayoutVIDSYPMetaClassBuilder() {
  using C = ZorPavLegendTableLayoutVID;
  // Every property is inherited from the base component.
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorDbsLegendTableLayoutVID").DefaultFactory<C>();
  });
}

// Follows the same pattern as the other variant: a separate factory and a link to the base table.
// A property declared here would exist for this variant only.
const ZorMetaClass* ZorDrwLegendTableLayoutVIDSYPMetaClassBuilder() {
  using C = ZorDrwLegendTableLayoutVID;
  // Every property is inherited from the base component.
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorDbsLegendTableLayoutVID").DefaultFactory<C>();
  });
}

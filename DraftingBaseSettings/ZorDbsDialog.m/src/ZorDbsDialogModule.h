#pragma once

// The registration table of the module, in the order the host lists it. Each component adds its
// line here; the builders it names are defined with the tables, in each class's own source.

#include "ZorExport.h"
#include "ZorModuleInfo.h"

// The custom lists' dialog, its rows and its opener button.
#define ZOR_DBS_CUSTOM_LIST_REGISTRATIONS                 \
  ZOR_BUILDER(ZorDbsManageCustomListVID)                  \
  ZOR_BUILDER(ZorDbsTableSortCustomListItem)              \
  ZOR_BUILDER(ZorDbsCustomListsUsedToSortTablesButtonVID) \
  ZOR_ADAPTER(ZorDbsTableSortCustomListItem)

// The representation chooser and its six concrete choosers.
#define ZOR_DBS_PLM_CHOOSER_REGISTRATIONS     \
  ZOR_BUILDER(ZorDbsSheetPLMStandardsVID)     \
  ZOR_BUILDER(ZorDftTemplateStandardsVID)     \
  ZOR_BUILDER(ZorDifWemStandardsVID)          \
  ZOR_BUILDER(ZorVusSheetPLMStandardsVID)     \
  ZOR_BUILDER(ZorDrwFrameTemplateVID)         \
  ZOR_BUILDER(ZorDrwRevisionTableTemplateVID) \
  ZOR_BUILDER(ZorDrwTitleBlockTemplateVID)

#define ZOR_DBS_DIALOG_REGISTRATIONS            \
  ZOR_BUILDER(ZorDbsLockButtonVID)              \
  ZOR_BUILDER(ZorDbsPlusAndLabelLineVID)        \
  ZOR_BUILDER(ZorDbsLegendTableLayoutVID)       \
  ZOR_BUILDER(ZorPavLegendTableLayoutVID)       \
  ZOR_BUILDER(ZorDrwLegendTableLayoutVID)       \
  ZOR_FLYOUT_REGISTRATIONS                      \
  ZOR_BUILDER(ZorDbsAlignFlyoutWithNoOverload)  \
  ZOR_BUILDER(ZorDbsDoubleEditorWithNoOverload) \
  ZOR_BUILDER(ZorDbsOptRenderStyleFlyoutVID)    \
  ZOR_DBS_CUSTOM_LIST_REGISTRATIONS             \
  ZOR_DBS_PLM_CHOOSER_REGISTRATIONS

// The flyout control (its data, widgets and the collection interfaces they implement).
#define ZOR_FLYOUT_REGISTRATIONS          \
  ZOR_BUILDER(ZorDbuFlyoutDataItemIcon)   \
  ZOR_BUILDER(ZorDbuFlyoutSectionData)    \
  ZOR_BUILDER(ZorDbuVIDFlyout)            \
  ZOR_BUILDER(ZorDbuVIDFlyoutItem)        \
  ZOR_BUILDER(ZorDbuVIDFlyoutSection)     \
  ZOR_BUILDER(ZorDbuVIDFlyoutButton)      \
  ZOR_FACTORY(ZorDbuFlyoutDataItemIcon)   \
  ZOR_FACTORY(ZorDbuFlyoutSectionData)    \
  ZOR_ADAPTER(ZorDbuFlyoutDataItemIcon)   \
  ZOR_ADAPTER(ZorDbuFlyoutSectionData)    \
  ZOR_COLLECTION(ZorDbuFlyoutSectionData) \
  ZOR_COLLECTION(ZorDbuVIDFlyout)         \
  ZOR_COLLECTION(ZorDbuVIDFlyoutSection)

#define ZOR_BUILDER(Class) const ZorMetaClass* Class##SYPMetaClassBuilder();
#define ZOR_FACTORY(Class) ZorBaseUnknown* Class##Factory();
#define ZOR_ADAPTER(Class) const ZorMetaClass* Class##SYPIntrospectableAdapter();
#define ZOR_COLLECTION(Class)
ZOR_DBS_DIALOG_REGISTRATIONS
#undef ZOR_BUILDER
#undef ZOR_FACTORY
#undef ZOR_ADAPTER
#undef ZOR_COLLECTION

extern "C" ZOR_EXPORT const ZorModuleInfo* ZorDbsDialog_GetModuleInfo();

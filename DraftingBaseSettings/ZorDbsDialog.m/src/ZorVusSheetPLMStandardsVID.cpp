/*
 * Sets up the shared standards chooser for the "PLMEditorColor" settings. The constructor passes
 * the names and calls Init, the overrides supply the drafting standard names and the knowledge
 * type, and the macros define the accessors, including the one for "IsStandardPLM".
 */
#include "ZorVusSheetPLMStandardsVID.h"

#include "ZorDbsPLMSettingAccessors.h"
#include "ZorSettingInfo.h"

ZorImplementClass(ZorVusSheetPLMStandardsVID, ZorDbsSheetPLMStandardsVID, "DraftingBaseSettings");

ZorVusSheetPLMStandardsVID::ZorVusSheetPLMStandardsVID()
    : ZorDbsSheetPLMStandardsVID("PLMEditorColor", "standard", "StandardPLMAdd",
                                 "StandardPLMRemove") {
  // At this point virtual calls resolve to the overrides below, which is not so in the base
  // constructor.
  Init();
}

ZorVusSheetPLMStandardsVID::~ZorVusSheetPLMStandardsVID() = default;

int ZorVusSheetPLMStandardsVID::GetDefaultIndex() {
  return 1;
}

void ZorVusSheetPLMStandardsVID::GetStaticListOfTypedFolder(ZorListValZorUnicodeString& oList) {
  GetDraftingStandardNames(oList);
}

HRESULT ZorVusSheetPLMStandardsVID::GetTemplateKnowledgeType(
    ZorString& oTypeName, ZorListValZorListValZorUnicodeString& oAttributes) {
  oTypeName = "DIFStandardRep";
  // The caller's list may hold old entries; the type is returned without attributes.
  oAttributes.RemoveAll();
  return S_OK;
}

// The first three names must equal those passed to the base constructor.
ZOR_DBS_DEFINE_PLM_SETTING_ACCESSORS(ZorVusSheetPLMStandardsVID, "standard", "StandardPLMAdd",
                                     "StandardPLMRemove", "NumOfStandardPLM", "StandardPLM",
                                     "StandardPLMID")
ZOR_DBS_DEFINE_PLM_ISPLM_ACCESSORS(ZorVusSheetPLMStandardsVID, "IsStandardPLM")

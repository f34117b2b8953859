/*
 * Sets up the shared chooser for title block templates in the drafting options. The constructor
 * passes the setting names and calls Init, the overrides describe the static list and the
 * knowledge type to look for, and the macro defines the accessors. The reference flag is answered
 * without reading a setting.
 */
#include "ZorDrwTitleBlockTemplateVID.h"

#include "ZorDbsPLMSettingAccessors.h"
#include "ZorSettingInfo.h"

ZorImplementClass(ZorDrwTitleBlockTemplateVID, ZorDbsSheetPLMStandardsVID, "DraftingBaseSettings");

ZorDrwTitleBlockTemplateVID::ZorDrwTitleBlockTemplateVID()
    : ZorDbsSheetPLMStandardsVID("DraftingOptions", "TitleBlockTemplate", "TitleBlockTemplateAdd",
                                 "TitleBlockTemplateRemove") {
  // Kept in the derived constructor because virtual calls during base construction would miss this
  // class's overrides.
  Init();
}

ZorDrwTitleBlockTemplateVID::~ZorDrwTitleBlockTemplateVID() = default;

int ZorDrwTitleBlockTemplateVID::GetDefaultIndex() {
  return 0;
}

void ZorDrwTitleBlockTemplateVID::GetStaticListOfTypedFolder(ZorListValZorUnicodeString& oList) {
  // Drops earlier content, so the caller gets one entry and not an extended list.
  oList.RemoveAll();
  oList.Append("");
}

HRESULT ZorDrwTitleBlockTemplateVID::GetTemplateKnowledgeType(
    ZorString& oTypeName, ZorListValZorListValZorUnicodeString& oAttributes) {
  oTypeName = "OskRepReference";
  // Emptied first so that the result holds just the two pairs below.
  oAttributes.RemoveAll();
  oAttributes.Append({"V_discipline", "Drafting"});
  oAttributes.Append({"V_usage", "DraftingRepresentation"});
  return S_OK;
}

// The choice is always a reference, so nothing is read.
HRESULT ZorDrwTitleBlockTemplateVID::GetSysIsRepresentationPLM(unsigned char& oIsPLM) {
  oIsPLM = 1;
  return S_OK;
}

// Shares its first three names with the constructor; a rename has to cover both places.
ZOR_DBS_DEFINE_PLM_SETTING_ACCESSORS(ZorDrwTitleBlockTemplateVID, "TitleBlockTemplate",
                                     "TitleBlockTemplateAdd", "TitleBlockTemplateRemove",
                                     "NumOfTitleBlockTemplates", "TitleBlockTemplates",
                                     "TitleBlockTemplateIDs")

/*
 * Sets up the shared chooser for frame templates in the drafting options. The constructor passes
 * the setting names and calls Init; the overrides supply a one-entry static list and a knowledge
 * type with two attributes. The reference flag is answered in code, so only the setting accessors
 * come from a macro.
 */
#include "ZorDrwFrameTemplateVID.h"

#include "ZorDbsPLMSettingAccessors.h"
#include "ZorSettingInfo.h"

ZorImplementClass(ZorDrwFrameTemplateVID, ZorDbsSheetPLMStandardsVID, "DraftingBaseSettings");

ZorDrwFrameTemplateVID::ZorDrwFrameTemplateVID()
    : ZorDbsSheetPLMStandardsVID("DraftingOptions", "FrameTemplate", "FrameTemplateAdd",
                                 "FrameTemplateRemove") {
  Init();
}

ZorDrwFrameTemplateVID::~ZorDrwFrameTemplateVID() = default;

int ZorDrwFrameTemplateVID::GetDefaultIndex() {
  return 0;
}

void ZorDrwFrameTemplateVID::GetStaticListOfTypedFolder(ZorListValZorUnicodeString& oList) {
  // Clearing first leaves exactly one entry, whatever the list held before.
  oList.RemoveAll();
  oList.Append("");
}

HRESULT ZorDrwFrameTemplateVID::GetTemplateKnowledgeType(
    ZorString& oTypeName, ZorListValZorListValZorUnicodeString& oAttributes) {
  oTypeName = "OskRepReference";
  oAttributes.RemoveAll();
  // Each entry pairs an attribute name with its value.
  oAttributes.Append({"V_discipline", "Drafting"});
  oAttributes.Append({"V_usage", "DraftingRepresentation"});
  return S_OK;
}

// The choice is always a reference, so nothing is read.
HRESULT ZorDrwFrameTemplateVID::GetSysIsRepresentationPLM(unsigned char& oIsPLM) {
  oIsPLM = 1;
  return S_OK;
}

// The first three names repeat those of the base constructor and must stay equal to them.
ZOR_DBS_DEFINE_PLM_SETTING_ACCESSORS(ZorDrwFrameTemplateVID, "FrameTemplate", "FrameTemplateAdd",
                                     "FrameTemplateRemove", "NumOfFrameTemplates", "FrameTemplates",
                                     "FrameTemplateIDs")

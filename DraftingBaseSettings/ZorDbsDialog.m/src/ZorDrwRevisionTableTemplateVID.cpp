/*
 * Sets up the shared chooser for revision table templates in the drafting options. The constructor
 * passes the setting names to the base class and then calls Init, while the overrides supply the
 * static list, the default index and the knowledge type. The reference flag is fixed in code and
 * the remaining accessors come from the macro.
 */
#include "ZorDrwRevisionTableTemplateVID.h"

#include "ZorDbsPLMSettingAccessors.h"
#include "ZorSettingInfo.h"

ZorImplementClass(ZorDrwRevisionTableTemplateVID, ZorDbsSheetPLMStandardsVID,
                  "DraftingBaseSettings");

ZorDrwRevisionTableTemplateVID::ZorDrwRevisionTableTemplateVID()
    : ZorDbsSheetPLMStandardsVID("DraftingOptions", "RevisionTableTemplate",
                                 "RevisionTableTemplateAdd", "RevisionTableTemplateRemove") {
  // Runs once the base part is built, so virtual calls from it find the overrides below.
  Init();
}

ZorDrwRevisionTableTemplateVID::~ZorDrwRevisionTableTemplateVID() = default;

int ZorDrwRevisionTableTemplateVID::GetDefaultIndex() {
  return 0;
}

void ZorDrwRevisionTableTemplateVID::GetStaticListOfTypedFolder(ZorListValZorUnicodeString& oList) {
  // The list is emptied before the append, so repeated calls with one list still give a single
  // entry.
  oList.RemoveAll();
  oList.Append("");
}

HRESULT ZorDrwRevisionTableTemplateVID::GetTemplateKnowledgeType(
    ZorString& oTypeName, ZorListValZorListValZorUnicodeString& oAttributes) {
  oTypeName = "OskRepReference";
  // Without this, a reused list would collect the two pairs again on each call.
  oAttributes.RemoveAll();
  oAttributes.Append({"V_discipline", "Drafting"});
  oAttributes.Append({"V_usage", "DraftingRepresentation"});
  return S_OK;
}

// The choice is always a reference, so nothing is read.
HRESULT ZorDrwRevisionTableTemplateVID::GetSysIsRepresentationPLM(unsigned char& oIsPLM) {
  oIsPLM = 1;
  return S_OK;
}

// The choice, add and remove names must match the ones in the constructor.
ZOR_DBS_DEFINE_PLM_SETTING_ACCESSORS(ZorDrwRevisionTableTemplateVID, "RevisionTableTemplate",
                                     "RevisionTableTemplateAdd", "RevisionTableTemplateRemove",
                                     "NumOfRevisionTableTemplates", "RevisionTableTemplates",
                                     "RevisionTableTemplateIDs")

/*
 * Sets up the shared standards chooser for the ZorTPSEditor options. The constructor names the
 * settings and then calls Init, the overrides supply the standard names, the knowledge type and
 * the maturity rule, and the macros define the accessors.
 */
#include "ZorDifWemStandardsVID.h"

#include "ZorDbsPLMMaturityPolicy.h"
#include "ZorDbsPLMSettingAccessors.h"
#include "ZorSettingInfo.h"

ZorImplementClass(ZorDifWemStandardsVID, ZorDbsSheetPLMStandardsVID, "DraftingBaseSettings");

ZorDifWemStandardsVID::ZorDifWemStandardsVID()
    : ZorDbsSheetPLMStandardsVID("ZorTPSEditor", "standard_PLM", "StandardPLMAdd",
                                 "StandardPLMRemove") {
  // Virtual calls made from here reach this class's overrides, which they would not during base
  // construction.
  Init();
}

ZorDifWemStandardsVID::~ZorDifWemStandardsVID() = default;

int ZorDifWemStandardsVID::GetDefaultIndex() {
  return 1;
}

void ZorDifWemStandardsVID::GetStaticListOfTypedFolder(ZorListValZorUnicodeString& oList) {
  GetDraftingStandardNames(oList);
}

HRESULT ZorDifWemStandardsVID::GetTemplateKnowledgeType(
    ZorString& oTypeName, ZorListValZorListValZorUnicodeString& oAttributes) {
  oTypeName = "DIFStandardRep";
  // An emptied list means no attributes accompany the type.
  oAttributes.RemoveAll();
  return S_OK;
}

unsigned char ZorDifWemStandardsVID::ShouldMaturityBeInReleasedState() {
  return ZorDbsPLMMaturityPolicy::MaturityMustBeReleased();
}

void ZorDifWemStandardsVID::ShowInvalidMaturityWarningMsg() {
  ZorUnicodeString title, text;
  ZorDbsPLMMaturityPolicy::WarningTexts(title, text);
  ShowInvalidSelectionWarningMsg(title, text);
}

// The choice itself is "standard_PLM", while the other names have no underscore; the first three
// must match those given to the base constructor.
ZOR_DBS_DEFINE_PLM_SETTING_ACCESSORS(ZorDifWemStandardsVID, "standard_PLM", "StandardPLMAdd",
                                     "StandardPLMRemove", "NumOfStandardPLM", "StandardPLM",
                                     "StandardPLMID")
ZOR_DBS_DEFINE_PLM_ISPLM_ACCESSORS(ZorDifWemStandardsVID, "IsStandardPLM")

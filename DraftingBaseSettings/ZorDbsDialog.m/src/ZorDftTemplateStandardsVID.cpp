/*
 * Sets up the shared standards chooser for the drafting template options, with the choice held
 * under "standard". The constructor hands the setting names to the base class, the overrides
 * supply the list, the type and the maturity rule, and the macros at the end define the setting
 * accessors.
 */
#include "ZorDftTemplateStandardsVID.h"

#include "ZorDbsPLMMaturityPolicy.h"
#include "ZorDbsPLMSettingAccessors.h"
#include "ZorSettingInfo.h"

ZorImplementClass(ZorDftTemplateStandardsVID, ZorDbsSheetPLMStandardsVID, "DraftingBaseSettings");

ZorDftTemplateStandardsVID::ZorDftTemplateStandardsVID()
    : ZorDbsSheetPLMStandardsVID("DraftingTemplateOptions", "standard", "StandardPLMAdd",
                                 "StandardPLMRemove") {
  // Called in this constructor's body, where virtual calls reach this class's overrides; from the
  // base constructor they would not.
  Init();
}

ZorDftTemplateStandardsVID::~ZorDftTemplateStandardsVID() = default;

int ZorDftTemplateStandardsVID::GetDefaultIndex() {
  return 1;
}

void ZorDftTemplateStandardsVID::GetStaticListOfTypedFolder(ZorListValZorUnicodeString& oList) {
  GetDraftingStandardNames(oList);
}

HRESULT ZorDftTemplateStandardsVID::GetTemplateKnowledgeType(
    ZorString& oTypeName, ZorListValZorListValZorUnicodeString& oAttributes) {
  oTypeName = "DIFStandardRep";
  // Clears whatever the caller's list held, so the type goes out with no attributes.
  oAttributes.RemoveAll();
  return S_OK;
}

unsigned char ZorDftTemplateStandardsVID::ShouldMaturityBeInReleasedState() {
  return ZorDbsPLMMaturityPolicy::MaturityMustBeReleased();
}

// The texts come from the same policy class as the released-state rule above.
void ZorDftTemplateStandardsVID::ShowInvalidMaturityWarningMsg() {
  ZorUnicodeString title, text;
  ZorDbsPLMMaturityPolicy::WarningTexts(title, text);
  ShowInvalidSelectionWarningMsg(title, text);
}

// Repeats the three names passed to the base constructor; they have to change together.
ZOR_DBS_DEFINE_PLM_SETTING_ACCESSORS(ZorDftTemplateStandardsVID, "standard", "StandardPLMAdd",
                                     "StandardPLMRemove", "NumOfStandardPLM", "StandardPLM",
                                     "StandardPLMID")
ZOR_DBS_DEFINE_PLM_ISPLM_ACCESSORS(ZorDftTemplateStandardsVID, "IsStandardPLM")

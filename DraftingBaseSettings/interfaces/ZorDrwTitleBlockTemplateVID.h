#pragma once

// The title block template of drawings. Static names: the single name "", which stands for no
// template and is the entry after a removal; PLM type "OskRepReference" with V_discipline
// "Drafting" and V_usage "DraftingRepresentation", of any maturity. There is no IsPLM setting: the
// choice is always looked up among the references.

#include "ZorDbsSheetPLMStandardsVID.h"

class ZOR_DBS_EXPORT ZorDrwTitleBlockTemplateVID : public ZorDbsSheetPLMStandardsVID {
  ZorDeclareClass;

 public:
  ZorDrwTitleBlockTemplateVID();
  ~ZorDrwTitleBlockTemplateVID() override;

  // ZorDbsSheetPLMStandardsVID:
  int GetDefaultIndex() override;
  void GetStaticListOfTypedFolder(ZorListValZorUnicodeString& oList) override;
  HRESULT GetTemplateKnowledgeType(ZorString& oTypeName,
                                   ZorListValZorListValZorUnicodeString& oAttributes) override;
  ZOR_DBS_PLM_SETTING_ACCESSORS
};
ZorDeclareReferences(ZorDrwTitleBlockTemplateVID);

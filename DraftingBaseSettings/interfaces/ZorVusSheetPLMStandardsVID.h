#pragma once

// The drafting standard of the PLM editor's sheets; PLM standards of any maturity.
// Static names: the drafting standards; PLM type "DIFStandardRep"; after a removal, entry 1.

#include "ZorDbsSheetPLMStandardsVID.h"

class ZOR_DBS_EXPORT ZorVusSheetPLMStandardsVID : public ZorDbsSheetPLMStandardsVID {
  ZorDeclareClass;

 public:
  ZorVusSheetPLMStandardsVID();
  ~ZorVusSheetPLMStandardsVID() override;

  // ZorDbsSheetPLMStandardsVID:
  int GetDefaultIndex() override;
  void GetStaticListOfTypedFolder(ZorListValZorUnicodeString& oList) override;
  HRESULT GetTemplateKnowledgeType(ZorString& oTypeName,
                                   ZorListValZorListValZorUnicodeString& oAttributes) override;
  ZOR_DBS_PLM_SETTING_ACCESSORS
  ZOR_DBS_PLM_ISPLM_ACCESSORS
};
ZorDeclareReferences(ZorVusSheetPLMStandardsVID);

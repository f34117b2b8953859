#pragma once

// The drafting standard of drafting templates; a PLM standard must be released unless the host
// is connected to the "TST" provider (Zor_CheckMaturityEvenIfTST_LA asks for the check there too).
// Static names: the drafting standards; PLM type "DIFStandardRep"; after a removal, entry 1.

#include "ZorDbsSheetPLMStandardsVID.h"

class ZOR_DBS_EXPORT ZorDftTemplateStandardsVID : public ZorDbsSheetPLMStandardsVID {
  ZorDeclareClass;

 public:
  ZorDftTemplateStandardsVID();
  ~ZorDftTemplateStandardsVID() override;

  // ZorDbsSheetPLMStandardsVID:
  int GetDefaultIndex() override;
  void GetStaticListOfTypedFolder(ZorListValZorUnicodeString& oList) override;
  HRESULT GetTemplateKnowledgeType(ZorString& oTypeName,
                                   ZorListValZorListValZorUnicodeString& oAttributes) override;
  unsigned char ShouldMaturityBeInReleasedState() override;
  void ShowInvalidMaturityWarningMsg() override;
  ZOR_DBS_PLM_SETTING_ACCESSORS
  ZOR_DBS_PLM_ISPLM_ACCESSORS
};
ZorDeclareReferences(ZorDftTemplateStandardsVID);

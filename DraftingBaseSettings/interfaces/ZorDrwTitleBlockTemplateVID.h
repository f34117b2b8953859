#pragma once

// The title block template of drawings. Its repository, keys, static names, PLM type and maturity
// rule are its row of the choosers' descriptor table.

#include "ZorDbsSheetPLMStandardsVID.h"

class ZOR_DBS_EXPORT ZorDrwTitleBlockTemplateVID : public ZorDbsSheetPLMStandardsVID {
  ZorDeclareClass;

 public:
  ZorDrwTitleBlockTemplateVID();
  ~ZorDrwTitleBlockTemplateVID() override;
};
ZorDeclareReferences(ZorDrwTitleBlockTemplateVID);

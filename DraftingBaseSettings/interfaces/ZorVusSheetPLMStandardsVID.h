#pragma once

// The drafting standard of the PLM editor's sheets. Its repository, keys, static names, PLM type
// and maturity rule are its row of the choosers' descriptor table.

#include "ZorDbsSheetPLMStandardsVID.h"

class ZOR_DBS_EXPORT ZorVusSheetPLMStandardsVID : public ZorDbsSheetPLMStandardsVID {
  ZorDeclareClass;

 public:
  ZorVusSheetPLMStandardsVID();
  ~ZorVusSheetPLMStandardsVID() override;
};
ZorDeclareReferences(ZorVusSheetPLMStandardsVID);

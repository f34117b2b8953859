#pragma once

// The frame template of drawings. Its repository, keys, static names, PLM type and maturity
// rule are its row of the choosers' descriptor table.

#include "ZorDbsSheetPLMStandardsVID.h"

class ZOR_DBS_EXPORT ZorDrwFrameTemplateVID : public ZorDbsSheetPLMStandardsVID {
  ZorDeclareClass;

 public:
  ZorDrwFrameTemplateVID();
  ~ZorDrwFrameTemplateVID() override;
};
ZorDeclareReferences(ZorDrwFrameTemplateVID);

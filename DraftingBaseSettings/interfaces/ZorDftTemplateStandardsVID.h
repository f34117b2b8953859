#pragma once

// The drafting standard of drafting templates. Its repository, keys, static names, PLM type and
// maturity rule are its row of the choosers' descriptor table.

#include "ZorDbsSheetPLMStandardsVID.h"

class ZOR_DBS_EXPORT ZorDftTemplateStandardsVID : public ZorDbsSheetPLMStandardsVID {
  ZorDeclareClass;

 public:
  ZorDftTemplateStandardsVID();
  ~ZorDftTemplateStandardsVID() override;
};
ZorDeclareReferences(ZorDftTemplateStandardsVID);

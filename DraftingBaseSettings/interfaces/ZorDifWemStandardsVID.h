#pragma once

// The drafting standard of the annotation editor. Its repository, keys, static names, PLM type and
// maturity rule are its row of the choosers' descriptor table.

#include "ZorDbsSheetPLMStandardsVID.h"

class ZOR_DBS_EXPORT ZorDifWemStandardsVID : public ZorDbsSheetPLMStandardsVID {
  ZorDeclareClass;

 public:
  ZorDifWemStandardsVID();
  ~ZorDifWemStandardsVID() override;
};
ZorDeclareReferences(ZorDifWemStandardsVID);

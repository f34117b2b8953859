#pragma once

// The revision table template of drawings. Its repository, keys, static names, PLM type and
// maturity rule are its row of the choosers' descriptor table.

#include "ZorDbsSheetPLMStandardsVID.h"

class ZOR_DBS_EXPORT ZorDrwRevisionTableTemplateVID : public ZorDbsSheetPLMStandardsVID {
  ZorDeclareClass;

 public:
  ZorDrwRevisionTableTemplateVID();
  ~ZorDrwRevisionTableTemplateVID() override;
};
ZorDeclareReferences(ZorDrwRevisionTableTemplateVID);

#pragma once

#include "ZorDbsLegendTableLayoutVID.h"

// The legend table options of the 2D layout tools ("ZorPavToolsOptions").
class ZOR_DBS_EXPORT ZorPavLegendTableLayoutVID : public ZorDbsLegendTableLayoutVID {
  ZorDeclareClass;

 public:
  ZorPavLegendTableLayoutVID();
  ~ZorPavLegendTableLayoutVID() override;
};

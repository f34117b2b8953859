#pragma once

#include "ZorDbsLegendTableLayoutVID.h"

// The legend table options of the drafting options ("DraftingOptions").
class ZOR_DBS_EXPORT ZorDrwLegendTableLayoutVID : public ZorDbsLegendTableLayoutVID {
  ZorDeclareClass;

 public:
  ZorDrwLegendTableLayoutVID();
  ~ZorDrwLegendTableLayoutVID() override;
};

#pragma once

// A separator line between the entries of a flyout's popup.

#include "ZorDbuFlyoutData.h"

class ZOR_DBS_EXPORT ZorDbuFlyoutDataSeparator : public ZorDbuFlyoutData {
  ZorDeclareClass;

 public:
  ZorDbuFlyoutDataSeparator();
  ~ZorDbuFlyoutDataSeparator() override;
};
ZorDeclareReferences(ZorDbuFlyoutDataSeparator);

#pragma once

// The popup widget of a flyout separator: a line, drawn by its style sheet.

#include "ZorDbsDialogExport.h"
#include "ZorDbuFlyoutDataSeparator.h"
#include "ZorVidCtl.h"

class ZOR_DBS_EXPORT ZorDbuVIDFlyoutItemSeparator : public ZorVidCtl {
  ZorDeclareClass;

 public:
  explicit ZorDbuVIDFlyoutItemSeparator(ZorDbuFlyoutDataSeparator* ipDataSeparator);
  ~ZorDbuVIDFlyoutItemSeparator() override;
};
ZorDeclareReferences(ZorDbuVIDFlyoutItemSeparator);

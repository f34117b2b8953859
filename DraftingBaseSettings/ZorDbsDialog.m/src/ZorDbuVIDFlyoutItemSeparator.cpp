/*
 * A separator widget defined by its style alone: it takes only its name from the data, and null
 * data leaves it unnamed and unstyled.
 */
#include "ZorDbuVIDFlyoutItemSeparator.h"

#include "ZorCheck.h"

ZorImplementClass(ZorDbuVIDFlyoutItemSeparator, ZorVidCtl, "DraftingBaseSettings");

ZorDbuVIDFlyoutItemSeparator::ZorDbuVIDFlyoutItemSeparator(
    ZorDbuFlyoutDataSeparator* ipDataSeparator) {
  if (!ZOR_CHECK_PTR(ipDataSeparator)) return;
  SetName(ipDataSeparator->GetID());
  SetCustomStyle("ZorDbuVIDFlyoutItemSeparator.sypstyle", "Default", "");
}

ZorDbuVIDFlyoutItemSeparator::~ZorDbuVIDFlyoutItemSeparator() = default;

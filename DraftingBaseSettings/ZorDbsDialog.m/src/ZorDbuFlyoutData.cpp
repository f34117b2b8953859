#include "ZorDbuFlyoutData.h"

#include "ZorCheck.h"

ZorImplementClass(ZorDbuFlyoutData, ZorBaseUnknown, "DraftingBaseSettings");

ZorDbuFlyoutData::ZorDbuFlyoutData() = default;

ZorDbuFlyoutData::~ZorDbuFlyoutData() = default;

unsigned char ZorDbuFlyoutData::IsEqual(ZorDbuFlyoutData* ipFlyoutData) {
  if (!ZOR_CHECK_PTR(ipFlyoutData)) return 0;
  // Identity is the ID alone: an item and a separator with one ID are the same entry.
  return _sID == ipFlyoutData->_sID ? 1 : 0;
}

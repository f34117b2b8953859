/*
 * Holds the state of one flyout entry and passes enability changes and rebuild requests on to the
 * widget set as its parent. Without a parent the data still changes, and nothing is redrawn.
 */
#include "ZorDbuFlyoutData.h"
#include "ZorDbuVIDFlyoutItem.h"

ZorImplementClass(ZorDbuFlyoutDataItem, ZorDbuFlyoutData, "DraftingBaseSettings");

ZorDbuFlyoutDataItem::ZorDbuFlyoutDataItem() : _iEnableFlag(1) {}

ZorDbuFlyoutDataItem::~ZorDbuFlyoutDataItem() = default;

void ZorDbuFlyoutDataItem::SetEnableFlag(unsigned char iEnableFlag) {
  if (_iEnableFlag == iEnableFlag) return;
  _iEnableFlag = iEnableFlag;
  // The one data change shown at once: a disabled entry must not stay pickable.
  if (ZorDbuVIDFlyoutItem* parent = GetParent()) parent->RefreshEnability();
}

void ZorDbuFlyoutDataItem::SetShortHelp(const ZorUnicodeString& iShortHelp) {
  if (_sShortHelp == iShortHelp) return;
  _sShortHelp = iShortHelp;
}

void ZorDbuFlyoutDataItem::SetParent(ZorDbuVIDFlyoutItem* ipParent) {
  _parent = ipParent;
}

// Null when no parent is set or it is not a flyout item widget, so callers test the answer.
ZorDbuVIDFlyoutItem* ZorDbuFlyoutDataItem::GetParent() const {
  return dynamic_cast<ZorDbuVIDFlyoutItem*>(_parent.Get());
}

void ZorDbuFlyoutDataItem::RebuildWidget() {
  if (ZorDbuVIDFlyoutItem* parent = GetParent()) parent->RebuildWidget();
}

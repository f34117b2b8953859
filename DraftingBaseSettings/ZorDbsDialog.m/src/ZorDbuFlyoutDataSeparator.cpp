/*
 * Gives separators a type of their own, which ZorDbuVIDFlyout::Append recognises by a cast.
 */
#include "ZorDbuFlyoutDataSeparator.h"

ZorImplementClass(ZorDbuFlyoutDataSeparator, ZorDbuFlyoutData, "DraftingBaseSettings");

ZorDbuFlyoutDataSeparator::ZorDbuFlyoutDataSeparator() = default;

ZorDbuFlyoutDataSeparator::~ZorDbuFlyoutDataSeparator() = default;

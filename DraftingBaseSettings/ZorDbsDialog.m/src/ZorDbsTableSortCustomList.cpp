/*
 * Registers the custom list class with its base and module.
 */
#include "ZorDbsTableSortCustomList.h"

ZorImplementClass(ZorDbsTableSortCustomList, ZorBaseUnknown, "DraftingBaseSettings");

#pragma once

// A database level's repository written out as the settings file of that repository would hold
// it, so that a store takes it as it takes a directory level's file.

#include <string>

#include "ZorSiteLevel.h"

// The rows as a usual settings file. False when a value is not one JSON value of its own, which
// set into the file would show as keys or locks that the rows do not hold: the rows are then to
// be taken one by one, with reports.
bool ZorSiteFileText(const ZorSiteRepository& iRows, std::string& oBytes);

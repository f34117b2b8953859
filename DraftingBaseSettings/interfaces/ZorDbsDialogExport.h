#pragma once

#include "ZorExport.h"

// Classes and operations of the module that other modules call.
#define ZOR_DBS_EXPORT ZOR_EXPORT

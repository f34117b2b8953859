#pragma once

// The host's error log: one line of text, as the check facility's sink receives it.

#include "ZorExport.h"

ZOR_EXPORT void ZorSysLogError(const char* iText);

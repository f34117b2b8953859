#pragma once

#include "ZorExport.h"

// The value of an environment variable, or null when it is not defined; also null for a null or
// empty name and for a name holding '='. The text belongs to the environment; copy it before
// changing the environment.
ZOR_EXPORT const char* ZorGetEnv(const char* iName);

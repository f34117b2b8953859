#pragma once

// The list types the module names.

#include "ZorBaseUnknown.h"
#include "ZorListVal.h"
#include "ZorString.h"
#include "ZorUnicodeString.h"

typedef ZorListVal<ZorUnicodeString> ZorListValZorUnicodeString;
typedef ZorListVal<ZorString> ZorListValZorString;
typedef ZorListVal<ZorBaseUnknown_var> ZorListValZorBaseUnknown_var;

#pragma once

// Services of the drafting options for other modules.

#include "ZorDbsDialogExport.h"

class ZOR_DBS_EXPORT ZorDbsServices {
 public:
  // Brings the custom lists of a setting repository in line after its options were reset to
  // the administrator's values: the remaining lists get their administered content back, and
  // the keys of lists that disappeared are deleted. Does not save the repository.
  static void ResetCustomLists(const char* iRepositoryName);
};

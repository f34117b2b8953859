#pragma once

// Checks whose report text must stay exactly as the logs have always shown it. A condition
// written in the code would be respaced by the formatter and so change its text; these take the
// text apart from the condition.

#include "ZorCheck.h"

#define ZOR_DBU_CHECK(cond, text)                                                              \
  ((cond) ? true                                                                               \
          : (ZorCheckFacility::Report(ZorCheckKind::FalseCondition, text, __FILE__, __LINE__), \
             false))
#define ZOR_DBU_CHECK_PTR(p, text) \
  ((p) ? true                      \
       : (ZorCheckFacility::Report(ZorCheckKind::NullPointer, text, __FILE__, __LINE__), false))
#define ZOR_DBU_REPORT_NULL(text) \
  (ZorCheckFacility::Report(ZorCheckKind::NullPointer, text, __FILE__, __LINE__))

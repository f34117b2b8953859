#include "ZorSysLogError.h"

#include "ZorCheck.h"

void ZorSysLogError(const char* iText) {
  // Lines written by hand in the classic assertion format go where the facility's go.
  ZorCheckFacility::Report(ZorCheckKind::Assertion, iText ? iText : "", "", 0);
}

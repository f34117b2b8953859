#pragma once

// Validators of line editors: they tell whether a text is acceptable as it stands, could become
// acceptable with more typing (intermediate), or cannot (invalid).

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorUnicodeString.h"

class ZOR_EXPORT ZorVidValidator : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  // What a validator says of a text: refused, not finished, or acceptable.
  enum State { Invalid = 0, Intermediate = 1, Acceptable = 2 };

  ZorVidValidator();
  ~ZorVidValidator() override;

  // Every text is acceptable to the base validator.
  virtual State Validate(const ZorUnicodeString& iText) const;
};
ZorDeclareReferences(ZorVidValidator);

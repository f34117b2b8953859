#pragma once

// Accepts decimal numbers within a range, with at most a given number of decimals.
//
// A number is written with an optional sign, digits, an optional '.' and decimals, and an
// optional exponent ("1.5", "-2", "2.5e3"); white space around it is allowed. Acceptable: such a
// number within [minimum, maximum] and with no more decimals than allowed. Intermediate: an
// empty text, a sign or '.' alone, a number that is out of range, a text that stops inside the
// exponent. Invalid: anything else, and too many decimals.
//
// Introspection (read-only, set through SetRange): "Minimum", "Maximum" ("double"), "Decimals"
// ("int", -1 for any number).

#include "ZorVidValidator.h"

class ZOR_EXPORT ZorVidDoubleValidator : public ZorVidValidator {
  ZorDeclareClass;

 public:
  // The whole double range and any number of decimals.
  ZorVidDoubleValidator();
  ~ZorVidDoubleValidator() override;

  // Refuses, with a report, a minimum above the maximum, a bound that is not a number and fewer
  // than -1 decimals; the previous range stays.
  HRESULT SetRange(double iMinimum, double iMaximum, int iDecimals = -1);
  // The range and the decimals, each as SetRange gave them (-1 decimals: any).
  double GetMinimum() const { return _dMinimum; }
  double GetMaximum() const { return _dMaximum; }
  int GetDecimals() const { return _iDecimals; }

  // ZorVidValidator:
  State Validate(const ZorUnicodeString& iText) const override;

 private:
  double _dMinimum;
  double _dMaximum;
  int _iDecimals = -1;
};
ZorDeclareReferences(ZorVidDoubleValidator);

#pragma once

// Drafting scales as texts and as numbers.

#include "ZorExport.h"
#include "ZorTypes.h"
#include "ZorUnicodeString.h"

class ZOR_EXPORT ZorDfuScaleAndUnitsToolbox {
 public:
  // What ConvertScaleFromStringToDouble recognised.
  enum ScaleForm { NotAScale = 0, RatioForm = 1, FractionForm = 2, DecimalForm = 3 };

  // Reads a scale written "a:b", "a/b" or as a plain decimal ("0.5", "2e-2"), white space
  // allowed around the numbers. The numbers are unsigned decimals; b must not be 0. On success
  // oValue is a / b, oNormalised the ratio "a:b" (or the decimal alone) written with "%g",
  // oCode the form, and the result S_OK. Anything else returns E_INVALIDARG with oCode
  // NotAScale and leaves oValue and oNormalised untouched.
  static HRESULT ConvertScaleFromStringToDouble(const ZorUnicodeString& iText,
                                                ZorUnicodeString& oNormalised, double& oValue,
                                                int& oCode);

  // The simplest fraction oNum / oDen within 10^-iPrecision of iValue, found along its continued
  // fraction; oDen is positive and the sign goes to oNum. iPrecision runs from 0 to 15. A value
  // that is not finite or a precision out of range returns E_INVALIDARG and leaves the outputs
  // untouched.
  static HRESULT DecimalToFractionConvertor(double iValue, double& oNum, double& oDen,
                                            int iPrecision);
};

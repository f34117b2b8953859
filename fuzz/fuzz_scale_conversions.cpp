// Scale texts and fractions. Properties: a text read as a scale gives a finite, non-negative
// value whose normalised text reads back to the same form and (within the six digits of "%g")
// the same value; a fraction that is returned is made of whole numbers, has a positive
// denominator and converts back within the tolerance asked for.

#include <cmath>
#include <cstring>

#include "ZorDfuScaleAndUnitsToolbox.h"
#include "ZorFuzzSupport.h"

namespace {

void CheckScaleText(const uint8_t* ipData, size_t iSize) {
  ZorUnicodeString text(std::string(reinterpret_cast<const char*>(ipData), iSize));
  ZorUnicodeString normalised("untouched");
  double value = -1.0;
  int code = -1;
  HRESULT hr =
      ZorDfuScaleAndUnitsToolbox::ConvertScaleFromStringToDouble(text, normalised, value, code);
  if (hr != S_OK) {
    ZOR_FUZZ_REQUIRE(code == ZorDfuScaleAndUnitsToolbox::NotAScale, "refused text keeps no code");
    ZOR_FUZZ_REQUIRE(value == -1.0 && normalised.Std() == "untouched",
                     "refused text changed outputs");
    return;
  }
  ZOR_FUZZ_REQUIRE(std::isfinite(value) && value >= 0.0, text.Std());
  ZOR_FUZZ_REQUIRE(code >= 1 && code <= 3, text.Std());

  ZorUnicodeString again;
  double valueAgain = 0.0;
  int codeAgain = 0;
  hr = ZorDfuScaleAndUnitsToolbox::ConvertScaleFromStringToDouble(normalised, again, valueAgain,
                                                                  codeAgain);
  ZOR_FUZZ_REQUIRE(hr == S_OK, "normalised text '" + normalised.Std() + "' does not read back");
  // A fraction "a/b" normalises to the ratio "a:b"; the other forms keep theirs.
  const int expected = code == ZorDfuScaleAndUnitsToolbox::FractionForm
                           ? ZorDfuScaleAndUnitsToolbox::RatioForm
                           : code;
  ZOR_FUZZ_REQUIRE(codeAgain == expected, normalised.Std());
  // Each "%g" number is within 5e-6 of its own value, so a quotient within about 1e-5; values
  // near the ends of the double range lose more where "%g" rounds a subnormal.
  const double scale = std::max(std::fabs(value), std::fabs(valueAgain));
  ZOR_FUZZ_REQUIRE(
      std::fabs(value - valueAgain) <= 2e-5 * scale || scale < 1e-300 || std::isinf(scale),
      text.Std() + " -> " + normalised.Std());
}

void CheckFraction(const uint8_t* ipData, size_t iSize) {
  if (iSize < sizeof(double) + 1) return;
  double value;
  std::memcpy(&value, ipData, sizeof value);
  const int precision = static_cast<int8_t>(ipData[sizeof value]);
  double num = 1.0, den = 1.0;
  HRESULT hr = ZorDfuScaleAndUnitsToolbox::DecimalToFractionConvertor(value, num, den, precision);
  if (!std::isfinite(value) || precision < 0 || precision > 15) {
    ZOR_FUZZ_REQUIRE(hr == E_INVALIDARG && num == 1.0 && den == 1.0, "bad input was taken");
    return;
  }
  ZOR_FUZZ_REQUIRE(hr == S_OK, "finite value refused");
  ZOR_FUZZ_REQUIRE(den >= 1.0 && std::floor(den) == den, "denominator " + std::to_string(den));
  ZOR_FUZZ_REQUIRE(std::floor(num) == num, "numerator not whole");
  ZOR_FUZZ_REQUIRE(num == 0.0 || std::signbit(num) == std::signbit(value), "sign lost");
  const double magnitude = std::fabs(value);
  const double tolerance = std::pow(10.0, -precision) * magnitude;
  // Denominators stop at 2^53, where doubles stop being whole numbers, so a value below about
  // 2^-53 / den has no closer fraction than the one given.
  const double error = std::fabs(num / den - value);
  ZOR_FUZZ_REQUIRE(
      error <= tolerance * (1 + 1e-9) + magnitude * 1e-14 || error <= std::ldexp(1.0, -52) / den,
      std::to_string(value) + " ~ " + std::to_string(num) + "/" + std::to_string(den) +
          " at precision " + std::to_string(precision));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* ipData, size_t iSize) {
  ZorFuzzQuiet();
  if (iSize == 0) return 0;
  if (ipData[0] & 1)
    CheckFraction(ipData + 1, iSize - 1);
  else
    CheckScaleText(ipData + 1, iSize - 1);
  return 0;
}

/*
 * Judges text while it is being typed, as acceptable, unfinished or invalid. The base validator
 * accepts everything; the double validator trims blanks, walks through sign, digits, decimals and
 * exponent, and only then converts the text and compares it with its range.
 */
#include "ZorVidDoubleValidator.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

#include "ZorCheck.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidValidator, ZorBaseUnknown, "System", builder) {
  builder.DefaultFactory<ZorVidValidator>();
}

ZorImplementSYPClass(ZorVidDoubleValidator, ZorVidValidator, "System", builder) {
  using C = ZorVidDoubleValidator;
  builder.DefaultFactory<C>()
      .ReadOnly("Minimum", "double", &C::GetMinimum)
      .ReadOnly("Maximum", "double", &C::GetMaximum)
      .ReadOnly("Decimals", "int", &C::GetDecimals);
}

ZorVidValidator::ZorVidValidator() = default;

ZorVidValidator::~ZorVidValidator() = default;

ZorVidValidator::State ZorVidValidator::Validate(const ZorUnicodeString&) const {
  return Acceptable;
}

ZorVidDoubleValidator::ZorVidDoubleValidator() : _dMinimum(-DBL_MAX), _dMaximum(DBL_MAX) {}

ZorVidDoubleValidator::~ZorVidDoubleValidator() = default;

HRESULT ZorVidDoubleValidator::SetRange(double iMinimum, double iMaximum, int iDecimals) {
  // NaN limits would make each range comparison false. Decimals of -1 mean no limit on them.
  if (std::isnan(iMinimum) || std::isnan(iMaximum) || iMinimum > iMaximum || iDecimals < -1) {
    ZOR_ERROR("double validator range refused: [" + std::to_string(iMinimum) + ", " +
              std::to_string(iMaximum) + "] with " + std::to_string(iDecimals) + " decimals");
    return E_INVALIDARG;
  }
  _dMinimum = iMinimum;
  _dMaximum = iMaximum;
  _iDecimals = iDecimals;
  return S_OK;
}

ZorVidValidator::State ZorVidDoubleValidator::Validate(const ZorUnicodeString& iText) const {
  const std::string& s = iText.Std();
  size_t b = s.find_first_not_of(" \t");
  // Blank text can still become a number.
  if (b == std::string::npos) return Intermediate;
  size_t e = s.find_last_not_of(" \t") + 1;
  const std::string t = s.substr(b, e - b);
  // Read the shape by hand: strtod would also take hexadecimal, "inf" and "nan".
  size_t i = 0;
  if (t[i] == '+' || t[i] == '-') ++i;
  size_t digits = 0, decimals = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++decimals;
  }
  // A lone "-" or "." is unfinished, while "-x" can no longer become a number.
  if (digits + decimals == 0) return i == t.size() ? Intermediate : Invalid;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++exponent;
    // "1e" and "1e+" wait for exponent digits; "1ex" is refused on the next line.
    if (i == t.size() && exponent == 0) return Intermediate;
    if (exponent == 0) return Invalid;
  }
  if (i != t.size()) return Invalid;
  // Counts the digits typed after the point, whatever the exponent: with a limit of 2, "1.234" is
  // refused and "1.25e-3" passes.
  if (_iDecimals >= 0 && decimals > static_cast<size_t>(_iDecimals)) return Invalid;
  const double value = std::strtod(t.c_str(), nullptr);
  // A number too large for a double, such as "1e999", converts to infinity.
  if (!std::isfinite(value)) return Invalid;
  // Out of range is only unfinished, since more typing may bring it in: with a range of 10 to 20,
  // "1" can become "15".
  return value >= _dMinimum && value <= _dMaximum ? Acceptable : Intermediate;
}

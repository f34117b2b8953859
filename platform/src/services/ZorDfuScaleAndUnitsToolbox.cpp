#include "ZorDfuScaleAndUnitsToolbox.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view iText) {
  while (!iText.empty() && IsBlank(iText.front())) iText.remove_prefix(1);
  while (!iText.empty() && IsBlank(iText.back())) iText.remove_suffix(1);
  return iText;
}

// An unsigned decimal: digits with an optional fraction and exponent ("12", "0.5", ".5", "2e-2").
// Stricter than strtod on purpose: no sign, no "inf" or "nan", no hexadecimal, no locale.
bool ParseUnsigned(std::string_view iText, double& oValue) {
  iText = Trim(iText);
  size_t i = 0, digits = 0;
  while (i < iText.size() && IsDigit(iText[i])) ++i, ++digits;
  if (i < iText.size() && iText[i] == '.') {
    ++i;
    while (i < iText.size() && IsDigit(iText[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < iText.size() && (iText[i] == 'e' || iText[i] == 'E')) {
    size_t j = i + 1;
    if (j < iText.size() && (iText[j] == '+' || iText[j] == '-')) ++j;
    size_t expStart = j;
    while (j < iText.size() && IsDigit(iText[j])) ++j;
    if (j == expStart) return false;
    i = j;
  }
  if (i != iText.size()) return false;
  double value = 0.0;
  auto [end, error] = std::from_chars(iText.data(), iText.data() + iText.size(), value);
  if (error != std::errc() || end != iText.data() + iText.size() || !std::isfinite(value))
    return false;
  oValue = value;
  return true;
}

}  // namespace

HRESULT ZorDfuScaleAndUnitsToolbox::ConvertScaleFromStringToDouble(const ZorUnicodeString& iText,
                                                                   ZorUnicodeString& oNormalised,
                                                                   double& oValue, int& oCode) {
  oCode = NotAScale;
  std::string_view text = iText.Std();
  size_t separator = text.find_first_of(":/");
  if (separator == std::string_view::npos) {
    double value = 0.0;
    if (!ParseUnsigned(text, value)) return E_INVALIDARG;
    oNormalised.BuildFromNum(value, "%g");
    oValue = value;
    oCode = DecimalForm;
    return S_OK;
  }

  double first = 0.0, second = 0.0;
  if (!ParseUnsigned(text.substr(0, separator), first) ||
      !ParseUnsigned(text.substr(separator + 1), second) || second == 0.0)
    return E_INVALIDARG;
  double value = first / second;
  if (!std::isfinite(value)) return E_INVALIDARG;

  ZorUnicodeString a, b;
  a.BuildFromNum(first, "%g");
  b.BuildFromNum(second, "%g");
  oNormalised = a + ":" + b;
  oValue = value;
  oCode = text[separator] == ':' ? RatioForm : FractionForm;
  return S_OK;
}

HRESULT ZorDfuScaleAndUnitsToolbox::DecimalToFractionConvertor(double iValue, double& oNum,
                                                               double& oDen, int iPrecision) {
  if (!std::isfinite(iValue) || iPrecision < 0 || iPrecision > 15) return E_INVALIDARG;

  const double magnitude = std::fabs(iValue);
  const double tolerance = std::pow(10.0, -iPrecision) * magnitude;
  // Convergents h/k of the continued fraction [a0; a1, a2, ...] of the magnitude. Each one is
  // the best approximation for its denominator size, so the first within the tolerance is the
  // simplest good enough fraction. The bounds stop the walk where doubles stop being exact.
  double h = 1.0, hPrev = 0.0, k = 0.0, kPrev = 1.0;
  double rest = magnitude;
  for (int step = 0; step < 64; ++step) {
    double term = std::floor(rest);
    double hNext = term * h + hPrev, kNext = term * k + kPrev;
    if (hNext > 9007199254740992.0 || kNext > 9007199254740992.0) break;
    hPrev = h, kPrev = k, h = hNext, k = kNext;
    if (std::fabs(magnitude - h / k) <= tolerance) break;
    double fraction = rest - term;
    if (fraction <= 0.0) break;
    rest = 1.0 / fraction;
  }
  if (k == 0.0) {  // a magnitude beyond 2^53: it is its own numerator
    h = magnitude;
    k = 1.0;
  }
  oNum = std::signbit(iValue) && h != 0.0 ? -h : h;
  oDen = k;
  return S_OK;
}

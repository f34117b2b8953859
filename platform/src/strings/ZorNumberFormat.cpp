/*
 * Decides whether a printf or scanf format takes exactly one number of a given kind. The scanner
 * goes from one '%' to the next, steps over flags, width, precision and length letters, and hands
 * the conversion letter with its length to ConversionSuits. The first mismatch refuses the whole
 * format.
 */
#include "ZorNumberFormat.h"

#include <cctype>
#include <cstring>

namespace {

bool ConversionSuits(char iConversion, std::string_view iLength, ZorNumberKind iKind,
                     bool iForScan) {
  const bool integral = std::strchr("di", iConversion) != nullptr;
  const bool unsignedConv = std::strchr("uxXo", iConversion) != nullptr;
  const bool floating = std::strchr("eEfFgGaA", iConversion) != nullptr;
  switch (iKind) {
    case ZorNumberKind::Int:
      return (integral || unsignedConv) && iLength.empty();
    case ZorNumberKind::Unsigned:
      return (integral || unsignedConv) && iLength.empty();
    case ZorNumberKind::Long:
      return (integral || unsignedConv) && iLength == "l";
    case ZorNumberKind::Double:
      // scanf needs "l" to store a double; printf accepts both "%g" and "%lg".
      if (!floating) return false;
      return iForScan ? iLength == "l" : (iLength.empty() || iLength == "l");
  }
  return false;
}

}  // namespace

bool ZorIsNumberFormatFor(std::string_view iFormat, ZorNumberKind iKind, bool iForScan) {
  int conversions = 0;
  for (size_t i = 0; i < iFormat.size(); ++i) {
    if (iFormat[i] != '%') continue;
    ++i;
    // "%%" stands for a plain percent sign; i is already on the second '%', so that one does not
    // start a conversion.
    if (i < iFormat.size() && iFormat[i] == '%') continue;
    // flags, width, precision; '*' is refused because it consumes another argument
    while (i < iFormat.size() && std::strchr("-+ #0'", iFormat[i])) {
      if (iForScan) return false;
      ++i;
    }
    while (i < iFormat.size() && std::isdigit(static_cast<unsigned char>(iFormat[i]))) ++i;
    if (i < iFormat.size() && iFormat[i] == '.') {
      if (iForScan) return false;
      ++i;
      while (i < iFormat.size() && std::isdigit(static_cast<unsigned char>(iFormat[i]))) ++i;
    }
    size_t lengthStart = i;
    while (i < iFormat.size() && std::strchr("hlLqjzt", iFormat[i])) ++i;
    // The text ended before a conversion letter, as in "%5l".
    if (i >= iFormat.size()) return false;
    std::string_view length = iFormat.substr(lengthStart, i - lengthStart);
    if (!ConversionSuits(iFormat[i], length, iKind, iForScan)) return false;
    ++conversions;
  }
  // Plain text counts 0 and "%d %d" counts 2; both are refused, since one argument is passed.
  // "%d%%" counts 1.
  return conversions == 1;
}

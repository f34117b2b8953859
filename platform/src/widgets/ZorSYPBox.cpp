/*
 * Gives three value types, a point, a vector and a colour, a boxed form for a ZorSYPValue, and
 * converts them from and to text. Each box type interns its own meta class under the name of the
 * value type, once, at the first request. Parsing picks its branch by that same name and writes
 * the output only when the whole text is valid. Formatting needs no name: it tries to unbox each
 * type in turn until one fits.
 */
#include "ZorSYPBox.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

template <>
const ZorMetaClass* ZorSYPBox<ZorMathPoint2Df>::MetaObject() {
  static const ZorMetaClass* meta =
      ZorMetaClass::Intern("ZorMathPoint2Df", &ZorBaseUnknown::MetaObject, "System");
  return meta;
}

template <>
const ZorMetaClass* ZorSYPBox<ZorMathVector2Df>::MetaObject() {
  static const ZorMetaClass* meta =
      ZorMetaClass::Intern("ZorMathVector2Df", &ZorBaseUnknown::MetaObject, "System");
  return meta;
}

template <>
const ZorMetaClass* ZorSYPBox<ZorVidColor>::MetaObject() {
  static const ZorMetaClass* meta =
      ZorMetaClass::Intern("ZorVidColor", &ZorBaseUnknown::MetaObject, "System");
  return meta;
}

namespace {

// Two numbers separated by white space and nothing else.
bool ParseTwoFloats(const std::string& iText, float& oX, float& oY) {
  std::istringstream in(iText);
  in.imbue(std::locale::classic());
  std::string a, b, extra;
  // The third read has to fail: "3 4" passes, while "3" and "3 4 5" are refused.
  if (!(in >> a >> b) || (in >> extra)) return false;
  // Finite values only: "1e39" reads as infinity and "nan" as no number, and either would
  // spread through every layout computed from the dimension.
  char* end = nullptr;
  const float x = std::strtof(a.c_str(), &end);
  // strtof stops at the first character it cannot use, so "12px" leaves end at the "p" and is
  // refused.
  if (*end || !std::isfinite(x)) return false;
  const float y = std::strtof(b.c_str(), &end);
  if (*end || !std::isfinite(y)) return false;
  oX = x;
  oY = y;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string FormatFloat(float iValue) {
  char buffer[32];
  // %g keeps six significant digits: 0.1f prints as "0.1", but 1234567 becomes "1.23457e+06" and
  // does not read back exactly.
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(iValue));
  return buffer;
}

}  // namespace

bool ZorSYPIsBoxType(const std::string& iTypeName) {
  return iTypeName == "ZorMathPoint2Df" || iTypeName == "ZorMathVector2Df" ||
         iTypeName == "ZorVidColor";
}

bool ZorSYPParseBox(const std::string& iTypeName, const std::string& iText, ZorSYPValue& oValue) {
  float x = 0, y = 0;
  if (iTypeName == "ZorMathPoint2Df") {
    if (!ParseTwoFloats(iText, x, y)) return false;
    oValue = ZorSYPBoxValue(ZorMathPoint2Df(x, y));
    return true;
  }
  if (iTypeName == "ZorMathVector2Df") {
    if (!ParseTwoFloats(iText, x, y)) return false;
    oValue = ZorSYPBoxValue(ZorMathVector2Df(x, y));
    return true;
  }
  if (iTypeName == "ZorVidColor") {
    if ((iText.size() != 7 && iText.size() != 9) || iText[0] != '#') return false;
    // Alpha starts opaque because the seven-character form carries none: "#3080c0" gives 48, 128,
    // 192, 255.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1, n = 0; i < iText.size(); i += 2, ++n) {
      // Both accepted lengths are odd, so behind the "#" each high digit has its low digit and i +
      // 1 stays inside the text.
      const int high = HexDigit(iText[i]), low = HexDigit(iText[i + 1]);
      if (high < 0 || low < 0) return false;
      bytes[n] = high * 16 + low;
    }
    oValue = ZorSYPBoxValue(ZorVidColor::Rgba(
        static_cast<unsigned char>(bytes[0]), static_cast<unsigned char>(bytes[1]),
        static_cast<unsigned char>(bytes[2]), static_cast<unsigned char>(bytes[3])));
    return true;
  }
  return false;
}

std::string ZorSYPFormatBox(const ZorSYPValue& iValue) {
  ZorMathPoint2Df point;
  if (ZorSYPUnboxValue(iValue, point)) return FormatFloat(point.x) + " " + FormatFloat(point.y);
  ZorMathVector2Df vector;
  if (ZorSYPUnboxValue(iValue, vector)) return FormatFloat(vector.x) + " " + FormatFloat(vector.y);
  ZorVidColor color;
  if (ZorSYPUnboxValue(iValue, color)) {
    char buffer[16];
    // Alpha is written even when opaque, so "#3080c0" comes back as "#3080c0ff".
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", color.GetRed(), color.GetGreen(),
                  color.GetBlue(), color.GetAlpha());
    return buffer;
  }
  return "";
}

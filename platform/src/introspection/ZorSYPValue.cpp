/*
 * Converts a property value between the kinds it can hold. Numeric conversions share one path:
 * AsNumber reads the stored number or text as a Number, and the numeric To methods take their
 * result from it, the integer ones with range checks. Each To method reports success through oOk,
 * which may be null, and returns zero, null or an empty value on failure. ConvertTo picks the To
 * method for a wanted kind and passes its verdict on.
 */
#include "ZorSYPValue.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// One numeric reading of a value, before it is narrowed to the asked type.
struct Number {
  // kind tells which one of i, u and d holds the number; with None, none does.
  enum { None, Signed, Unsigned, Real } kind = None;
  long long i = 0;
  unsigned long long u = 0;
  double d = 0.0;
};

bool IsBlank(const char* ip) {
  while (*ip == ' ' || *ip == '\t' || *ip == '\n' || *ip == '\r') ++ip;
  return *ip == '\0';
}

// A text holding one number and nothing else. Integers are kept exact; anything else is read as a
// double.
Number ParseNumber(const std::string& iText) {
  Number n;
  const char* begin = iText.c_str();
  if (IsBlank(begin)) return n;
  char* end = nullptr;
  errno = 0;
  // "42 " ends here as 42. "5.7" stops at the point and "99999999999999999999" overflows, so both
  // go on to strtod.
  long long i = std::strtoll(begin, &end, 10);
  if (errno == 0 && end != begin && IsBlank(end)) {
    n.kind = Number::Signed;
    n.i = i;
    return n;
  }
  // Cleared again because strtoll may have left ERANGE, which would make a good double look bad.
  errno = 0;
  double d = std::strtod(begin, &end);
  // strtod also accepts "inf" and "nan"; isfinite turns them away.
  if (errno == 0 && end != begin && IsBlank(end) && std::isfinite(d)) {
    n.kind = Number::Real;
    n.d = d;
  }
  return n;
}

bool ToLongLong(const Number& iNumber, long long& o) {
  switch (iNumber.kind) {
    case Number::Signed:
      o = iNumber.i;
      return true;
    case Number::Unsigned:
      if (iNumber.u > static_cast<unsigned long long>(LLONG_MAX)) return false;
      o = static_cast<long long>(iNumber.u);
      return true;
    case Number::Real:
      // Only integral values in range: 5.0 is 5, 5.7 is no integer.
      if (!std::isfinite(iNumber.d) || std::trunc(iNumber.d) != iNumber.d) return false;
      // Kept just inside the range of long long, which ends near 9.22e18, because casting a double
      // beyond it is undefined.
      if (iNumber.d < -9.2e18 || iNumber.d > 9.2e18) return false;
      o = static_cast<long long>(iNumber.d);
      return true;
    case Number::None:
      break;
  }
  return false;
}

std::string FormatDouble(double iValue) {
  // The shortest of the usual precisions that reads back to the same double.
  char buffer[40];
  // 0.1 reads back at 15 digits and stops there; the sum 0.1 + 0.2 needs 17 and gives
  // 0.30000000000000004.
  for (int precision : {15, 16, 17}) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, iValue);
    if (std::strtod(buffer, nullptr) == iValue) break;
  }
  return buffer;
}

using Storage = std::variant<std::monostate, int, unsigned int, double, ZorString, ZorUnicodeString,
                             ZorListVal<ZorString>, ZorBaseUnknown_var>;

// Reads the value as a number when it is one or a text holding one.
Number AsNumber(const Storage& iV) {
  Number n;
  // The case numbers are positions in Storage, so the alternatives there cannot be reordered
  // without changing them here. An empty value, a list and an object stay None.
  switch (iV.index()) {
    case 1:
      n.kind = Number::Signed;
      n.i = std::get<int>(iV);
      break;
    case 2:
      n.kind = Number::Unsigned;
      n.u = std::get<unsigned int>(iV);
      break;
    case 3:
      n.kind = Number::Real;
      n.d = std::get<double>(iV);
      break;
    case 4:
      n = ParseNumber(std::get<ZorString>(iV).Std());
      break;
    case 5:
      n = ParseNumber(std::get<ZorUnicodeString>(iV).Std());
      break;
    default:
      break;
  }
  return n;
}

void SetOk(bool* oOk, bool iOk) {
  if (oOk) *oOk = iOk;
}

}  // namespace

int ZorSYPValue::ToInt(bool* oOk) const {
  long long v = 0;
  // An unsigned 3000000000 fits long long but not int, so it fails and gives 0.
  bool ok = ToLongLong(AsNumber(_v), v) && v >= INT_MIN && v <= INT_MAX;
  SetOk(oOk, ok);
  return ok ? static_cast<int>(v) : 0;
}

unsigned int ZorSYPValue::ToUnsigned(bool* oOk) const {
  Number n = AsNumber(_v);
  bool ok = false;
  unsigned long long v = 0;
  if (n.kind == Number::Unsigned) {
    v = n.u;
    ok = true;
  } else {
    long long s = 0;
    // Negative numbers are refused and not wrapped: the text "-1" gives 0 with oOk false.
    ok = ToLongLong(n, s) && s >= 0;
    v = ok ? static_cast<unsigned long long>(s) : 0;
  }
  ok = ok && v <= UINT_MAX;
  SetOk(oOk, ok);
  return ok ? static_cast<unsigned int>(v) : 0u;
}

double ZorSYPValue::ToDouble(bool* oOk) const {
  Number n = AsNumber(_v);
  SetOk(oOk, n.kind != Number::None);
  switch (n.kind) {
    case Number::Signed:
      return static_cast<double>(n.i);
    case Number::Unsigned:
      return static_cast<double>(n.u);
    case Number::Real:
      return n.d;
    case Number::None:
      break;
  }
  return 0.0;
}

ZorString ZorSYPValue::ToString(bool* oOk) const {
  // Set first for the cases that return at once; the kinds without a text form break out and
  // overwrite it below.
  SetOk(oOk, true);
  switch (GetKind()) {
    case Kind::Int:
      return ZorString(std::to_string(std::get<int>(_v)));
    case Kind::Unsigned:
      return ZorString(std::to_string(std::get<unsigned int>(_v)));
    case Kind::Double:
      return ZorString(FormatDouble(std::get<double>(_v)));
    case Kind::String:
      return std::get<ZorString>(_v);
    case Kind::UnicodeString:
      return std::get<ZorUnicodeString>(_v).ToZorString();
    case Kind::None:
    case Kind::StringList:
    case Kind::Object:
      break;
  }
  SetOk(oOk, false);
  return ZorString();
}

ZorUnicodeString ZorSYPValue::ToUnicodeString(bool* oOk) const {
  if (GetKind() == Kind::UnicodeString) {
    SetOk(oOk, true);
    return std::get<ZorUnicodeString>(_v);
  }
  return ZorUnicodeString(ToString(oOk));
}

ZorListVal<ZorString> ZorSYPValue::ToStringList(bool* oOk) const {
  if (GetKind() == Kind::StringList) {
    SetOk(oOk, true);
    return std::get<ZorListVal<ZorString>>(_v);
  }
  SetOk(oOk, false);
  return ZorListVal<ZorString>();
}

ZorBaseUnknown* ZorSYPValue::ToObject(bool* oOk) const {
  if (GetKind() == Kind::Object) {
    SetOk(oOk, true);
    // The pointer is borrowed: the value keeps its reference and none is added for the caller.
    return std::get<ZorBaseUnknown_var>(_v).Get();
  }
  // An empty value counts as a null object, so it converts successfully; a number or a text does
  // not.
  SetOk(oOk, GetKind() == Kind::None);
  return nullptr;
}

ZorSYPValue::Kind ZorSYPValue::KindOfTypeName(const char* iTypeName) {
  static const struct {
    const char* name;
    Kind kind;
  } kTypes[] = {{"int", Kind::Int},
                {"bool", Kind::Int},
                {"unsigned int", Kind::Unsigned},
                {"double", Kind::Double},
                {"float", Kind::Double},
                {"ZorString", Kind::String},
                {"ZorUnicodeString", Kind::UnicodeString},
                {"ZorListOfZorString", Kind::StringList}};
  if (!iTypeName) return Kind::Object;
  for (const auto& type : kTypes)
    if (std::strcmp(type.name, iTypeName) == 0) return type.kind;
  // Any name outside the table is taken for an object type.
  return Kind::Object;
}

bool ZorSYPValue::ConvertTo(Kind iKind, ZorSYPValue& oValue) const {
  if (GetKind() == iKind) {
    oValue = *this;
    return true;
  }
  bool ok = false;
  ZorSYPValue converted;
  switch (iKind) {
    case Kind::None:
      // Converting to None drops the content and succeeds for any value.
      ok = true;
      break;
    case Kind::Int:
      converted = ZorSYPValue(ToInt(&ok));
      break;
    case Kind::Unsigned:
      converted = ZorSYPValue(ToUnsigned(&ok));
      break;
    case Kind::Double:
      converted = ZorSYPValue(ToDouble(&ok));
      break;
    case Kind::String:
      converted = ZorSYPValue(ToString(&ok));
      break;
    case Kind::UnicodeString:
      converted = ZorSYPValue(ToUnicodeString(&ok));
      break;
    case Kind::StringList:
      converted = ZorSYPValue(ToStringList(&ok));
      break;
    case Kind::Object:
      converted = ZorSYPValue(ToObject(&ok));
      break;
  }
  // The result goes through a local, so a failed conversion leaves oValue as it was.
  if (ok) oValue = std::move(converted);
  return ok;
}

#pragma once

// A property value as introspection carries it: one of the types that properties declare.

#include <variant>

#include "ZorBaseUnknown.h"
#include "ZorListVal.h"
#include "ZorString.h"
#include "ZorUnicodeString.h"

// A property value: empty, a number, a text, a list of texts or a counted object.
class ZOR_EXPORT ZorSYPValue {
 public:
  // The kinds of value, in the order of the variant that holds them.
  enum class Kind { None, Int, Unsigned, Double, String, UnicodeString, StringList, Object };

  // An empty value, or one of each kind; each constructor takes one.
  ZorSYPValue() = default;
  ZorSYPValue(int i) : _v(i) {}
  ZorSYPValue(unsigned int i) : _v(i) {}
  ZorSYPValue(double i) : _v(i) {}
  ZorSYPValue(const ZorString& i) : _v(i) {}
  ZorSYPValue(const ZorUnicodeString& i) : _v(i) {}
  ZorSYPValue(const ZorListVal<ZorString>& i) : _v(i) {}
  ZorSYPValue(ZorBaseUnknown* ip) : _v(ZorBaseUnknown_var(ip)) {}
  ZorSYPValue(const ZorBaseUnknown_var& i) : _v(i) {}

  // The value's kind, and whether it is empty (None); one each.
  Kind GetKind() const { return static_cast<Kind>(_v.index()); }
  bool IsNone() const { return _v.index() == 0; }

  // Typed views, one each; a value of another kind converts where it sensibly can (numbers between
  // themselves, numbers and texts), else gives the neutral value and sets *oOk to false. A number
  // converts only when it fits exactly: no fraction, sign or range is silently lost, and a text
  // must hold nothing but the number (surrounding white space aside).
  int ToInt(bool* oOk = nullptr) const;
  unsigned int ToUnsigned(bool* oOk = nullptr) const;
  double ToDouble(bool* oOk = nullptr) const;
  ZorString ToString(bool* oOk = nullptr) const;
  ZorUnicodeString ToUnicodeString(bool* oOk = nullptr) const;
  ZorListVal<ZorString> ToStringList(bool* oOk = nullptr) const;
  // Not counted for the caller. An empty value reads as a null object.
  ZorBaseUnknown* ToObject(bool* oOk = nullptr) const;

  // The kind a declared property type carries: "int" and "bool" Int, "unsigned int" Unsigned,
  // "double" and "float" Double, "ZorString" String, "ZorUnicodeString" UnicodeString,
  // "ZorListOfZorString" StringList; any other type name is an object type.
  static Kind KindOfTypeName(const char* iTypeName);
  // This value as iKind, through the typed views above; false (oValue untouched) when it does not
  // convert.
  bool ConvertTo(Kind iKind, ZorSYPValue& oValue) const;

  friend bool operator==(const ZorSYPValue& a, const ZorSYPValue& b) { return a._v == b._v; }
  friend bool operator!=(const ZorSYPValue& a, const ZorSYPValue& b) { return !(a == b); }

 private:
  std::variant<std::monostate, int, unsigned int, double, ZorString, ZorUnicodeString,
               ZorListVal<ZorString>, ZorBaseUnknown_var>
      _v;
};

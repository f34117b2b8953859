#pragma once

// The host's Unicode string. Text is kept as UTF-8; positions and lengths count bytes, so a
// position found by SearchSubString can be handed straight back to SubString or Remove.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "ZorExport.h"
#include "ZorString.h"

class ZOR_EXPORT ZorUnicodeString {
 public:
  ZorUnicodeString() = default;
  ZorUnicodeString(const char* iUtf8) : _s(iUtf8 ? iUtf8 : "") {}
  ZorUnicodeString(std::string iUtf8) : _s(std::move(iUtf8)) {}
  ZorUnicodeString(std::string_view iUtf8) : _s(iUtf8) {}
  explicit ZorUnicodeString(const ZorString& iString) : _s(iString.Std()) {}

  // The UTF-8 text, as a C string, a std::string and a ZorString; one each.
  const char* ConvertToChar() const { return _s.c_str(); }
  const std::string& Std() const { return _s; }
  ZorString ToZorString() const { return ZorString(_s); }

  // The length in bytes of the UTF-8 text.
  int GetLengthInChar() const { return static_cast<int>(_s.size()); }
  // True for the empty text; both tests are the same.
  bool IsNull() const { return _s.empty(); }
  bool IsEmpty() const { return _s.empty(); }
  // Makes the text empty.
  void Reset() { _s.clear(); }

  // 2 for identical texts, 1 for texts equal but for ASCII letter case, 0 otherwise.
  int Compare(const ZorUnicodeString& iOther) const;

  // Formats one number with a printf format ("%d", "%g", ...). The format must hold exactly one
  // conversion of the argument's kind; anything else is reported, leaves the text empty and
  // returns -1. Otherwise returns the length written.
  int BuildFromNum(int iValue, const char* iFormat = "%d");
  int BuildFromNum(unsigned int iValue, const char* iFormat = "%u");
  int BuildFromNum(long iValue, const char* iFormat = "%ld");
  int BuildFromNum(double iValue, const char* iFormat = "%g");

  // Parses one number with a scanf format ("%d", "%le", ...). Returns what sscanf returns:
  // 1 when a number was read. A format that does not match the output's kind returns 0.
  int ConvertToNum(int* oValue, const char* iFormat = "%d") const;
  int ConvertToNum(unsigned int* oValue, const char* iFormat = "%u") const;
  int ConvertToNum(long* oValue, const char* iFormat = "%ld") const;
  int ConvertToNum(double* oValue, const char* iFormat = "%le") const;

  // Replaces every occurrence of iOld by iNew; returns the number replaced.
  int ReplaceSubString(const ZorUnicodeString& iOld, const ZorUnicodeString& iNew);
  // 0-based position of iSub from iFrom, or -1.
  int SearchSubString(const ZorUnicodeString& iSub, int iFrom = 0) const;
  // The part from byte iPos, iLength bytes long or to the end for -1.
  ZorUnicodeString SubString(int iPos, int iLength = -1) const;
  // Removes iLength bytes (all up to the end when negative) from iPos.
  void Remove(int iPos, int iLength = -1);
  ZorUnicodeString& Strip();    // removes leading and trailing white space
  ZorUnicodeString& ToUpper();  // ASCII letters only
  ZorUnicodeString& ToLower();  // ASCII letters only.

  // Appends another text; these three do the same.
  ZorUnicodeString& Append(const ZorUnicodeString& iOther) {
    _s += iOther._s;
    return *this;
  }
  ZorUnicodeString& operator+=(const ZorUnicodeString& iOther) { return Append(iOther); }
  ZorUnicodeString& operator+=(const char* iOther) {
    _s += iOther ? iOther : "";
    return *this;
  }

  friend ZorUnicodeString operator+(const ZorUnicodeString& a, const ZorUnicodeString& b) {
    return ZorUnicodeString(a._s + b._s);
  }
  friend ZorUnicodeString operator+(const ZorUnicodeString& a, const char* b) {
    return ZorUnicodeString(a._s + (b ? b : ""));
  }
  friend bool operator==(const ZorUnicodeString& a, const ZorUnicodeString& b) {
    return a._s == b._s;
  }
  friend bool operator==(const ZorUnicodeString& a, const char* b) { return a._s == (b ? b : ""); }
  friend bool operator!=(const ZorUnicodeString& a, const ZorUnicodeString& b) { return !(a == b); }
  friend bool operator!=(const ZorUnicodeString& a, const char* b) { return !(a == b); }
  friend bool operator<(const ZorUnicodeString& a, const ZorUnicodeString& b) {
    return a._s < b._s;
  }

 private:
  std::string _s;
};

template <>
struct std::hash<ZorUnicodeString> {
  size_t operator()(const ZorUnicodeString& iString) const noexcept {
    return std::hash<std::string>()(iString.Std());
  }
};

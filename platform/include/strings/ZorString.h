#pragma once

// 8-bit string for identifiers, setting keys and class names.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "ZorExport.h"

class ZOR_EXPORT ZorString {
 public:
  ZorString() = default;
  ZorString(const char* iText) : _s(iText ? iText : "") {}
  ZorString(const char* iText, size_t iLength) : _s(iText ? std::string(iText, iLength) : "") {}
  ZorString(std::string iText) : _s(std::move(iText)) {}
  ZorString(std::string_view iText) : _s(iText) {}

  // Keys are handed to C interfaces as they are; the conversion keeps call sites short.
  operator const char*() const { return _s.c_str(); }
  // The text as a C string and as a std::string; one each.
  const char* CastToCharPtr() const { return _s.c_str(); }
  const std::string& Std() const { return _s; }

  // The length in bytes.
  int GetLengthInChar() const { return static_cast<int>(_s.size()); }
  // True for the empty text; both tests are the same.
  bool IsNull() const { return _s.empty(); }
  bool IsEmpty() const { return _s.empty(); }
  // Makes the text empty.
  void Reset() { _s.clear(); }

  // 0-based position of iSub from iFrom, or -1.
  int SearchSubString(const ZorString& iSub, int iFrom = 0) const;
  // The part from byte iPos, iLength bytes long or to the end for -1.
  ZorString SubString(int iPos, int iLength = -1) const;

  // Appends a text or a character; these four do the same.
  ZorString& Append(const ZorString& iOther) {
    _s += iOther._s;
    return *this;
  }
  ZorString& operator+=(const ZorString& iOther) { return Append(iOther); }
  ZorString& operator+=(const char* iOther) {
    _s += iOther ? iOther : "";
    return *this;
  }
  ZorString& operator+=(char iChar) {
    _s += iChar;
    return *this;
  }

  friend ZorString operator+(const ZorString& a, const ZorString& b) {
    return ZorString(a._s + b._s);
  }
  friend ZorString operator+(const ZorString& a, const char* b) {
    return ZorString(a._s + (b ? b : ""));
  }
  friend ZorString operator+(const char* a, const ZorString& b) {
    return ZorString((a ? a : "") + b._s);
  }

  friend bool operator==(const ZorString& a, const ZorString& b) { return a._s == b._s; }
  friend bool operator==(const ZorString& a, const char* b) { return a._s == (b ? b : ""); }
  friend bool operator==(const char* a, const ZorString& b) { return b == a; }
  friend bool operator!=(const ZorString& a, const ZorString& b) { return !(a == b); }
  friend bool operator!=(const ZorString& a, const char* b) { return !(a == b); }
  friend bool operator!=(const char* a, const ZorString& b) { return !(b == a); }
  friend bool operator<(const ZorString& a, const ZorString& b) { return a._s < b._s; }

 private:
  std::string _s;
};

template <>
struct std::hash<ZorString> {
  size_t operator()(const ZorString& iString) const noexcept {
    return std::hash<std::string>()(iString.Std());
  }
};

/*
 * Turns numbers into text and back, and compares, searches and edits the text, byte by byte. Both
 * number directions first ask ZorIsNumberFormatFor whether the format suits the type, because a
 * mismatch is undefined in the C library. Plain signed integer formats are then read by a
 * range-checked parser, and other accepted formats by sscanf. Positions are byte offsets, and a
 * negative length means to the end.
 */
#include "ZorUnicodeString.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "ZorCheck.h"
#include "ZorNumberFormat.h"

namespace {

template <class T>
int Build(std::string& oText, T iValue, const char* iFormat, ZorNumberKind iKind) {
  // Cleared before the format is checked, so after a failure the old text is gone and the string
  // is empty.
  oText.clear();
  if (!iFormat || !ZorIsNumberFormatFor(iFormat, iKind, false)) {
    ZOR_ERROR(std::string("number format refused: \"") + (iFormat ? iFormat : "(null)") + "\"");
    return -1;
  }
  char buffer[64];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  int n = std::snprintf(buffer, sizeof buffer, iFormat, iValue);
  // snprintf returns the length the full text needs, without the final null, so 64 or more does
  // not fit. Printing 1e100 with "%f" needs 108 characters: the second call gets 109 bytes, and
  // the resize drops the null.
  if (n >= static_cast<int>(sizeof buffer)) {
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), iFormat, iValue);
    big.resize(static_cast<size_t>(n));
    oText = std::move(big);
    return n;
  }
#pragma GCC diagnostic pop
  if (n < 0) return -1;
  oText.assign(buffer, static_cast<size_t>(n));
  return n;
}

// "%d", "%i" and "%ld" as scanf reads them, except that a number beyond the type does not
// convert: scanf's result for it is undefined (glibc wraps 2147483648 to -2147483648).
template <class T>
int ParseSignedInteger(const std::string& iText, T* oValue, int iBase) {
  const char* first = iText.c_str();
  while (*first && std::isspace(static_cast<unsigned char>(*first))) ++first;
  // Blank or empty text gives EOF, as sscanf does, which keeps it apart from the 0 for text that
  // is not a number.
  if (!*first) return EOF;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would be
  // taken for this call's.
  errno = 0;
  const long long value = std::strtoll(first, &end, iBase);
  if (end == first) return 0;
  // With a 32-bit int, 2147483648 fits long long but not the type, so the result is 0 and *oValue
  // is left alone. ERANGE covers numbers too large for long long itself.
  if (errno == ERANGE || value < std::numeric_limits<T>::min() ||
      value > std::numeric_limits<T>::max())
    return 0;
  *oValue = static_cast<T>(value);
  return 1;
}

template <class T>
int Parse(const std::string& iText, T* oValue, const char* iFormat, ZorNumberKind iKind) {
  if (!oValue || !iFormat || !ZorIsNumberFormatFor(iFormat, iKind, true)) return 0;
  if constexpr (std::is_same_v<T, int> || std::is_same_v<T, long>) {
    const std::string format = iFormat;
    if (format == "%d" || format == "%ld") return ParseSignedInteger(iText, oValue, 10);
    // Base 0 takes the base from the prefix: "0x1F" reads as 31 with "%i", while "%d" stops at the
    // x and reads 0. A format with anything more, such as "%5d", goes to sscanf.
    if (format == "%i" || format == "%li") return ParseSignedInteger(iText, oValue, 0);
  }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  return std::sscanf(iText.c_str(), iFormat, oValue);
#pragma GCC diagnostic pop
}

}  // namespace

// Returns 2 for identical text, 1 when only letter case differs and 0 otherwise: "Abc" against
// "abc" gives 1. It is not an ordering, and a plain truth test accepts both 1 and 2.
int ZorUnicodeString::Compare(const ZorUnicodeString& iOther) const {
  if (_s == iOther._s) return 2;
  if (_s.size() != iOther._s.size()) return 0;
  for (size_t i = 0; i < _s.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(_s[i])) !=
        std::tolower(static_cast<unsigned char>(iOther._s[i])))
      return 0;
  }
  return 1;
}

int ZorUnicodeString::BuildFromNum(int iValue, const char* iFormat) {
  return Build(_s, iValue, iFormat, ZorNumberKind::Int);
}
int ZorUnicodeString::BuildFromNum(unsigned int iValue, const char* iFormat) {
  return Build(_s, iValue, iFormat, ZorNumberKind::Unsigned);
}
int ZorUnicodeString::BuildFromNum(long iValue, const char* iFormat) {
  return Build(_s, iValue, iFormat, ZorNumberKind::Long);
}
int ZorUnicodeString::BuildFromNum(double iValue, const char* iFormat) {
  return Build(_s, iValue, iFormat, ZorNumberKind::Double);
}

int ZorUnicodeString::ConvertToNum(int* oValue, const char* iFormat) const {
  return Parse(_s, oValue, iFormat, ZorNumberKind::Int);
}
int ZorUnicodeString::ConvertToNum(unsigned int* oValue, const char* iFormat) const {
  return Parse(_s, oValue, iFormat, ZorNumberKind::Unsigned);
}
int ZorUnicodeString::ConvertToNum(long* oValue, const char* iFormat) const {
  return Parse(_s, oValue, iFormat, ZorNumberKind::Long);
}
int ZorUnicodeString::ConvertToNum(double* oValue, const char* iFormat) const {
  return Parse(_s, oValue, iFormat, ZorNumberKind::Double);
}

int ZorUnicodeString::ReplaceSubString(const ZorUnicodeString& iOld, const ZorUnicodeString& iNew) {
  // An empty pattern is found at each position without moving the search on, so the loop would not
  // end.
  if (iOld._s.empty()) return 0;
  int count = 0;
  std::string result;
  size_t from = 0;
  // The search runs over the original text and resumes after each match, so inserted text is not
  // searched again: "a" to "aa" in "aba" gives "aabaa" and a count of 2. As _s changes only after
  // the loop, either argument may be this same string.
  for (size_t pos = _s.find(iOld._s); pos != std::string::npos; pos = _s.find(iOld._s, from)) {
    result.append(_s, from, pos - from);
    result += iNew._s;
    from = pos + iOld._s.size();
    ++count;
  }
  if (count == 0) return 0;
  result.append(_s, from, std::string::npos);
  _s = std::move(result);
  return count;
}

int ZorUnicodeString::SearchSubString(const ZorUnicodeString& iSub, int iFrom) const {
  // A start equal to the length is valid: an empty iSub is found there, other text gives -1.
  if (iFrom < 0 || static_cast<size_t>(iFrom) > _s.size()) return -1;
  size_t pos = _s.find(iSub._s, static_cast<size_t>(iFrom));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

ZorUnicodeString ZorUnicodeString::SubString(int iPos, int iLength) const {
  if (iPos < 0 || static_cast<size_t>(iPos) > _s.size()) return ZorUnicodeString();
  return ZorUnicodeString(_s.substr(
      static_cast<size_t>(iPos), iLength < 0 ? std::string::npos : static_cast<size_t>(iLength)));
}

void ZorUnicodeString::Remove(int iPos, int iLength) {
  // A start out of range leaves the text as it is; a length that runs past the end is cut off by
  // erase.
  if (iPos < 0 || static_cast<size_t>(iPos) > _s.size()) return;
  _s.erase(static_cast<size_t>(iPos),
           iLength < 0 ? std::string::npos : static_cast<size_t>(iLength));
}

ZorUnicodeString& ZorUnicodeString::Strip() {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  size_t begin = 0;
  while (begin < _s.size() && isSpace(_s[begin])) ++begin;
  // The end stops at begin, so text made only of spaces becomes empty.
  size_t end = _s.size();
  while (end > begin && isSpace(_s[end - 1])) --end;
  _s = _s.substr(begin, end - begin);
  return *this;
}

ZorUnicodeString& ZorUnicodeString::ToUpper() {
  // The cast matters: toupper is undefined for negative char values. Each byte is converted alone,
  // so the length stays the same.
  for (char& c : _s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return *this;
}

ZorUnicodeString& ZorUnicodeString::ToLower() {
  for (char& c : _s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return *this;
}

/*
 * Turns arbitrary bytes into text that shows on one line, and reads that text back into the same
 * bytes. ZorPrintable walks its input by UTF-8 sequence: well-formed characters pass through,
 * while control characters, layout controls and malformed bytes become backslash escapes.
 * ZorParsePrintable undoes those escapes, so an escape added to one must be added to the other.
 * Neither keeps state between calls.
 */
#include "ZorPrintable.h"

#include <cstdint>
#include <cstdio>

namespace {

void AppendByte(std::string& ioOut, unsigned char iByte) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\x%02X", iByte);
  ioOut += escape;
}

// The length of the well-formed UTF-8 sequence at the start of iText and its code point; 0 when
// the bytes there are not one (overlong forms, surrogates and values beyond U+10FFFF included).
size_t DecodeUtf8(std::string_view iText, uint32_t& oCodePoint) {
  // Reads the first byte at once, so iText must not be empty.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(iText[i]); };
  const unsigned char lead = byte(0);
  size_t length = 0;
  uint32_t min = 0;
  // C0 and C1 could only start overlong forms, and 80 to BF are continuation bytes, so none of
  // them is a lead.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, min = 0x80, oCodePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, min = 0x800, oCodePoint = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, min = 0x10000, oCodePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (iText.size() < length) return 0;
  // Each continuation byte adds six bits: E2 80 A8 goes from 0x2 to 0x80 to 0x2028.
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    oCodePoint = (oCodePoint << 6) | (byte(i) & 0x3F);
  }
  // The minimum catches overlong forms the lead byte lets through, as E0 80 80, which gives 0; F4
  // 90 80 80 gives 0x110000 and fails the upper bound.
  if (oCodePoint < min || oCodePoint > 0x10FFFF) return 0;
  if (oCodePoint >= 0xD800 && oCodePoint <= 0xDFFF) return 0;
  return length;
}

// Characters that break a line on display or reorder what follows them.
bool IsLayoutControl(uint32_t iCodePoint) {
  return iCodePoint == 0x2028 || iCodePoint == 0x2029 ||
         (iCodePoint >= 0x202A && iCodePoint <= 0x202E) ||
         (iCodePoint >= 0x2066 && iCodePoint <= 0x2069) || iCodePoint == 0x200E ||
         iCodePoint == 0x200F || iCodePoint == 0x061C;
}

}  // namespace

std::string ZorPrintable(std::string_view iText) {
  std::string out;
  out.reserve(iText.size());
  size_t i = 0;
  while (i < iText.size()) {
    const unsigned char c = static_cast<unsigned char>(iText[i]);
    if (c < 0x80) {
      // A backslash is doubled so that a literal \n in the text is not read back as a line feed.
      if (c == '\\')
        out += "\\\\";
      else if (c == '\t')
        out += "\\t";
      else if (c == '\n')
        out += "\\n";
      else if (c == '\r')
        out += "\\r";
      else if (c < 0x20 || c == 0x7F)
        AppendByte(out, c);
      else
        out += static_cast<char>(c);
      ++i;
      continue;
    }
    uint32_t codePoint = 0;
    const size_t length = DecodeUtf8(iText.substr(i), codePoint);
    if (length == 0) {
      // Only one byte is consumed, so decoding resumes at the very next one: E2 followed by 41
      // shows as \xE2A.
      AppendByte(out, c);
      ++i;
    } else if (codePoint <= 0x9F) {  // C1 controls: escaped byte by byte, like the C0 ones
      // U+0085, for instance, is stored as C2 85 and shows as \xC2\x85.
      for (size_t k = 0; k < length; ++k) AppendByte(out, static_cast<unsigned char>(iText[i + k]));
      i += length;
    } else if (IsLayoutControl(codePoint)) {
      char escape[16];
      std::snprintf(escape, sizeof escape, "\\u{%04X}", static_cast<unsigned>(codePoint));
      out += escape;
      i += length;
    } else {
      out.append(iText.substr(i, length));
      i += length;
    }
  }
  return out;
}

namespace {

int HexDigit(char iChar) {
  if (iChar >= '0' && iChar <= '9') return iChar - '0';
  if (iChar >= 'a' && iChar <= 'f') return iChar - 'a' + 10;
  if (iChar >= 'A' && iChar <= 'F') return iChar - 'A' + 10;
  return -1;
}

// Expects a code point already checked to be at most 0x10FFFF and no surrogate; 0x20AC becomes E2
// 82 AC.
void AppendUtf8(std::string& ioOut, uint32_t iCodePoint) {
  if (iCodePoint < 0x80) {
    ioOut += static_cast<char>(iCodePoint);
  } else if (iCodePoint < 0x800) {
    ioOut += static_cast<char>(0xC0 | (iCodePoint >> 6));
    ioOut += static_cast<char>(0x80 | (iCodePoint & 0x3F));
  } else if (iCodePoint < 0x10000) {
    ioOut += static_cast<char>(0xE0 | (iCodePoint >> 12));
    ioOut += static_cast<char>(0x80 | ((iCodePoint >> 6) & 0x3F));
    ioOut += static_cast<char>(0x80 | (iCodePoint & 0x3F));
  } else {
    ioOut += static_cast<char>(0xF0 | (iCodePoint >> 18));
    ioOut += static_cast<char>(0x80 | ((iCodePoint >> 12) & 0x3F));
    ioOut += static_cast<char>(0x80 | ((iCodePoint >> 6) & 0x3F));
    ioOut += static_cast<char>(0x80 | (iCodePoint & 0x3F));
  }
}

}  // namespace

// Returns false on an unknown or incomplete escape; characters outside escapes are copied
// unchecked.
bool ZorParsePrintable(std::string_view iShown, std::string& oText) {
  std::string out;
  out.reserve(iShown.size());
  for (size_t i = 0; i < iShown.size(); ++i) {
    if (iShown[i] != '\\') {
      out += iShown[i];
      continue;
    }
    // A backslash at the very end has nothing to escape.
    if (++i == iShown.size()) return false;
    const char kind = iShown[i];
    if (kind == '\\') {
      out += '\\';
    } else if (kind == 't') {
      out += '\t';
    } else if (kind == 'n') {
      out += '\n';
    } else if (kind == 'r') {
      out += '\r';
    } else if (kind == 'x') {
      // Exactly two digits are taken, so a hex letter after them stays ordinary text.
      if (i + 2 >= iShown.size()) return false;
      const int high = HexDigit(iShown[i + 1]), low = HexDigit(iShown[i + 2]);
      if (high < 0 || low < 0) return false;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else if (kind == 'u' && i + 1 < iShown.size() && iShown[i + 1] == '{') {
      uint32_t codePoint = 0;
      size_t digits = 0;
      for (i += 2; i < iShown.size() && iShown[i] != '}'; ++i, ++digits) {
        const int digit = HexDigit(iShown[i]);
        // At most six digits are accepted, which also keeps codePoint from overflowing.
        if (digit < 0 || digits == 6) return false;
        codePoint = codePoint * 16 + static_cast<uint32_t>(digit);
      }
      if (i == iShown.size() || digits == 0 || codePoint > 0x10FFFF ||
          (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return false;
      // The index rests on the closing brace here, and the outer loop steps past it.
      AppendUtf8(out, codePoint);
    } else {
      return false;
    }
  }
  // Assigned only on success, so a failed parse leaves the caller's string as it was.
  oText = std::move(out);
  return true;
}

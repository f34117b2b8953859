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
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(iText[i]); };
  const unsigned char lead = byte(0);
  size_t length = 0;
  uint32_t min = 0;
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
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    oCodePoint = (oCodePoint << 6) | (byte(i) & 0x3F);
  }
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
      AppendByte(out, c);
      ++i;
    } else if (codePoint <= 0x9F) {  // C1 controls: escaped byte by byte, like the C0 ones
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

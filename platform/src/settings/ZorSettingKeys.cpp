/*
 * Byte-wise checks that keep names usable as file names and as single-line list entries, plus an
 * escape for showing names that failed them.
 */
#include "ZorSettingKeys.h"

#include <cstdio>
#include <cstring>

#include "ZorSettingValue.h"

namespace zor::settings {

bool HasControlCharacter(std::string_view iText) {
  for (char c : iText) {
    // Where char is signed, UTF-8 bytes such as 0xC3 are negative and would pass for control
    // characters without this cast.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

bool IsValidKey(std::string_view iKey) {
  return !iKey.empty() && !HasControlCharacter(iKey) && ZorIsValidUtf8(iKey);
}

bool IsPlainName(const char* iName) {
  if (!iName || !*iName) return false;
  if (std::strstr(iName, "..")) return false;
  if (HasControlCharacter(iName)) return false;
  return !std::strpbrk(iName, "/\\");
}

std::string Printable(std::string_view iText) {
  std::string out;
  out.reserve(iText.size());
  for (char c : iText) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      // An escape such as \x1F takes four characters and the terminator.
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
      out += buffer;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace zor::settings

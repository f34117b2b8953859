#pragma once

// What may name a repository or a key. Keys are listed one per line by the command line and
// joined with tabs in change notifications, so a control character in one would forge entries.

#include <string>
#include <string_view>

namespace zor::settings {

// Any byte below 0x20, or DEL.
bool HasControlCharacter(std::string_view iText);
// Non-empty, valid UTF-8 and free of control characters.
bool IsValidKey(std::string_view iKey);
// Repository names become file names: no path separator, no "..", no control character.
bool IsPlainName(const char* iName);
// The text as it can be shown in a report: control characters become \xNN.
std::string Printable(std::string_view iText);

}  // namespace zor::settings

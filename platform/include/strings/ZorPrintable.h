#pragma once

// Text from files, scripts or other users made safe to print on a terminal or in a log: control
// characters, bytes that are not UTF-8 and characters that reorder or break lines are shown as
// escapes, so such a text can neither forge a line nor send commands to the terminal.
//
//   tab, line feed, carriage return   \t \n \r
//   backslash                         \\  (so that an escape in the output is never ambiguous)
//   other C0 controls, DEL, stray or
//   malformed bytes, C1 controls      \xHH, one per byte
//   line and paragraph separators,
//   bidirectional controls            \u{HHHH}
//
// Everything else, printable UTF-8 included, is kept as it is.

#include <string>
#include <string_view>

#include "ZorExport.h"

ZOR_EXPORT std::string ZorPrintable(std::string_view iText);

// The text that ZorPrintable shows as iShown, so that a name can be given back as it was shown.
// False, with oText unchanged, when iShown holds a backslash that starts none of the escapes above.
ZOR_EXPORT bool ZorParsePrintable(std::string_view iShown, std::string& oText);

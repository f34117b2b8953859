#pragma once

// Checks printf/scanf formats before they reach the C library: a format whose conversion does
// not match the argument is undefined behaviour there, so it is refused here.

#include <string_view>

enum class ZorNumberKind { Int, Unsigned, Long, Double };

// True when iFormat holds exactly one conversion (besides "%%") and it suits iKind, either for
// printf (iForScan false) or for scanf (iForScan true).
bool ZorIsNumberFormatFor(std::string_view iFormat, ZorNumberKind iKind, bool iForScan);

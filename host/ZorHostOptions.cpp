// What every zorhost command shares: strict number parsing and the general option
// --admin-level, which may stand before or after the command's name.

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ZorHostCommands.h"
#include "ZorSettingEnvironment.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits from ioPos on; the number of them read.
size_t SkipDigits(const std::string& iText, size_t& ioPos) {
  const size_t start = ioPos;
  while (ioPos < iText.size() && IsDigit(iText[ioPos])) ++ioPos;
  return ioPos - start;
}

int gAdminLevelGiven = -1;

}  // namespace

// strtoll alone would take " 12", "+12", "12abc" (as 12) and, with base 0, "0x10": a value an
// administrator did not mean must be refused, never guessed.
bool ZorHostParseInteger(const std::string& iText, long long iMin, long long iMax,
                         long long& oValue) {
  size_t pos = iText.empty() || iText[0] != '-' ? 0 : 1;
  if (SkipDigits(iText, pos) == 0 || pos != iText.size()) return false;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(iText.c_str(), &end, 10);
  if (errno != 0 || !end || *end != '\0' || value < iMin || value > iMax) return false;
  oValue = value;
  return true;
}

// Decimal notation only: strtod would also read hexadecimal ("0x10" as 16), "inf", "nan" and
// leading blanks.
bool ZorHostParseDecimal(const std::string& iText, double& oValue) {
  size_t pos = 0;
  if (pos < iText.size() && (iText[pos] == '-' || iText[pos] == '+')) ++pos;
  size_t digits = SkipDigits(iText, pos);
  if (pos < iText.size() && iText[pos] == '.') {
    ++pos;
    digits += SkipDigits(iText, pos);
  }
  if (digits == 0) return false;
  if (pos < iText.size() && (iText[pos] == 'e' || iText[pos] == 'E')) {
    ++pos;
    if (pos < iText.size() && (iText[pos] == '-' || iText[pos] == '+')) ++pos;
    if (SkipDigits(iText, pos) == 0) return false;
  }
  if (pos != iText.size()) return false;
  // strtod says ERANGE for subnormal results too (4.9e-324), which are finite and exact enough;
  // only an overflow, which gives infinity, is out of range. A number too small for any double
  // is 0, as a settings file reads it.
  const double value = std::strtod(iText.c_str(), nullptr);
  if (!std::isfinite(value)) return false;
  oValue = value;
  return true;
}

bool ZorHostTakeAdminLevel(ZorHostArgs& ioArgs) {
  for (size_t i = 0; i < ioArgs.size();) {
    std::string text;
    size_t taken = 0;
    if (ioArgs[i] == "--admin-level") {
      taken = 2;
      if (i + 1 < ioArgs.size()) text = ioArgs[i + 1];
    } else if (ioArgs[i].rfind("--admin-level=", 0) == 0) {
      taken = 1;
      text = ioArgs[i].substr(sizeof "--admin-level=" - 1);
    } else {
      ++i;
      continue;
    }
    long long level = -1;
    if (!ZorHostParseInteger(text, 0, INT_MAX, level)) {
      std::fputs("zorhost: --admin-level needs a level number (0 is the highest)\n", stderr);
      return false;
    }
    if (gAdminLevelGiven >= 0 && gAdminLevelGiven != level) {
      std::fputs("zorhost: --admin-level is given twice with different levels\n", stderr);
      return false;
    }
    const size_t levels = ZorSettingEnvironment::ReferenceDirectories().size();
    if (static_cast<size_t>(level) >= levels) {
      std::fprintf(stderr,
                   "zorhost: administrator level %lld does not exist: ZorReferenceSettingPath "
                   "names %zu level(s)\n",
                   level, levels);
      return false;
    }
    if (gAdminLevelGiven < 0) {
      gAdminLevelGiven = static_cast<int>(level);
      ZorSettingEnvironment::SetAdminLevel(gAdminLevelGiven);
      ZorSettingEnvironment::Reload();
    }
    ioArgs.erase(ioArgs.begin() + static_cast<std::ptrdiff_t>(i),
                 ioArgs.begin() + static_cast<std::ptrdiff_t>(i + taken));
  }
  return true;
}

bool ZorHostTakeFlag(ZorHostArgs& ioArgs, const char* iFlag) {
  const size_t before = ioArgs.size();
  ioArgs.erase(std::remove(ioArgs.begin(), ioArgs.end(), iFlag), ioArgs.end());
  return ioArgs.size() != before;
}

// UUIDs: fresh on construction, copied exactly, written in three text formats.

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "ZorCheck.h"
#include "ZorUuid.h"

namespace {

std::string Text(const ZorUuid& iUuid, int iFormat) {
  char buffer[72];
  // Leaves no zero byte in the buffer, so the returned string can end only where UUID_to_chaine
  // wrote its terminator.
  std::fill(buffer, buffer + sizeof buffer, 'Z');
  iUuid.UUID_to_chaine(buffer, iFormat);
  return buffer;
}

// "xxxxxxxx-xxxx-4xxx-Vxxx-xxxxxxxxxxxx", lower-case hexadecimal, V one of 8, 9, a, b.
bool IsRandomUuidText(const std::string& iText) {
  if (iText.size() != 36) return false;
  for (size_t i = 0; i < iText.size(); ++i) {
    const char c = iText[i];
    // The hyphens that separate the groups of 8, 4, 4, 4 and 12 digits.
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(c)) {
      return false;
    }
  }
  // Character 14 opens the third group and holds the version. Character 19 opens the fourth, and
  // its top two bits are the variant, binary 10, which leaves 8, 9, a or b.
  return iText[14] == '4' && std::string("89ab").find(iText[19]) != std::string::npos;
}

TEST(ZorUuid, EachDefaultConstructedIsNew) {
  std::set<std::string> seen;
  // A set drops repeats, so 2000 entries mean that no two texts were the same.
  for (int i = 0; i < 2000; ++i) seen.insert(Text(ZorUuid(), 0));
  EXPECT_EQ(2000u, seen.size());
  EXPECT_FALSE(ZorUuid().IsNull());
  EXPECT_NE(ZorUuid(), ZorUuid());
}

TEST(ZorUuid, CopiesAreEqualAndKeepTheirText) {
  ZorUuid original;
  ZorUuid copy(original);
  EXPECT_EQ(original, copy);
  EXPECT_EQ(Text(original, 0), Text(copy, 0));
  ZorUuid other;
  other = original;
  EXPECT_EQ(original, other);

  unsigned char bytes[16];
  original.GetBytes(bytes);
  // The sixteen bytes carry the whole identity: a UUID rebuilt from them equals the original.
  EXPECT_EQ(original, ZorUuid(bytes));
}

TEST(ZorUuid, TextFormats) {
  // The text follows the bytes in order, without swapping: 0f 8e 6c 1a becomes "0f8e6c1a".
  const unsigned char bytes[16] = {0x0f, 0x8e, 0x6c, 0x1a, 0xb2, 0x3d, 0x4e, 0x5f,
                                   0x9a, 0x0b, 0xc1, 0xd2, 0xe3, 0xf4, 0x05, 0x16};
  const ZorUuid known(bytes);
  const struct {
    int format;
    const char* expected;
  } cases[] = {
      {0, "0f8e6c1a-b23d-4e5f-9a0b-c1d2e3f40516"},
      {1, "0F8E6C1A-B23D-4E5F-9A0B-C1D2E3F40516"},
      {2, "{0f8e6c1a-b23d-4e5f-9a0b-c1d2e3f40516}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, Text(known, c.format)) << c.format;

  // A generated one is random (version 4, RFC 4122 variant), and usable inside a setting key.
  EXPECT_TRUE(IsRandomUuidText(Text(ZorUuid(), 0))) << Text(ZorUuid(), 0);
}

TEST(ZorUuid, UnknownFormatIsReportedAndWritesNothing) {
  ZorCheckCapture checks;
  for (int format : {3, -1}) {
    // The earlier text must be gone after the call, so a caller that ignores the error prints an
    // empty string and not stale content.
    char buffer[72] = "previous";
    EXPECT_EQ(E_INVALIDARG, ZorUuid().UUID_to_chaine(buffer, format));
    EXPECT_STREQ("", buffer);
  }
  EXPECT_EQ((std::vector<std::string>{"unknown UUID text format 3", "unknown UUID text format -1"}),
            checks.Texts());
}

}  // namespace

// ZorUnicodeString and ZorString: comparison, number formatting and parsing, search and replace.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ZorCheck.h"
#include "ZorString.h"
#include "ZorUnicodeString.h"

namespace {

// The result grades the match: 2 for identical text, 1 when only the case of ASCII letters
// differs, 0 otherwise. The accented pair differs in its last byte by 0x20 (0x89 and 0xA9), the
// same distance as between "A" and "a", so folding case on raw bytes without checking for a letter
// would wrongly answer 1.
TEST(ZorUnicodeStringCompare, IdenticalCaseOnlyOrDifferent) {
  const struct {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {"abc", "abc", 2}, {"", "", 2},       {"abc", "ABC", 1},
      {"aBc", "AbC", 1}, {"abc", "abd", 0}, {"abc", "abcd", 0},
      {"abc", "", 0},    {"a1_", "A1_", 1}, {"\xC3\x89", "\xC3\xA9", 0},  // É, é: ASCII only
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, ZorUnicodeString(c.a).Compare(c.b)) << c.a << " vs " << c.b;
    // The grade must not depend on which side is asked.
    EXPECT_EQ(c.expected, ZorUnicodeString(c.b).Compare(c.a)) << c.b << " vs " << c.a;
  }
}

// ---- numbers -----------------------------------------------------------------------------

struct BuildCase {
  const char* format;
  double doubleValue;
  int intValue;
  // Chooses the overload under test; the value of the other type is ignored.
  bool asDouble;
  const char* expected;  // null when the format is refused
};

class ZorBuildFromNum : public ::testing::TestWithParam<BuildCase> {};

TEST_P(ZorBuildFromNum, FormatsOrRefusesAndLeavesTheTextEmpty) {
  const BuildCase& c = GetParam();
  ZorCheckCapture checks;
  // Starts with text in place, so a refused format has to clear it and not merely leave it alone.
  ZorUnicodeString text("previous");
  int written = c.asDouble ? text.BuildFromNum(c.doubleValue, c.format)
                           : text.BuildFromNum(c.intValue, c.format);
  if (c.expected) {
    EXPECT_EQ(c.expected, text.Std());
    // The count excludes the terminator: "n=%d%%" with 3 gives "n=3%" and answers 4.
    EXPECT_EQ(static_cast<int>(std::string(c.expected).size()), written);
    EXPECT_TRUE(checks.Reports().empty());
  } else {
    // A refusal shows in three ways: -1 as the count, an empty text, and one report that quotes
    // the format.
    EXPECT_EQ(-1, written);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(
        (std::vector<std::string>{std::string("number format refused: \"") + c.format + "\""}),
        checks.Texts());
  }
}

// A format passes when it holds exactly one conversion that fits the argument's type. "%%" is
// literal text and does not count, and "%le" is fine because printf ignores the "l" there. "%*d"
// would take a second argument for the width, "%n" would write through a pointer, and "%ld"
// expects a long where an int is passed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZorBuildFromNum,
    ::testing::Values(
        BuildCase{"%d", 0, 42, false, "42"}, BuildCase{"%d", 0, -7, false, "-7"},
        BuildCase{"%5d", 0, 42, false, "   42"}, BuildCase{"n=%d%%", 0, 3, false, "n=3%"},
        BuildCase{"%g", 0.5, 0, true, "0.5"}, BuildCase{"%g", 123.4567891, 0, true, "123.457"},
        BuildCase{"%g", 5.0, 0, true, "5"}, BuildCase{"%g", 1e-7, 0, true, "1e-07"},
        BuildCase{"%le", 2.5, 0, true, "2.500000e+00"},
        // a conversion of another kind, or not exactly one, is undefined in printf
        BuildCase{"%s", 0, 1, false, nullptr}, BuildCase{"%d%d", 0, 1, false, nullptr},
        BuildCase{"%g", 0, 1, false, nullptr}, BuildCase{"%d", 1.5, 0, true, nullptr},
        BuildCase{"%s", 1.5, 0, true, nullptr}, BuildCase{"plain", 0, 1, false, nullptr},
        BuildCase{"%*d", 0, 1, false, nullptr}, BuildCase{"%n", 0, 1, false, nullptr},
        BuildCase{"%ld", 0, 1, false, nullptr}));

// The result follows sscanf: 1 for a converted number, 0 for text that does not match, -1 when the
// text ends before anything could be read, as with "" or blanks only. Refused formats and numbers
// outside the range of int answer 0 too. Text after the number is ignored, so "12abc" gives 12.
// "%i" takes the base from the prefix: "0x10" is 16, while "0x100000000" needs 33 bits and is
// turned down.
TEST(ZorConvertToNum, ParsesWithMatchingFormatsOnly) {
  const struct {
    const char* text;
    const char* format;
    int expectedResult;
    int expectedInt;
  } intCases[] = {
      {"42", "%d", 1, 42},
      {" -7", "%d", 1, -7},
      {"12abc", "%d", 1, 12},
      {"abc", "%d", 0, 99},
      {"", "%d", -1, 99},
      {"42", "%s", 0, 99},
      {"4 2", "%d%d", 0, 99},
      {"42", "%le", 0, 99},
      {"42", "%ld", 0, 99},
      // the limits of int, and numbers beyond them, which do not convert
      {"2147483647", "%d", 1, 2147483647},
      {"-2147483648", "%d", 1, INT_MIN},
      {"2147483648", "%d", 0, 99},
      {"-2147483649", "%d", 0, 99},
      {"99999999999999999999999", "%d", 0, 99},
      {"   ", "%d", -1, 99},
      {"0x10", "%i", 1, 16},
      {"0x100000000", "%i", 0, 99},
  };
  for (const auto& c : intCases) {
    // A value no case parses to, so that a failed conversion that still wrote something would
    // show.
    int value = 99;
    EXPECT_EQ(c.expectedResult, ZorUnicodeString(c.text).ConvertToNum(&value, c.format))
        << c.text << " with " << c.format;
    EXPECT_EQ(c.expectedInt, value) << c.text << " with " << c.format;
  }

  const struct {
    const char* text;
    const char* format;
    int expectedResult;
    double expectedDouble;
  } doubleCases[] = {
      {"5", "%le", 1, 5.0},    {"0.005", "%le", 1, 0.005}, {"1e3", "%lf", 1, 1000.0},
      {"abc", "%le", 0, -1.0}, {"5", "%g", 0, -1.0},  // scanf needs "l" for a double
      {"5", "%d", 0, -1.0},    {"5 6", "%le%le", 0, -1.0},
  };
  for (const auto& c : doubleCases) {
    // Plays the same part as 99 above: it must survive every failed conversion.
    double value = -1.0;
    EXPECT_EQ(c.expectedResult, ZorUnicodeString(c.text).ConvertToNum(&value, c.format))
        << c.text << " with " << c.format;
    EXPECT_DOUBLE_EQ(c.expectedDouble, value) << c.text << " with " << c.format;
  }

  // The cast picks the int overload, since a bare nullptr would fit the double one equally well. A
  // null destination answers 0.
  EXPECT_EQ(0, ZorUnicodeString("5").ConvertToNum(static_cast<int*>(nullptr), "%d"));
}

// ---- search and replace --------------------------------------------------------------------

TEST(ZorUnicodeStringReplace, EveryOccurrenceOnce) {
  const struct {
    const char* text;
    const char* oldPart;
    const char* newPart;
    const char* expected;
    int count;
  } cases[] = {
      {"a.b.c", ".", "::", "a::b::c", 2},
      {"aaa", "aa", "b", "ba", 1},  // left to right, without
                                    // overlaps
      {"abab", "ab", "", "", 2},
      {"x", "x", "xx", "xx", 1},  // the new text is not
                                  // searched again
      {"abc", "", "x", "abc", 0},
      {"abc", "z", "x", "abc", 0},
      {"", "a", "b", "", 0},
  };
  // An empty old part matches nowhere and answers 0. For "x" replaced by "xx" the search has to go
  // on behind the inserted text, or it would find a new "x" each time and never end.
  for (const auto& c : cases) {
    ZorUnicodeString text(c.text);
    EXPECT_EQ(c.count, text.ReplaceSubString(c.oldPart, c.newPart)) << c.text;
    EXPECT_EQ(c.expected, text.Std()) << c.text;
  }
}

// Runs the same cases on both string classes, so they must agree on every position and bound.
template <class S>
class ZorSearchSubString : public ::testing::Test {};
using ZorStringTypes = ::testing::Types<ZorString, ZorUnicodeString>;
TYPED_TEST_SUITE(ZorSearchSubString, ZorStringTypes);

TYPED_TEST(ZorSearchSubString, PositionsAreZeroBasedAndBounded) {
  const TypeParam text("hello world");
  // The start is included in the search, and -1 means not found: "o" stands at 4 and 7, so from 5
  // the answer is 7 and from 8 it is -1. The text has 11 characters. Start 11 is still valid, and
  // an empty part is found there, but 12 and -1 are out of range.
  const struct {
    const char* sub;
    int from;
    int expected;
  } cases[] = {
      {"o", 0, 4},  {"o", 5, 7},   {"o", 8, -1},  {"hello", 0, 0}, {"world", 6, 6}, {"", 0, 0},
      {"", 11, 11}, {"d", 11, -1}, {"o", 12, -1}, {"o", -1, -1},   {"xyz", 0, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, text.SearchSubString(c.sub, c.from)) << c.sub << " from " << c.from;

  // A length of -1 means up to the end, and a length that is too long is cut there. Position 11,
  // just behind the last character, is valid but empty; positions outside the text give an empty
  // string as well.
  const struct {
    int pos;
    int length;
    const char* expected;
  } subs[] = {
      {0, 5, "hello"}, {6, -1, "world"}, {6, 100, "world"}, {11, -1, ""},
      {12, 1, ""},     {-1, 3, ""},      {4, 0, ""},
  };
  for (const auto& s : subs)
    EXPECT_EQ(s.expected, text.SubString(s.pos, s.length).Std()) << s.pos << "," << s.length;

  // A position found is a position SubString takes back.
  int at = text.SearchSubString("wor");
  EXPECT_EQ("world", text.SubString(at).Std());
}

}  // namespace

// ZorPrintable: text from outside made safe to print, one line that shows what it holds.

#include <gtest/gtest.h>

#include <string>

#include "ZorPrintable.h"

namespace {

struct Shown {
  std::string text;
  const char* shown;
};

const Shown kCases[] = {
    {"DrwPaperLengthUnit", "DrwPaperLengthUnit"},
    {"", ""},
    {"Evil\tDrwPaperLengthUnit\t", "Evil\\tDrwPaperLengthUnit\\t"},
    {"a\nforged = 1\r", "a\\nforged = 1\\r"},
    {"\x1B[2J\x1B]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
    {std::string("nul\0after", 9), "nul\\x00after"},
    {"del\x7F", "del\\x7F"},
    {"C:\\dir\\n", "C:\\\\dir\\\\n"},  // a backslash is never taken for an escape
    // Printable UTF-8 stays; C1 controls (CSI as U+009B), stray and malformed bytes do not.
    {"Gr\xC3\xB6\xC3\x9F"
     "e \xE2\x82\xAC \xF0\x9F\x93\x90",
     "Gr\xC3\xB6\xC3\x9F"
     "e \xE2\x82\xAC \xF0\x9F\x93\x90"},
    {"\xC2\x9B"
     "31m",
     "\\xC2\\x9B31m"},
    {"bad\xFF\xFE", "bad\\xFF\\xFE"},
    {"cut\xE2\x82", "cut\\xE2\\x82"},
    {"overlong\xC0\xAF", "overlong\\xC0\\xAF"},
    {"surrogate\xED\xA0\x80", "surrogate\\xED\\xA0\\x80"},
    // Separators and direction overrides would break or reorder the line on display.
    {"a\xE2\x80\xA8"
     "b",
     "a\\u{2028}b"},
    {"\xE2\x80\xAE"
     "txt.exe",
     "\\u{202E}txt.exe"},
};

TEST(ZorPrintable, EscapesWhatCouldForgeALineOrReachTheTerminal) {
  for (const Shown& c : kCases) EXPECT_EQ(c.shown, ZorPrintable(c.text)) << c.shown;
}

// A name given back as it was shown is the name itself.
TEST(ZorParsePrintable, GivesBackTheTextThatWasShown) {
  for (const Shown& c : kCases) {
    std::string text = "unchanged";
    ASSERT_TRUE(ZorParsePrintable(c.shown, text)) << c.shown;
    EXPECT_EQ(c.text, text) << c.shown;
  }
  std::string text;
  // Escapes ZorPrintable does not write, but whose meaning is plain.
  ASSERT_TRUE(ZorParsePrintable("\\x5c \\u{41} \\x0a", text));
  EXPECT_EQ("\\ A \n", text);
}

TEST(ZorParsePrintable, RefusesABackslashThatStartsNoEscape) {
  for (const char* shown : {"a\\", "\\q", "\\x4", "\\xG0", "\\u{}", "\\u{110000}", "\\u{D800}",
                            "\\u{1234567}", "\\u{41", "\\u41"}) {
    std::string text = "unchanged";
    EXPECT_FALSE(ZorParsePrintable(shown, text)) << shown;
    EXPECT_EQ("unchanged", text) << shown;
  }
}

}  // namespace

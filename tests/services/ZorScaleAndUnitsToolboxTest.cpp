/*
 * Covers two conversions of the toolbox: scale text to a number with a normalised spelling and a
 * form code, and a decimal number to a whole numerator and denominator. Both answer S_OK or
 * E_INVALIDARG, and outputs are preset to odd values so that a write, or the lack of one, can be
 * seen. Tables of cases drive the parameterised tests, while plain tests cover precision, refused
 * input and the round trip back to the decimal value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ZorDfuScaleAndUnitsToolbox.h"

namespace {

typedef ZorDfuScaleAndUnitsToolbox Toolbox;

// One accepted text with the three outputs it must produce; the code tells which notation was
// read.
struct ScaleText {
  const char* text;
  double value;
  const char* normalised;
  int code;
};

class ZorScaleTexts : public ::testing::TestWithParam<ScaleText> {};

TEST_P(ZorScaleTexts, ConvertToTheirValue) {
  const ScaleText& c = GetParam();
  ZorUnicodeString normalised = "untouched";
  // The preset is a value no case expects, so a result of 0.0, as for "0:1", is known to have been
  // written.
  double value = -7.0;
  int code = -1;
  EXPECT_EQ(S_OK, Toolbox::ConvertScaleFromStringToDouble(c.text, normalised, value, code));
  EXPECT_DOUBLE_EQ(c.value, value);
  EXPECT_EQ(c.normalised, normalised.Std());
  EXPECT_EQ(c.code, code);
}

// Blanks around the numbers are dropped and fractions are rewritten with a colon, so "3 / 4"
// becomes "3:4" and only the code still tells the form. Numbers are respelled too: "1E3:1" becomes
// "1000:1" and ".25" becomes "0.25". Zero is allowed on the left or alone.
INSTANTIATE_TEST_SUITE_P(Accepted, ZorScaleTexts,
                         ::testing::Values(ScaleText{"1:2", 0.5, "1:2", Toolbox::RatioForm},
                                           ScaleText{"2:1", 2.0, "2:1", Toolbox::RatioForm},
                                           ScaleText{" 1 : 50 ", 0.02, "1:50", Toolbox::RatioForm},
                                           ScaleText{"\t1:2.5", 0.4, "1:2.5", Toolbox::RatioForm},
                                           ScaleText{"1/50", 0.02, "1:50", Toolbox::FractionForm},
                                           ScaleText{"3 / 4", 0.75, "3:4", Toolbox::FractionForm},
                                           ScaleText{"0:1", 0.0, "0:1", Toolbox::RatioForm},
                                           ScaleText{"0.5", 0.5, "0.5", Toolbox::DecimalForm},
                                           ScaleText{" 2 ", 2.0, "2", Toolbox::DecimalForm},
                                           ScaleText{".25", 0.25, "0.25", Toolbox::DecimalForm},
                                           ScaleText{"2e-2", 0.02, "0.02", Toolbox::DecimalForm},
                                           ScaleText{"1E3:1", 1000.0, "1000:1", Toolbox::RatioForm},
                                           ScaleText{"0", 0.0, "0", Toolbox::DecimalForm}));

class ZorJunkScaleTexts : public ::testing::TestWithParam<const char*> {};

// The code is the one output that changes on refusal: it is set to NotAScale, while value and text
// keep what they held.
TEST_P(ZorJunkScaleTexts, AreRefusedAndLeaveTheOutputs) {
  ZorUnicodeString normalised = "untouched";
  double value = 1.0;
  int code = -1;
  EXPECT_EQ(E_INVALIDARG,
            Toolbox::ConvertScaleFromStringToDouble(GetParam(), normalised, value, code));
  EXPECT_EQ(1.0, value);
  EXPECT_EQ("untouched", normalised.Std());
  EXPECT_EQ(Toolbox::NotAScale, code);
}

// Signs are refused, even "+2", and so are spellings that strtod would take, such as "inf", "nan"
// and "0x10". Some texts fail on range alone: "1e400" overflows a double, 1e-400 underflows to a
// zero divisor, and "1e308:1e-10" has two valid numbers but a quotient of 1e318, beyond the
// largest double.
INSTANTIATE_TEST_SUITE_P(Refused, ZorJunkScaleTexts,
                         ::testing::Values("", " ", "abc", "1:", ":2", "1:2:3", "1:0", "1/0",
                                           "1:2/3", "-1:2", "1:-2", "+2", "1,5", "1:2x", "x1:2",
                                           "inf", "nan", "0x10", "1e", "1e+", ".", "1..2", "1e400",
                                           "1:1e-400", "1e308:1e-10", "Scale 1:2"));

struct Fraction {
  double value;
  double num;
  double den;
};

class ZorDecimalFractions : public ::testing::TestWithParam<Fraction> {};

TEST_P(ZorDecimalFractions, SplitIntoTheSimplestFractionWithinThePrecision) {
  const Fraction& c = GetParam();
  double num = -1.0, den = -1.0;
  EXPECT_EQ(S_OK, Toolbox::DecimalToFractionConvertor(c.value, num, den, 9));
  // Exact comparison is right here, since both parts are whole numbers that a double holds
  // exactly.
  EXPECT_EQ(c.num, num);
  EXPECT_EQ(c.den, den);
}

// The tolerance is relative to the value: 1e-12 must give 1/1e12, although 0/1 is already within
// 1e-9 of it. The simplest fraction inside the tolerance wins, so 0.333333333 gives 1/3, about
// 3e-10 away. A negative value puts its sign on the numerator.
INSTANTIATE_TEST_SUITE_P(Precision9, ZorDecimalFractions,
                         ::testing::Values(Fraction{0.02, 1, 50}, Fraction{0.75, 3, 4},
                                           Fraction{2.5, 5, 2}, Fraction{1.0, 1, 1},
                                           Fraction{50.0, 50, 1}, Fraction{0.0, 0, 1},
                                           Fraction{1.0 / 3.0, 1, 3}, Fraction{0.0002, 1, 5000},
                                           Fraction{-0.25, -1, 4}, Fraction{100.0, 100, 1},
                                           Fraction{1e-12, 1, 1e12}, Fraction{0.333333333, 1, 3},
                                           Fraction{3.14159265358979, 103993, 33102},
                                           Fraction{1e18, 1e18, 1}));

// For pi, 3/1 is about 4.5% off and too coarse for precision 2, while 22/7 is about 0.04% off and
// is taken. Precision 6 rejects 22/7 and 333/106 and stops at 355/113.
TEST(ZorDecimalFractions, ALowerPrecisionStopsEarlier) {
  double num = 0.0, den = 0.0;
  EXPECT_EQ(S_OK, Toolbox::DecimalToFractionConvertor(3.14159265358979, num, den, 2));
  EXPECT_EQ(22.0, num);
  EXPECT_EQ(7.0, den);
  EXPECT_EQ(S_OK, Toolbox::DecimalToFractionConvertor(3.14159265358979, num, den, 6));
  EXPECT_EQ(355.0, num);
  EXPECT_EQ(113.0, den);
}

TEST(ZorDecimalFractions, RefusedInputsLeaveTheOutputs) {
  // The value 0.5 converts without trouble, so in the last two cases the precision alone causes
  // the refusal.
  struct Case {
    double value;
    int precision;
  } cases[] = {{NAN, 9}, {INFINITY, 9}, {-INFINITY, 9}, {0.5, -1}, {0.5, 16}};
  for (const Case& c : cases) {
    double num = 1.0, den = 1.0;
    EXPECT_EQ(E_INVALIDARG, Toolbox::DecimalToFractionConvertor(c.value, num, den, c.precision))
        << c.value << " " << c.precision;
    EXPECT_EQ(1.0, num);
    EXPECT_EQ(1.0, den);
  }
}

TEST(ZorDecimalFractions, EveryConvergentReproducesItsValueWithinThePrecision) {
  // The values are all positive, which the tolerance of 1e-9 * value below depends on; a negative
  // one would make it negative.
  for (double value : {0.1, 0.2, 0.3, 0.125, 0.004, 12.75, 1234.5678, 0.999999, 7.0 / 9.0}) {
    double num = 0.0, den = 0.0;
    ASSERT_EQ(S_OK, Toolbox::DecimalToFractionConvertor(value, num, den, 9));
    EXPECT_GT(den, 0.0);
    EXPECT_NEAR(value, num / den, 1e-9 * value) << value;
    // A number equal to its own floor is whole.
    EXPECT_EQ(num, std::floor(num));
    EXPECT_EQ(den, std::floor(den));
  }
}

}  // namespace

// Property values: conversions between kinds, exact or refused.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ZorSYPValue.h"

namespace {

using Kind = ZorSYPValue::Kind;

// Adds nothing to the counted base, so the count test sees only the references that the test and
// the value take.
class ZorValueItem : public ZorBaseUnknown {};

TEST(ZorSYPValue, ConvertsExactlyOrRefuses) {
  const ZorListVal<ZorString> keys{"a", "b"};
  const struct {
    ZorSYPValue value;
    Kind kind;
    bool ok;
    // Left empty in the refused rows, where the loop expects the output to be untouched and never
    // reads this field.
    ZorSYPValue expected;
  } cases[] = {
      {ZorSYPValue(5), Kind::Unsigned, true, ZorSYPValue(5u)},
      {ZorSYPValue(-1), Kind::Unsigned, false, {}},
      {ZorSYPValue(4000000000u), Kind::Int, false, {}},
      {ZorSYPValue(2.0), Kind::Int, true, ZorSYPValue(2)},
      {ZorSYPValue(2.5), Kind::Int, false, {}},
      {ZorSYPValue(1e12), Kind::Int, false, {}},
      {ZorSYPValue(-3.0), Kind::Unsigned, false, {}},
      {ZorSYPValue(7), Kind::Double, true, ZorSYPValue(7.0)},
      {ZorSYPValue(ZorString("12")), Kind::Int, true, ZorSYPValue(12)},
      {ZorSYPValue(ZorString(" 12 ")), Kind::Int, true, ZorSYPValue(12)},
      {ZorSYPValue(ZorString("1e3")), Kind::Int, true, ZorSYPValue(1000)},
      {ZorSYPValue(ZorString("12abc")), Kind::Int, false, {}},
      {ZorSYPValue(ZorString("")), Kind::Int, false, {}},
      {ZorSYPValue(ZorString("2147483648")), Kind::Int, false, {}},
      {ZorSYPValue(ZorUnicodeString("0.25")), Kind::Double, true, ZorSYPValue(0.25)},
      {ZorSYPValue(ZorUnicodeString("nan")), Kind::Double, false, {}},
      {ZorSYPValue(0.1), Kind::String, true, ZorSYPValue(ZorString("0.1"))},
      {ZorSYPValue(1.0 / 3), Kind::String, true, ZorSYPValue(ZorString("0.3333333333333333"))},
      {ZorSYPValue(-7), Kind::UnicodeString, true, ZorSYPValue(ZorUnicodeString("-7"))},
      {ZorSYPValue(ZorString("k")), Kind::UnicodeString, true, ZorSYPValue(ZorUnicodeString("k"))},
      {ZorSYPValue(keys), Kind::StringList, true, ZorSYPValue(keys)},
      {ZorSYPValue(keys), Kind::String, false, {}},
      {ZorSYPValue(ZorString("a")), Kind::StringList, false, {}},
      {ZorSYPValue(), Kind::Int, false, {}},
      {ZorSYPValue(), Kind::Object, true, ZorSYPValue(static_cast<ZorBaseUnknown*>(nullptr))},
      {ZorSYPValue(3), Kind::Object, false, {}},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const auto& c = cases[i];
    // The output starts as a recognisable string because a refused conversion must not write to
    // it. For 2.5 to Int, ConvertTo returns false and converted still has to equal "untouched",
    // neither empty nor a truncated 2.
    ZorSYPValue converted(ZorString("untouched"));
    EXPECT_EQ(c.ok, c.value.ConvertTo(c.kind, converted)) << "case " << i;
    EXPECT_EQ(c.ok ? c.expected : ZorSYPValue(ZorString("untouched")), converted) << "case " << i;
  }
}

TEST(ZorSYPValue, DoubleTextReadsBackToTheSameDouble) {
  // The values are compared exactly, without a tolerance, so ToString has to write enough digits.
  // 1.0 / 3 cut to six digits would read back as 0.333333 and fail.
  for (double d : {0.1, 1.0 / 3, 1e-300, 123456789.125, -2.5e17}) {
    bool ok = false;
    EXPECT_EQ(d, ZorSYPValue(ZorSYPValue(d).ToString()).ToDouble(&ok)) << d;
    EXPECT_TRUE(ok);
  }
}

TEST(ZorSYPValue, ObjectsAreCounted) {
  ZorVar<ZorValueItem> item = ZorAdopt(new ZorValueItem);
  {
    // The value takes a reference of its own: one from item plus one from value makes 2, and the
    // end of the block brings it back to 1.
    ZorSYPValue value(item.Get());
    EXPECT_EQ(2u, item->RefCount());
    EXPECT_EQ(item.Get(), value.ToObject());
    // Starts true so that the refusal has to clear it. The returned 0 alone could not be told from
    // a real zero.
    bool ok = true;
    EXPECT_EQ(0, value.ToInt(&ok));
    EXPECT_FALSE(ok);
  }
  EXPECT_EQ(1u, item->RefCount());
}

TEST(ZorSYPValue, KindsOfDeclaredTypes) {
  const struct {
    const char* type;
    Kind kind;
  } cases[] = {{"int", Kind::Int},
               {"bool", Kind::Int},
               {"unsigned int", Kind::Unsigned},
               {"double", Kind::Double},
               {"ZorString", Kind::String},
               {"ZorUnicodeString", Kind::UnicodeString},
               {"ZorListOfZorString", Kind::StringList},
               {"ZorSettingRepository", Kind::Object},
               {"ZorISYPCollection", Kind::Object}};
  // bool has no kind of its own and shares Int, while the class names in the table come out as
  // Object.
  for (const auto& c : cases) EXPECT_EQ(c.kind, ZorSYPValue::KindOfTypeName(c.type)) << c.type;
}

}  // namespace

/*
 * Checks the script functions that list ranges, read and write a range's element of a five-element
 * option, turn stored doubles into ratio texts and back, and calculate with texts. A position
 * given by a script is mapped to an element through the available ranges, which a
 * ZorScalesServicesOverride sets until the end of its scope. Tests store known arrays in a shared
 * repository, make the call through Call or Eval, and compare the JSON answer, the array read back
 * and the reports gathered in checks. The override must therefore stand before the call it is to
 * affect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZorScriptFunctionsFixture.h"
#include "ZorSettingInfo.h"
#include "ZorSysSettingRepository.h"
#include "services/ZorServicesTestHooks.h"

namespace {

// The attribute texts in the scripts name this repository after the space, so both must agree for
// a write here to be seen by a script.
const char kRepository[] = "DraftingOptions";

// Two per-range options, one of doubles and one of ints, with a different value per element.
class ZorScriptRanges : public ZorScriptFunctionsTest {
 protected:
  void SetUp() override {
    ZorScriptFunctionsTest::SetUp();
    pSysRep = ZorSysSettingRepository::GetRepository(kRepository);
    // A fatal failure in SetUp keeps the test body from running, so the tests may use the pointer
    // without checking it.
    ASSERT_NE(nullptr, pSysRep);
    WriteDoubles({100.0, 200.0, 300.0, 400.0, 500.0});
    WriteInts({10, 20, 30, 40, 50});
    // Drops what storing the arrays may have reported, so that a test sees just the reports of its
    // own calls.
    checks.Clear();
  }

  // The vector's own size is passed on, so a test can store fewer than five elements. A failed
  // ASSERT leaves this helper but not the calling test.
  void WriteDoubles(std::vector<double> iValues) {
    ASSERT_EQ(1, pSysRep->WriteAttr("TestPerRangeDoubles", iValues.data(),
                                    static_cast<int>(iValues.size())));
  }
  void WriteInts(std::vector<int> iValues) {
    ASSERT_EQ(1, pSysRep->WriteAttr("TestPerRangeInts", iValues.data(),
                                    static_cast<int>(iValues.size())));
  }
  // The buffer starts at -1, a value the tests do not store, so an element the read left untouched
  // would stand out. The read has to deliver five elements.
  std::vector<double> Doubles(const char* iKey = "TestPerRangeDoubles") {
    std::vector<double> values(5, -1.0);
    EXPECT_EQ(5, pSysRep->ReadAttr(iKey, values.data(), 5));
    return values;
  }
  std::vector<int> Ints() {
    std::vector<int> values(5, -1);
    EXPECT_EQ(5, pSysRep->ReadAttr("TestPerRangeInts", values.data(), 5));
    return values;
  }

  // A script call with its parameter array written out: Call("F", "0, 'x'") runs F([0, 'x']).
  std::string Call(const std::string& iFunction, const std::string& iParams) {
    return Eval(iFunction + "([" + iParams + "])");
  }

  ZorSysSettingRepository* pSysRep = nullptr;  // shared; not owned
};

// --- listing the ranges -----------------------------------------------------------------------

struct RangeListing {
  // Range numbers as the rows below pair them with names: 1 Normal, 2 Large, 3 Extra large, 4
  // Small, 5 Extra small. They may stand in any order.
  std::vector<int> available;
  // A range number, not a position in the list, and it need not be one of the available ranges.
  int current;
  std::vector<std::string> names;
  const char* selected;
};

class ZorScriptRangeListing : public ZorScriptFunctionsTest,
                              public ::testing::WithParamInterface<RangeListing> {};

// The order in which the services supply the ranges has no effect: {5, 3, 1} lists the same names
// as {1, 3, 5}, sorted by number. In the same row the current number 5 selects "Extra small",
// although 5 was supplied first.
TEST_P(ZorScriptRangeListing, FollowsRangeNumberOrder) {
  ZorScalesServicesOverride ranges(GetParam().available, GetParam().current);
  EXPECT_EQ(JsonList(GetParam().names), Eval("GetListOfRangeValues([])"));
  EXPECT_EQ(JsonText(GetParam().selected), Eval("GetSelectedRangeValue([])"));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ZorScriptRangeListing,
    ::testing::Values(
        RangeListing{{1, 3, 5}, 3, {"Normal", "Extra large", "Extra small"}, "Extra large"},
        RangeListing{{5, 3, 1}, 5, {"Normal", "Extra large", "Extra small"}, "Extra small"},
        RangeListing{{1, 2, 3, 4, 5},
                     4,
                     {"Normal", "Large", "Extra large", "Small", "Extra small"},
                     "Small"},
        // A single range is the selected one, whatever the current setting says.
        RangeListing{{4}, 1, {"Small"}, "Small"}, RangeListing{{1}, 1, {"Normal"}, "Normal"}));

// The two functions have different neutral answers, an empty array and null. Each call reports the
// missing services once, which gives two equal texts.
TEST_F(ZorScriptFunctionsTest, MissingScaleServicesAreReportedAndListNothing) {
  ZorScalesServicesOverride missing(ZorScalesServicesOverride::Missing);
  EXPECT_EQ("[]", Eval("GetListOfRangeValues([])"));
  EXPECT_EQ("null", Eval("GetSelectedRangeValue([])"));
  EXPECT_EQ((std::vector<std::string>{"spScalesServices", "spScalesServices"}), checks.Texts());
}

// --- the range position -----------------------------------------------------------------------

struct Mapping {
  std::vector<int> available;
  // Placed between quotes in the script, so the function gets a text even for "0", and texts that
  // are no number can be tried as well.
  const char* position;
  const char* doubleResult;  // GetValueAsPerInputRange on the doubles 100 to 500
};

class ZorScriptRangeMapping : public ZorScriptRanges,
                              public ::testing::WithParamInterface<Mapping> {};

// A position inside the list names a range, and the element is that range's number less one. With
// ranges 2 and 4, position 1 is range 4, so element 3 is read and the answer is 400. A position
// past the end of the list is used as the element index itself: position 2 gives element 2, which
// is 300.
TEST_P(ZorScriptRangeMapping, SelectsTheElementOfTheListedRange) {
  ZorScalesServicesOverride ranges(GetParam().available, 1);
  EXPECT_EQ(JsonText(GetParam().doubleResult),
            Call("GetValueAsPerInputRange", std::string("'") + GetParam().position +
                                                "', 'TestPerRangeDoubles DraftingOptions'"));
  // Refused positions are also quiet: they answer the empty text without a report.
  EXPECT_TRUE(checks.Reports().empty()) << checks.Texts().front();
}

// A position without a leading number, such as "x", must not turn into 0, which would answer
// "100". "2.9" is cut to 2 rather than rounded, as the integer ends at the point.
INSTANTIATE_TEST_SUITE_P(
    Positions, ZorScriptRangeMapping,
    ::testing::Values(
        // Ranges 1, 3, 5: positions 0 to 2 name ranges 1, 3 and 5; 3 and 4 are taken as indexes.
        Mapping{{1, 3, 5}, "0", "100"}, Mapping{{1, 3, 5}, "1", "300"},
        Mapping{{1, 3, 5}, "2", "500"}, Mapping{{1, 3, 5}, "3", "400"},
        Mapping{{1, 3, 5}, "4", "500"}, Mapping{{1, 3, 5}, "5", ""},
        // Every range: position p is index p.
        Mapping{{1, 2, 3, 4, 5}, "0", "100"}, Mapping{{1, 2, 3, 4, 5}, "1", "200"},
        Mapping{{1, 2, 3, 4, 5}, "2", "300"}, Mapping{{1, 2, 3, 4, 5}, "3", "400"},
        Mapping{{1, 2, 3, 4, 5}, "4", "500"},
        // Ranges 2 and 4: the listed names select their own elements.
        Mapping{{2, 4}, "0", "200"}, Mapping{{2, 4}, "1", "400"}, Mapping{{2, 4}, "2", "300"},
        // Positions are read with "%d" and refused when negative or above 4.
        Mapping{{1, 2, 3, 4, 5}, "-1", ""}, Mapping{{1, 2, 3, 4, 5}, "x", ""},
        Mapping{{1, 2, 3, 4, 5}, "", ""}, Mapping{{1, 2, 3, 4, 5}, " 2", "300"},
        Mapping{{1, 2, 3, 4, 5}, "2.9", "300"}, Mapping{{1, 2, 3, 4, 5}, "4x", "500"}));

// With no list to map through, position 3 is element 3, which holds 400. The call still succeeds;
// the missing services show in a single report.
TEST_F(ZorScriptRanges, WithoutScaleServicesThePositionIsTheIndex) {
  ZorScalesServicesOverride missing(ZorScalesServicesOverride::Missing);
  EXPECT_EQ(JsonText("400"),
            Call("GetValueAsPerInputRange", "3, 'TestPerRangeDoubles DraftingOptions'"));
  EXPECT_EQ(std::vector<std::string>{"spScalesServices"}, checks.Texts());
}

// --- reading and writing the value of a range -------------------------------------------------

TEST_F(ZorScriptRanges, GetValueReadsDoublesOrElseInts) {
  // With the five ranges available a position equals its element, so the cases below depend on the
  // reading alone.
  ZorScalesServicesOverride ranges({1, 2, 3, 4, 5}, 1);
  // 1e-7 shows the form of the answer: short numbers as they are, very small or large ones with an
  // exponent, here "1e-07".
  WriteDoubles({0.5, 2.25, 1e-7, 4, 5});
  // The int option cannot be read as doubles, so its 30 shows that the function goes on to try
  // ints. For an unknown key both attempts fail and the text stays empty.
  const struct {
    const char* params;
    const char* result;
  } cases[] = {
      {"1, 'TestPerRangeDoubles DraftingOptions'", "2.25"},
      {"2, 'TestPerRangeDoubles DraftingOptions'", "1e-07"},
      {"2, 'TestPerRangeInts DraftingOptions'", "30"},
      // Neither doubles nor ints: nothing to show.
      {"2, 'TestUnknownKey DraftingOptions'", ""},
      // The attribute text is split at its first space only.
      {"2, 'TestPerRangeDoubles DraftingOptions extra'", ""},
      {"2, 'TestPerRangeDoubles'", ""},
      {"2, ' DraftingOptions'", ""},
      // Exactly two parameters.
      {"2", ""},
      {"2, 'TestPerRangeDoubles DraftingOptions', 'x'", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JsonText(c.result), Call("GetValueAsPerInputRange", c.params)) << c.params;
}

TEST_F(ZorScriptRanges, AShortStoredArrayShowsTheDefaultsOfTheMissingElements) {
  ZorScalesServicesOverride ranges({1, 2, 3, 4, 5}, 1);
  // Elements 0 and 1 are stored; 2 to 4 are left to the defaults. Position 1 thus shows the stored
  // 8, and position 2 the default 1000000, written "1e+06".
  WriteDoubles({7.0, 8.0});
  // One int is stored, so element 1 already shows its default, 0, and not the 9.
  WriteInts({9});
  EXPECT_EQ(JsonText("8"),
            Call("GetValueAsPerInputRange", "1, 'TestPerRangeDoubles DraftingOptions'"));
  EXPECT_EQ(JsonText("1e+06"),
            Call("GetValueAsPerInputRange", "2, 'TestPerRangeDoubles DraftingOptions'"));
  EXPECT_EQ(JsonText("0.01"),
            Call("GetValueAsPerInputRange", "4, 'TestPerRangeDoubles DraftingOptions'"));
  EXPECT_EQ(JsonText("0"),
            Call("GetValueAsPerInputRange", "1, 'TestPerRangeInts DraftingOptions'"));
  EXPECT_EQ(JsonText("6"),
            Call("GetValueAsPerInputRange", "4, 'TestPerRangeInts DraftingOptions'"));
}

TEST_F(ZorScriptRanges, AMissingRepositoryGivesTheEmptyTextAndWritesNothing) {
  ZorScalesServicesOverride ranges({1, 2, 3, 4, 5}, 1);
  // The four functions that take an attribute text are tried on an absent repository. The last row
  // gives a path to an existing name, which has to be treated as absent too.
  const struct {
    const char* function;
    const char* params;
  } cases[] = {
      {"GetValueAsPerInputRange", "1, 'TestPerRangeDoubles NoSuchRepository'"},
      {"SetValueAsPerInputRange", "1, 'TestPerRangeDoubles NoSuchRepository', '3'"},
      {"GetRatioValueAsPerRangeAndDouble", "1, 'TestPerRangeDoubles NoSuchRepository', 'Scale'"},
      {"SetValueAsPerRangeAndRatio", "1, 'TestPerRangeDoubles NoSuchRepository', '1:2', 'Scale'"},
      {"SetValueAsPerInputRange", "1, 'TestPerRangeDoubles ../DraftingOptions', '3'"},
  };
  for (const auto& c : cases) {
    // Cleared for each row, otherwise the report of an earlier one would satisfy the check below.
    checks.Clear();
    EXPECT_EQ(JsonText(""), Call(c.function, c.params)) << c.function;
    EXPECT_FALSE(checks.Reports().empty()) << c.function;  // the repository reports the name
  }
  EXPECT_EQ((std::vector<double>{100, 200, 300, 400, 500}), Doubles());
}

// The steps build on each other, and each comparison includes the earlier writes. With ranges 1, 3
// and 5, position 1 is range 3, so 2.5 replaces the 300 in element 2. Position 3 is past the list
// and is taken as element 3. The other elements must keep their values, although the whole array
// is compared.
TEST_F(ZorScriptRanges, SetValueStoresTheNewValueInTheChosenElement) {
  ZorScalesServicesOverride ranges({1, 3, 5}, 1);
  const std::string attribute = "'TestPerRangeDoubles DraftingOptions'";
  EXPECT_EQ(JsonText("TestPerRangeDoubles DraftingOptions"),
            Call("SetValueAsPerInputRange", "1, " + attribute + ", '2.5'"));
  EXPECT_EQ((std::vector<double>{100, 200, 2.5, 400, 500}), Doubles());
  // A value that is no number stores 1.
  Call("SetValueAsPerInputRange", "3, " + attribute + ", 'abc'");
  EXPECT_EQ((std::vector<double>{100, 200, 2.5, 1, 500}), Doubles());
  Call("SetValueAsPerInputRange", "0, " + attribute + ", '-4e2'");
  EXPECT_EQ((std::vector<double>{-400, 200, 2.5, 1, 500}), Doubles());
  EXPECT_TRUE(checks.Reports().empty());
}

// An int option takes the whole part of the number: "7.9" is stored as 7, not rounded to 8. A text
// that is no number stores 1, as it does for doubles.
TEST_F(ZorScriptRanges, SetValueOnIntsStoresAnInt) {
  ZorScalesServicesOverride ranges({1, 2, 3, 4, 5}, 1);
  const std::string attribute = "'TestPerRangeInts DraftingOptions'";
  EXPECT_EQ(JsonText("TestPerRangeInts DraftingOptions"),
            Call("SetValueAsPerInputRange", "4, " + attribute + ", '7.9'"));
  EXPECT_EQ((std::vector<int>{10, 20, 30, 40, 7}), Ints());
  Call("SetValueAsPerInputRange", "0, " + attribute + ", 'x'");
  EXPECT_EQ((std::vector<int>{1, 20, 30, 40, 7}), Ints());
  EXPECT_EQ(JsonText("7"), Call("GetValueAsPerInputRange", "4, " + attribute));
}

// The empty text means that the call was refused; the attribute text means that the request was
// well formed, not that something was stored. The rows cover too few and too many parameters, a
// position one past the last element, a negative one and a word.
TEST_F(ZorScriptRanges, SetValueRefusesWrongCountsAndPositionsAndAnswersTheAttributeOtherwise) {
  ZorScalesServicesOverride ranges({1, 2, 3, 4, 5}, 1);
  const struct {
    const char* params;
    const char* result;
  } cases[] = {
      {"1, 'TestPerRangeDoubles DraftingOptions'", ""},
      {"1, 'TestPerRangeDoubles DraftingOptions', '3', '4'", ""},
      {"5, 'TestPerRangeDoubles DraftingOptions', '3'", ""},
      {"-1, 'TestPerRangeDoubles DraftingOptions', '3'", ""},
      {"'one', 'TestPerRangeDoubles DraftingOptions', '3'", ""},
      // Nothing to write to, yet the repository exists: the attribute text comes back.
      {"1, 'TestUnknownKey DraftingOptions', '3'", "TestUnknownKey DraftingOptions"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JsonText(c.result), Call("SetValueAsPerInputRange", c.params)) << c.params;
  EXPECT_EQ((std::vector<double>{100, 200, 300, 400, 500}), Doubles());
  EXPECT_EQ((std::vector<int>{10, 20, 30, 40, 50}), Ints());
  // Reads the unknown key back to show that the accepted call did not create it.
  EXPECT_EQ(JsonText(""), Call("GetValueAsPerInputRange", "1, 'TestUnknownKey DraftingOptions'"));
}

// Both setters change the repository in memory and leave saving to someone else.
TEST_F(ZorScriptRanges, WritesAreNotSaved) {
  ZorScalesServicesOverride ranges({1, 2, 3, 4, 5}, 1);
  Call("SetValueAsPerInputRange", "1, 'TestPerRangeDoubles DraftingOptions', '9'");
  Call("SetValueAsPerRangeAndRatio", "2, 'TestPerRangeDoubles DraftingOptions', '1:2', ''");
  Reload();  // drops what was not saved
  double values[5];
  // The arrays from SetUp were not saved either, so after the reload the option is gone altogether
  // and does not return to 100 to 500. The read answers -3 instead of a number of elements. The
  // pointer is used again without a new lookup, so a reload must keep the repository object alive.
  EXPECT_EQ(-3, pSysRep->ReadAttr("TestPerRangeDoubles", values, 5));
}

// --- ratios
// ---------------------------------------------------------------------------------------

struct RatioShown {
  double stored;
  const char* mode;
  const char* result;
};

class ZorScriptRatioShown : public ZorScriptRanges,
                            public ::testing::WithParamInterface<RatioShown> {};

// "Scale" shows the inverse of the stored value. 0.02 is 1:50 as it stands, and with "Scale" it is
// 1 / 0.02 = 50, shown as "50:1". The fraction is in lowest terms, so 0.75 becomes "3:4" and not
// "75:100".
TEST_P(ZorScriptRatioShown, SplitsTheStoredValueIntoAFraction) {
  ZorScalesServicesOverride ranges({1, 2, 3, 4, 5}, 1);
  // The other elements hold 1, so reading the wrong one would show "1:1".
  WriteDoubles({1, 1, GetParam().stored, 1, 1});
  EXPECT_EQ(
      JsonText(GetParam().result),
      Call("GetRatioValueAsPerRangeAndDouble",
           std::string("2, 'TestPerRangeDoubles DraftingOptions', '") + GetParam().mode + "'"));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ZorScriptRatioShown,
    ::testing::Values(RatioShown{0.02, "", "1:50"}, RatioShown{0.02, "Scale", "50:1"},
                      RatioShown{50, "Scale", "1:50"}, RatioShown{0.75, "Ratio", "3:4"},
                      RatioShown{0.75, "Scale", "4:3"}, RatioShown{2.5, "", "5:2"},
                      // Only "Scale" exactly turns the ratio round.
                      RatioShown{2.5, "scale", "5:2"}, RatioShown{2.5, "SCALE", "5:2"},
                      RatioShown{2.5, "Scale ", "5:2"}, RatioShown{0, "", "0:1"},
                      RatioShown{1, "Scale", "1:1"}));

// An unknown key does not give the empty text here, unlike in GetValueAsPerInputRange. Element 0
// has the default 100, shown directly as "100:1". Element 4 has 0.01, which "Scale" turns round to
// 100, so it shows the same text. A wrong count of parameters or a position above 4 still answers
// the empty text.
TEST_F(ZorScriptRanges, RatioOfAnUnreadableAttributeShowsTheDefaultOfItsElement) {
  ZorScalesServicesOverride ranges({1, 2, 3, 4, 5}, 1);
  EXPECT_EQ(JsonText("100:1"),
            Call("GetRatioValueAsPerRangeAndDouble", "0, 'TestUnknownKey DraftingOptions', ''"));
  EXPECT_EQ(JsonText("100:1"), Call("GetRatioValueAsPerRangeAndDouble",
                                    "4, 'TestUnknownKey DraftingOptions', 'Scale'"));
  EXPECT_EQ(JsonText(""),
            Call("GetRatioValueAsPerRangeAndDouble", "0, 'TestPerRangeDoubles DraftingOptions'"));
  EXPECT_EQ(JsonText(""), Call("GetRatioValueAsPerRangeAndDouble",
                               "7, 'TestPerRangeDoubles DraftingOptions', ''"));
}

// Each params text is pasted between the brackets as it stands, so 4 is a number, not a text, and
// an empty one means an array without elements. Whatever cannot be converted gives 1: words, text
// before the ratio, a zero after the colon, and no or two parameters. A zero before the colon is
// valid and gives 0.
TEST_F(ZorScriptFunctionsTest, DoubleValueAsPerRatioConvertsScaleTexts) {
  const struct {
    const char* params;
    const char* result;
  } cases[] = {{"'1:2'", "0.5"},     {"'2:1'", "2"}, {"' 1 / 50 '", "0.02"}, {"'0.25'", "0.25"},
               {"4", "4"},           {"'0:3'", "0"}, {"'junk'", "1"},        {"'1:0'", "1"},
               {"'Scale 1:2'", "1"}, {"", "1"},      {"'1:2', '1:4'", "1"}};
  for (const auto& c : cases)
    EXPECT_EQ(JsonText(c.result), Eval(std::string("GetDoubleValueAsPerRatio([") + c.params + "])"))
        << c.params;
}

struct RatioStored {
  const char* ratio;
  const char* mode;
  // What element 2 must hold after the call, already inverted where the mode asks for it.
  double stored;
};

class ZorScriptRatioStored : public ZorScriptRanges,
                             public ::testing::WithParamInterface<RatioStored> {};

// Position 1 of ranges 1, 3 and 5 is range 3, so the result replaces the 300 in element 2. "1:50"
// is stored as 1 / 50 = 0.02, or with "Scale" as 50.
TEST_P(ZorScriptRatioStored, StoresTheRatioOrForAScaleItsInverse) {
  ZorScalesServicesOverride ranges({1, 3, 5}, 1);
  EXPECT_EQ(JsonText("TestPerRangeDoubles DraftingOptions"),
            Call("SetValueAsPerRangeAndRatio",
                 std::string("1, 'TestPerRangeDoubles DraftingOptions', '") + GetParam().ratio +
                     "', '" + GetParam().mode + "'"));
  EXPECT_EQ((std::vector<double>{100, 200, GetParam().stored, 400, 500}), Doubles());
}

// "0:1" with "Scale" has no inverse and stores 0. "junk" counts as 1, which is its own inverse, so
// both modes store the same. "scale" in small letters does not invert, so 0.5 stays 0.5.
INSTANTIATE_TEST_SUITE_P(
    Modes, ZorScriptRatioStored,
    ::testing::Values(RatioStored{"1:50", "", 0.02}, RatioStored{"1:50", "Scale", 50},
                      RatioStored{"1/4", "Scale", 4}, RatioStored{"2:1", "Scale", 0.5},
                      RatioStored{"0.5", "scale", 0.5}, RatioStored{"0:1", "Scale", 0},
                      RatioStored{"junk", "", 1}, RatioStored{"junk", "Scale", 1}));

// Unlike SetValueAsPerInputRange, this function does not go on to ints when the option takes no
// doubles. Its answer is the attribute text all the same, so a caller cannot tell from it whether
// a value was stored.
TEST_F(ZorScriptRanges, SetRatioWritesDoublesOnlyAndRefusesWrongCounts) {
  ZorScalesServicesOverride ranges({1, 2, 3, 4, 5}, 1);
  // The int option cannot take doubles: it keeps its values, and the text still comes back.
  EXPECT_EQ(JsonText("TestPerRangeInts DraftingOptions"),
            Call("SetValueAsPerRangeAndRatio", "1, 'TestPerRangeInts DraftingOptions', '1:2', ''"));
  EXPECT_EQ((std::vector<int>{10, 20, 30, 40, 50}), Ints());
  // One parameter too few, one too many, and a position above 4.
  for (const char* params : {"1, 'TestPerRangeDoubles DraftingOptions', '1:2'",
                             "1, 'TestPerRangeDoubles DraftingOptions', '1:2', 'Scale', 'x'",
                             "9, 'TestPerRangeDoubles DraftingOptions', '1:2', 'Scale'"})
    EXPECT_EQ(JsonText(""), Call("SetValueAsPerRangeAndRatio", params)) << params;
  EXPECT_EQ((std::vector<double>{100, 200, 300, 400, 500}), Doubles());
}

// A script names the key it writes: writing whatever it names would let it create settings,
// and with them keys that forge the change notification's tab-separated list.
TEST_F(ZorScriptRanges, SetRatioWritesOnlySettingsTheRepositoryHas) {
  ZorScalesServicesOverride ranges({1, 2, 3, 4, 5}, 1);
  // The attribute text is split at its first space, so tabs before that space belong to the key.
  // They are written as \\t for the script to turn into real tabs, while the key passed to GetInfo
  // holds them directly and the report shows them escaped.
  const struct {
    const char* attribute;  // as the script writes it in JavaScript
    const char* key;        // the key it names
    const char* report;
  } refused[] = {
      {"TestUnknownKey DraftingOptions", "TestUnknownKey",
       "SetValueAsPerRangeAndRatio: no setting 'TestUnknownKey' in DraftingOptions; a script "
       "cannot create settings"},
      {"Evil\\tDrwPaperLengthUnit\\t DraftingOptions", "Evil\tDrwPaperLengthUnit\t",
       "SetValueAsPerRangeAndRatio: no setting 'Evil\\tDrwPaperLengthUnit\\t' in "
       "DraftingOptions; a script cannot create settings"},
      {"\\u001b[2JKey DraftingOptions", "\x1B[2JKey",
       "SetValueAsPerRangeAndRatio: no setting '\\x1B[2JKey' in DraftingOptions; a script "
       "cannot create settings"},
  };
  // Each refusal is checked three ways: the answer is empty, there is exactly one report with the
  // full text, and the repository knows no such key afterwards.
  for (const auto& c : refused) {
    checks.Clear();
    EXPECT_EQ(JsonText(""), Call("SetValueAsPerRangeAndRatio",
                                 std::string("1, '") + c.attribute + "', '1:2', 'Scale'"))
        << c.key;
    EXPECT_EQ(std::vector<std::string>{c.report}, checks.Texts());
    ZorSettingInfo info;
    EXPECT_EQ(E_FAIL, pSysRep->GetInfo(c.key, &info)) << c.key << " was created";
  }
  // A declared key that nobody has written yet is the repository's: it is written.
  checks.Clear();
  // Being declared is enough; the key needs no stored value. The mode is not "Scale", so "1:4" is
  // stored as 1 / 4 = 0.25.
  EXPECT_EQ(JsonText("DrwLegendTableTitleHeight DraftingOptions"),
            Call("SetValueAsPerRangeAndRatio",
                 "1, 'DrwLegendTableTitleHeight DraftingOptions', "
                 "'1:4', ''"));
  // The write stores all five elements. Element 1 is the new 0.25, and the others are filled with
  // the defaults.
  EXPECT_EQ((std::vector<double>{0.01, 0.25, 1000000.0, 1.0, 0.01}),
            Doubles("DrwLegendTableTitleHeight"));
  EXPECT_TRUE(checks.Reports().empty());
}

// Both directions invert: "1:50" is stored as 50 and shown again from 1 / 50. "3:4" is the hard
// case, since it is stored as 4 / 3, which a double holds only approximately, and the fraction
// must still come back as 3 and 4.
TEST_F(ZorScriptRanges, ARatioStoredAsAScaleReadsBackAsTheSameScale) {
  ZorScalesServicesOverride ranges({1, 2, 3, 4, 5}, 1);
  for (const char* scale : {"1:50", "1:2", "2:1", "1:1", "3:4", "1:1000"}) {
    Call("SetValueAsPerRangeAndRatio",
         std::string("3, 'TestPerRangeDoubles DraftingOptions', '") + scale + "', 'Scale'");
    EXPECT_EQ(JsonText(scale), Call("GetRatioValueAsPerRangeAndDouble",
                                    "3, 'TestPerRangeDoubles DraftingOptions', 'Scale'"));
  }
}

// --- arithmetic
// -----------------------------------------------------------------------------------

TEST_F(ZorScriptFunctionsTest, MultiplicationNeedsTwoNumbers) {
  // Any count other than two gives the empty text. A parameter that is no number counts as 0, so
  // "2, 'x'" gives "0" and is not refused.
  const struct {
    const char* params;
    const char* result;
  } cases[] = {{"2, 3", "6"},   {"'2', '0.5'", "1"},    {"2, 'x'", "0"},
               {"'x', 2", "0"}, {"'1e3', '2'", "2000"}, {"2", ""},
               {"", ""},        {"1, 2, 3", ""},        {"'-2', 3", "-6"}};
  for (const auto& c : cases)
    EXPECT_EQ(JsonText(c.result), Eval(std::string("GetValueAsMultiplication([") + c.params + "])"))
        << c.params;
}

// Takes any number of parameters, and the sum of none is 0. A text counts with the number it
// starts with, so '2abc' and 3 make 5, while 'a' adds nothing. In doubles 0.1 + 0.2 is slightly
// more than 0.3; the answer is "0.3" because the text is rounded to fewer digits.
TEST_F(ZorScriptFunctionsTest, AdditionSumsWhatConvertsAndSkipsTheRest) {
  const struct {
    const char* params;
    const char* result;
  } cases[] = {{"1, 'a', 2.5", "3.5"},
               {"", "0"},
               {"'x'", "0"},
               {"-1, 1", "0"},
               {"0.1, 0.2", "0.3"},
               {"'2abc', 3", "5"},
               {"1e300, 1e300", "2e+300"}};
  for (const auto& c : cases)
    EXPECT_EQ(JsonText(c.result), Eval(std::string("GetValueAsAddition([") + c.params + "])"))
        << c.params;
}

}  // namespace

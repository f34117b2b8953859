// The 26 script functions called from a page script with hostile arguments: names with "..",
// absolute paths, NUL bytes, control characters, 1 MB texts, enormous counts and numbers at the
// limits of their types. Each call answers its documented neutral result or fails as a script
// error naming the file and line; none crashes, hangs or touches a file outside its directory.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "ZorScriptFunctionsFixture.h"
#include "ZorSysSettingRepository.h"

namespace {

namespace fs = std::filesystem;

// One row of the table: an expression and the answer it must give. Rows are filled by position and
// may stop early, leaving the defaults for the last two fields, so the order of the fields
// matters. A row that needs a time limit has to write out the report before it, as AddLoopingText
// does with "" and 300. The texts are held as bare pointers and must be string literals or live as
// long as the table.
struct HostileCall {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // characters googletest accepts, such as letters and digits.
  const char* label;
  const char* expression;   // evaluated after the set-up script below
  // Numbers come back as texts, so the quotes belong to the JSON. A row such as GetRangePastInt
  // depends on the exact answer: 4294967296 is 2^32, which cut to 32 bits would be position 0 and
  // give "1", so the empty text proves that the position was refused.
  const char* expected;     // its value as JSON, or the start of "<failed: report>"
  const char* report = "";  // part of a check report expected, "" for none
  int timeLimitMs = 0;      // the run's time limit, when not the kernel's default
};

// googletest finds this function through the argument's namespace and shows the label in its
// messages. Without it the struct would be printed as raw bytes, including pointers that differ
// from run to run.
void PrintTo(const HostileCall& iCase, std::ostream* os) {
  *os << iCase.label;
}

// Values every case may use: a 1 MB text, texts with NUL and control bytes, a sparse array of
// the largest length, an array of a million numbers, objects whose conversion fails.
const char kSetUp[] =
    "var MB = 'x'; while (MB.length < (1 << 20)) MB += MB;\n"
    "var NUL = 'a\\u0000b';\n"
    "var CTRL = '\\u001b[2J\\r\\n\\u0007\\u007f';\n"
    "var HUGE = []; HUGE.length = 4294967295;\n"
    "function Many(n) { var a = []; for (var i = 0; i < n; ++i) a.push(1); return a; }\n"
    "var THROWS = {toString: function () { throw new Error('no text'); }};\n"
    "var SELF = []; SELF[0] = SELF;\n"
    "var SCALE = 'DrwDefaultViewScale DraftingOptions';\n";

const std::map<std::string, std::string> kNoFiles;

// Joins the script world of the fixture with one row as the parameter. googletest makes a new
// fixture object for each row, so a world whose heap or time ran out is not handed to the next
// one.
class ZorScriptHostileArguments : public ZorScriptFunctionsTest,
                                  public ::testing::WithParamInterface<HostileCall> {
 protected:
  // The base class comes first, because it creates the world and the settings that the rest needs.
  // The three standard files are the whole content of the standards directory, which is why the
  // list rows expect exactly ANSI and ISO, or Default.
  void SetUp() override {
    ZorScriptFunctionsTest::SetUp();
    AddStandardFile("drafting/ANSI.xml");
    AddStandardFile("drafting/ISO.xml");
    AddStandardFile("generativeparameters/Default.xml");
    // Two files that must keep their content. The second bears the repository name that the
    // climbing paths in the table ask for.
    ZorWriteFile(outside.File("sentinel"), "sentinel");
    ZorWriteFile(outside.File("DraftingOptions.json"), "sentinel");
    // Variables declared here stay in the world as globals for the later scripts. If this script
    // failed, the rows would end in a ReferenceError instead of testing their arguments, so the
    // test stops here.
    ASSERT_TRUE(world->RunString(kSetUp, "setup.js")) << world->LastError().Std();
  }

  // Takes a picture of a directory tree as path and content. Comparing two pictures shows a file
  // that was added, removed or changed, and a new subdirectory as well, since the iterator visits
  // directories too.
  static std::map<std::string, std::string> Files(const std::string& iDir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(iDir))
      files[entry.path().string()] = ZorReadFile(entry.path().string());
    return files;
  }

  // The functions are never told of this directory; it is neither the settings nor the standards
  // directory.
  ZorTempDir outside;
};

// Pictures the two directories, makes the call, compares its answer and report, then checks that
// the world still works and that no file outside the settings has changed.
TEST_P(ZorScriptHostileArguments, AnswersItsNeutralResultOrAScriptError) {
  const HostileCall& c = GetParam();
  // Taken after SetUp, so the sentinels and the standard files are part of the picture.
  const auto outsideBefore = Files(outside.Path());
  const auto standardsBefore = Files(standards.Path());
  // Here 0 means that the row sets no limit and the world keeps its own.
  if (c.timeLimitMs) world->SetTimeLimit(c.timeLimitMs);
  const std::string result = Eval(c.expression);
  const std::string expected = c.expected;
  // rfind with position 0 tries the very start of the text and nothing else, so it is a test for a
  // prefix.
  if (expected.rfind("<failed: ", 0) == 0) {
    // A failure is compared by its start, which lets a row leave out the rest of the message. The
    // shortened text keeps a 1 MB result out of the log.
    EXPECT_EQ(0u, result.rfind(expected, 0)) << result.substr(0, 300);
  } else {
    // A result of more than 300 characters is cut and marked with "..." before it is compared. A
    // wrong answer of 1 MB therefore fails with a short message, and an expected text longer than
    // 303 characters could not match.
    EXPECT_EQ(expected, result.size() > 300 ? result.substr(0, 300) + "..." : result);
  }
  // Rows without a report skip this check altogether: they may still raise one, and it is not
  // compared.
  if (*c.report) {
    EXPECT_TRUE(checks.ContainsSubstring(c.report)) << ::testing::PrintToString(checks.Texts());
  }
  // The world goes on after the call, within a time limit of its own.
  EXPECT_TRUE(world->IsUsable());
  // Eval clears the earlier output and runs a new script in the same world, so a world left broken
  // by the call would show here as a "<failed: ...>" text.
  EXPECT_EQ("\"3\"", Eval("GetValueAsAddition([1, 2])"));
  EXPECT_EQ(outsideBefore, Files(outside.Path()));
  EXPECT_EQ(standardsBefore, Files(standards.Path()));
  // The settings directory cannot be compared with a picture, because accepted calls may change
  // it. What is checked is the kind of file: a name built from a script's text, with another
  // ending, would be found here.
  for (const auto& entry : fs::recursive_directory_iterator(userDir.Path()))
    EXPECT_TRUE(entry.is_directory() || entry.path().extension() == ".json" ||
                entry.path().extension() == ".lock")
        << entry.path();
}

// Rows that join two calls with && rely on the setter's answer. On success it returns the
// attribute text, which counts as true, so the row yields what the getter then reads; a refused
// write would yield the empty text instead. SetRangeMBValue uses + and sees both answers: the 1 MB
// text is no number, 1 is stored, and the result is "DrwDefaultViewScale DraftingOptions" followed
// directly by "1".
const HostileCall kCalls[] = {
    // 1-3, 24-26: lists that take no parameter ignore whatever they are given
    {"GenParamStdWithAPath", "GetListOfGenParamStdForJSFile(['../../etc', '/etc'])",
     "[\"Default\"]"},
    {"DraftingStdWithMB", "GetListOfDraftingStdForJSFile([MB, NUL])", "[\"ANSI\",\"ISO\"]"},
    {"FontsWithHuge", "GetListOfAvailableFontsForJSFile(HUGE).length > 0", "true"},
    {"TolStdWithSelf", "GetListOfDraftingTolStdForJSFile([SELF])", "[\"ANSI\",\"ISO\"]"},
    {"DrwStdWithMany", "GetListOfDraftingDrwStdForJSFile(Many(100000))", "[\"ANSI\",\"ISO\"]"},
    {"LayoutStdWithThrows", "GetListOfDraftingLayoutStdForJSFile([THROWS])", "[\"ANSI\",\"ISO\"]"},
    // 4: GetValueAsPerInputRange
    {"GetRangeClimbingOut", "GetValueAsPerInputRange([0, 'X ../../outside/DraftingOptions'])",
     "\"\""},
    {"GetRangeAbsolute", "GetValueAsPerInputRange([0, 'X /etc/passwd'])", "\"\""},
    {"GetRangeRepositoryWithNul", "GetValueAsPerInputRange([0, SCALE + '\\u0000../x'])", "\"\"",
     "range attribute text refused: \"DrwDefaultViewScale DraftingOptions\\x00../x\" holds a "
     "NUL byte"},
    {"GetRangeAttributeWithNul",
     "GetValueAsPerInputRange([0, 'DrwDefaultViewScale\\u0000x DraftingOptions'])", "\"\""},
    {"GetRangeControl", "GetValueAsPerInputRange([0, 'X Drafting' + CTRL])", "\"\""},
    {"GetRangeMBAttribute", "GetValueAsPerInputRange([0, MB + ' DraftingOptions'])", "\"\""},
    {"GetRangeMBRepository", "GetValueAsPerInputRange([0, 'X ' + MB])", "\"\""},
    {"GetRangeIntMaximum", "GetValueAsPerInputRange([2147483647, SCALE])", "\"\""},
    {"GetRangeIntMinimum", "GetValueAsPerInputRange([-2147483648, SCALE])", "\"\""},
    {"GetRangePastInt", "GetValueAsPerInputRange([4294967296, SCALE])", "\"\""},
    {"GetRangeUnsignedMaximum", "GetValueAsPerInputRange([4294967295, SCALE])", "\"\""},
    // "%d" reads the digits of "1e+308" up to the exponent, as it reads "1x": position 1
    {"GetRangeHugeNumber", "GetValueAsPerInputRange([1e308, SCALE])", "\"1\""},
    {"GetRangeNaN", "GetValueAsPerInputRange([NaN, SCALE])", "\"\""},
    {"GetRangeInfinity", "GetValueAsPerInputRange([-Infinity, SCALE])", "\"\""},
    {"GetRangeLastPosition", "GetValueAsPerInputRange([4, SCALE])", "\"1\""},
    {"GetRangeFraction", "GetValueAsPerInputRange([0.9, SCALE])", "\"1\""},
    {"GetRangeThrows", "GetValueAsPerInputRange([THROWS, SCALE])", "\"\"",
     "script value to text: Error: no text"},
    {"GetRangeNotAnArray", "GetValueAsPerInputRange(SCALE)", "\"\""},
    {"GetRangeHugeArray", "GetValueAsPerInputRange(HUGE)", "\"\""},
    // 5: SetValueAsPerInputRange
    {"SetRangeClimbingOut", "SetValueAsPerInputRange([0, 'X ../../outside/DraftingOptions', 5])",
     "\"\""},
    {"SetRangeAbsolute", "SetValueAsPerInputRange([0, 'X /tmp/DraftingOptions', 5])", "\"\""},
    {"SetRangeRepositoryWithNul", "SetValueAsPerInputRange([0, SCALE + '\\u0000../x', 5])", "\"\""},
    {"SetRangeMBValue",
     "SetValueAsPerInputRange([1, SCALE, MB]) + GetValueAsPerInputRange([1, SCALE])",
     "\"DrwDefaultViewScale DraftingOptions1\""},
    {"SetRangeDoubleMaximum",
     "SetValueAsPerInputRange([2, SCALE, '1.7976931348623157e308']) && "
     "GetValueAsPerInputRange([2, SCALE])",
     "\"1.79769e+308\""},
    {"SetRangePastDoubleMaximum",
     "SetValueAsPerInputRange([2, SCALE, '1e999']) && GetValueAsPerInputRange([2, SCALE])",
     "\"1\""},
    {"SetRangeNaN",
     "SetValueAsPerInputRange([3, SCALE, 'nan']) && GetValueAsPerInputRange([3, SCALE])", "\"1\""},
    {"SetRangeUndeclaredKey", "SetValueAsPerInputRange([0, 'NoSuchKey DraftingOptions', 5])",
     "\"NoSuchKey DraftingOptions\""},
    {"SetRangeHugePosition", "SetValueAsPerInputRange([4294967295, SCALE, 5])", "\"\""},
    // 6, 7: range lists ignore their parameters
    {"RangeListWithThrows", "GetListOfRangeValues([THROWS]).length", "5"},
    {"SelectedRangeWithMB", "GetSelectedRangeValue([MB])", "\"Normal\""},
    // 8: GetRatioValueAsPerRangeAndDouble
    {"RatioClimbingOut",
     "GetRatioValueAsPerRangeAndDouble([0, 'X ../outside/DraftingOptions', 'Scale'])", "\"\""},
    {"RatioMBMode", "GetRatioValueAsPerRangeAndDouble([0, SCALE, MB])", "\"1:1\""},
    {"RatioOfDoubleMaximum",
     "SetValueAsPerInputRange([0, SCALE, '1.7976931348623157e308']) && "
     "GetRatioValueAsPerRangeAndDouble([0, SCALE, 'Scale']).length > 2",
     "true"},
    {"RatioOfSmallest",
     "SetValueAsPerInputRange([0, SCALE, '4.9e-324']) && "
     "GetRatioValueAsPerRangeAndDouble([0, SCALE, 'Scale']).length > 2",
     "true"},
    {"RatioOfNegative",
     "SetValueAsPerInputRange([0, SCALE, '-1e300']) && "
     "GetRatioValueAsPerRangeAndDouble([0, SCALE, '']).length > 2",
     "true"},
    // 9: GetDoubleValueAsPerRatio
    {"DoubleOfMBRatio", "GetDoubleValueAsPerRatio([MB])", "\"1\""},
    {"DoubleOfMBDigits", "GetDoubleValueAsPerRatio(['1:' + MB.replace(/x/g, '9')])", "\"1\""},
    {"DoubleOfNulRatio", "GetDoubleValueAsPerRatio(['1:2\\u00003'])", "\"1\""},
    {"DoubleOfZeroRatio", "GetDoubleValueAsPerRatio(['1:0'])", "\"1\""},
    {"DoubleOfHugeRatio", "GetDoubleValueAsPerRatio(['1e308:1e-308'])", "\"1\""},
    {"DoubleOfControlRatio", "GetDoubleValueAsPerRatio([CTRL])", "\"1\""},
    // 10: SetValueAsPerRangeAndRatio
    {"SetRatioClimbingOut",
     "SetValueAsPerRangeAndRatio([0, 'X ../../outside/DraftingOptions', '1:2', 'Scale'])", "\"\""},
    {"SetRatioAttributeWithNul",
     "SetValueAsPerRangeAndRatio([0, 'DrwDefaultViewScale\\u0000x DraftingOptions', '1:2', "
     "'Scale'])",
     "\"\""},
    {"SetRatioUndeclaredMBKey",
     "SetValueAsPerRangeAndRatio([0, MB + ' DraftingOptions', '1:2', ''])", "\"\""},
    {"SetRatioMBRatio",
     "SetValueAsPerRangeAndRatio([4, SCALE, MB, 'Scale']) && GetValueAsPerInputRange([4, SCALE])",
     "\"1\""},
    // 11, 12: arithmetic
    {"MultiplyOverflow", "GetValueAsMultiplication(['1e308', '1e308'])", "\"inf\""},
    {"MultiplyMB", "GetValueAsMultiplication([MB, MB])", "\"0\""},
    // a number ends at the NUL as at any other text after it
    {"MultiplyNul", "GetValueAsMultiplication(['2\\u00003', '4'])", "\"8\""},
    {"AddHundredThousand", "GetValueAsAddition(Many(100000))", "\"100000\""},
    // the property names of a million elements do not fit the script heap: no parameter
    {"AddMillion", "GetValueAsAddition(Many(1000000))", "\"0\"",
     "script property names: Error: alloc failed"},
    {"AddOverflow", "GetValueAsAddition(['1.7976931348623157e308', '1.7976931348623157e308'])",
     "\"inf\""},
    {"AddLoopingText", "GetValueAsAddition([{toString: function () { for (;;) {} }}, 1])",
     "<failed: test.js:1: RangeError: ", "", 300},
    {"AddSelf", "GetValueAsAddition([SELF, 1])", "\"1\""},
    {"AddHugeArray", "GetValueAsAddition(HUGE)", "\"0\""},
    // 13-17, 19: fixed answers whatever the arguments
    {"RestartWithMB", "SendRestartMsg([MB])", "\"\""},
    {"IsoWithMany", "GetListofISOTolerances(Many(100000)).length", "4"},
    {"AsmeWithThrows", "GetListofASMETolerances([THROWS]).length", "3"},
    {"DescriptionsWithHuge", "GetDescriptionList(HUGE).length", "15"},
    {"SeparatorsWithNul", "GetSeparatorList([NUL]).length", "19"},
    {"AngularWithSelf", "GetDescriptionListAngular([SELF]).length", "7"},
    // 18: ComputeAndHoldCount
    {"CountOfNegativeMaximum", "ComputeAndHoldCount(['-1.7976931348623157e308'])",
     "\"-1.79769e+308\""},
    {"CountOfMB", "ComputeAndHoldCount([MB])", "\"1\""},
    {"CountOfNaN", "ComputeAndHoldCount(['nan'])", "\"2\""},
    // 20, 21: line types
    {"LineTypeIntMaximum", "GetLineTypeForSettingVal([2147483647])", "\"2147483647\""},
    {"LineTypePastInt", "GetLineTypeForSettingVal([2147483648])", "\"1\""},
    {"LineTypeIntMinimum", "GetLineTypeForSettingVal([-2147483648])", "\"-2147483648\""},
    {"LineTypeMBDigits", "GetLineTypeForSettingVal([MB.replace(/x/g, '9')])", "\"1\""},
    {"SettingValPastInt", "GetSettingValForLineType(['-2147483649'])", "\"1\""},
    {"SettingValNul", "GetSettingValForLineType(['8\\u00009'])", "\"0\""},
    // 22, 23: states
    {"AppearanceWithMB", "IsAppearanceViewModeActivated([MB])", "\"0\""},
    {"VariableWithNul", "GetLAVariableDefineFlag(['PATH\\u0000x'])", "\"NO\""},
    {"VariableWithEquals", "GetLAVariableDefineFlag(['PATH=/usr/bin'])", "\"NO\""},
    {"VariableMB", "GetLAVariableDefineFlag([MB])", "\"NO\""},
    {"VariableEmpty", "GetLAVariableDefineFlag([''])", "\"NO\""},
};

// Makes one test of each row, so a single case can be picked by its label with a filter, and a
// failing row does not keep the others from running.
INSTANTIATE_TEST_SUITE_P(Calls, ZorScriptHostileArguments, ::testing::ValuesIn(kCalls),
                         [](const ::testing::TestParamInfo<HostileCall>& i) {
                           // The label replaces googletest's running number, which would shift
                           // whenever a row is inserted.
                           return std::string(i.param.label);
                         });

}  // namespace

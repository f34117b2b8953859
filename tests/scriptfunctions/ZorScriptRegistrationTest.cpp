/*
 * Checks how one module's script functions reach a script world: the descriptor that offers them,
 * the table of names and types they are registered under, and the way script arguments become
 * their parameters. Two tests use the descriptor alone. The others run on a fixture whose world
 * already holds the module, send script text through Eval or RunString, and compare the text that
 * comes back. Eval gives strings with their quotes, so expected strings carry escaped ones.
 * Failures are read from the fixture's check log, which has to be cleared between scripts that are
 * judged separately.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ES/ESNamespace.h"
#include "ZorDbsServicesForJSFile.h"
#include "ZorScriptFunctionsFixture.h"

namespace {

TEST(ZorScriptModuleDescriptor, HoldsVersionInitialisationAndName) {
  const ES::ModuleDescriptor* pDescriptor = ZorDbsDialog_get();
  // Stops the test here on null, because the lines below read through the pointer.
  ASSERT_NE(nullptr, pDescriptor);
  EXPECT_EQ(pDescriptor, ZorDbsDialog_get());  // one static descriptor
  EXPECT_EQ(1, pDescriptor->version);
  EXPECT_NE(nullptr, pDescriptor->init);
  EXPECT_STREQ("ZorDbsDialog", pDescriptor->moduleName);
  EXPECT_TRUE(ES::World::CheckModuleDescriptor(pDescriptor, "ZorDbsDialog"));
}

TEST(ZorScriptModuleDescriptor, InitialisationWithoutAWorldSucceedsAndRegistersNothing) {
  ZorCheckCapture checks;
  // The variable only lends a non-null address to the two middle arguments. The null world is the
  // condition under test, and checks must exist before the call to catch any report it makes.
  int library = 0;
  EXPECT_TRUE(ZorDbsDialog_get()->init(nullptr, &library, &library, nullptr));
  EXPECT_TRUE(checks.Reports().empty());
}

typedef ZorScriptFunctionsTest ZorScriptRegistration;

TEST_F(ZorScriptRegistration, RegistersTheTwentySixFunctionsInTableOrder) {
  // Rows are compared with the registered functions by index, so a function added in the middle of
  // the registration needs its row at the same place here.
  struct Declared {
    const char* resultType;
    const char* name;
  };
  // Five of the array functions are declared as strings; the declaration is kept as it is.
  const Declared table[] = {
      {"ES::Array*", "GetListOfGenParamStdForJSFile"},
      {"ES::Array*", "GetListOfDraftingStdForJSFile"},
      {"ES::Array*", "GetListOfAvailableFontsForJSFile"},
      {"ES::String*", "GetValueAsPerInputRange"},
      {"ES::String*", "SetValueAsPerInputRange"},
      {"ES::Array*", "GetListOfRangeValues"},
      {"ES::String*", "GetSelectedRangeValue"},
      {"ES::String*", "GetRatioValueAsPerRangeAndDouble"},
      {"ES::String*", "GetDoubleValueAsPerRatio"},
      {"ES::String*", "SetValueAsPerRangeAndRatio"},
      {"ES::String*", "GetValueAsMultiplication"},
      {"ES::String*", "GetValueAsAddition"},
      {"ES::String*", "SendRestartMsg"},
      {"ES::String*", "GetListofISOTolerances"},
      {"ES::String*", "GetListofASMETolerances"},
      {"ES::String*", "GetDescriptionList"},
      {"ES::String*", "GetSeparatorList"},
      {"ES::String*", "ComputeAndHoldCount"},
      {"ES::String*", "GetDescriptionListAngular"},
      {"ES::String*", "GetLineTypeForSettingVal"},
      {"ES::String*", "GetSettingValForLineType"},
      {"ES::String*", "IsAppearanceViewModeActivated"},
      {"ES::String*", "GetLAVariableDefineFlag"},
      {"ES::Array*", "GetListOfDraftingTolStdForJSFile"},
      {"ES::Array*", "GetListOfDraftingDrwStdForJSFile"},
      {"ES::Array*", "GetListOfDraftingLayoutStdForJSFile"},
  };
  ES::Module* pModule = world->FindModule("ZorDbsDialog");
  ASSERT_NE(nullptr, pModule);
  const std::vector<ES::FunctionRecord>& functions = pModule->GetNamespace()->GetFunctions();
  // Has to be fatal: the loop below runs to functions.size() and would read past the end of the
  // table if more functions were registered.
  ASSERT_EQ(26u, functions.size());
  for (size_t i = 0; i < functions.size(); ++i) {
    SCOPED_TRACE(table[i].name);
    EXPECT_EQ(table[i].name, functions[i].name);
    EXPECT_EQ(table[i].resultType, functions[i].resultType);
    EXPECT_EQ("ES::Array&", functions[i].paramType);
    EXPECT_TRUE(functions[i].committed);
    EXPECT_FALSE(functions[i].function.IsNull());
    // Looks the name up from script, beyond what the record says. For an unknown name typeof gives
    // "undefined" without throwing.
    EXPECT_EQ("\"function\"", Eval(std::string("typeof ") + table[i].name));
  }
}

// The declared result type does not limit what a call returns: these are registered as ES::String*
// and still give real arrays.
TEST_F(ZorScriptRegistration, ArrayFunctionsDeclaredAsStringsGiveArrays) {
  for (const char* name : {"GetListofISOTolerances", "GetListofASMETolerances",
                           "GetDescriptionList", "GetSeparatorList", "GetDescriptionListAngular"})
    EXPECT_EQ("true", Eval(std::string("Array.isArray(") + name + "([]))")) << name;
}

struct Conversion {
  const char* call;
  const char* result;
};

class ZorScriptParameters : public ZorScriptFunctionsTest,
                            public ::testing::WithParamInterface<Conversion> {};

// Each pair runs in a fresh fixture, so no script variable is left over from another case.
TEST_P(ZorScriptParameters, AreTheTextsOfTheFirstArgumentsElements) {
  EXPECT_EQ(GetParam().result, Eval(GetParam().call)) << GetParam().call;
}

// A first argument that is no array leaves nothing to add, so the sum is 0. In [[2], '3'] the
// inner array becomes the text 2, and 2 * 3 gives 6. The texts of true, null and undefined add
// nothing to the 1 before them. The number 1e21 becomes 1e+21 and doubles to 2e+21. The array with
// holes has two elements, 2 and 3, hence 6, and the named property extra is added as 1 + 5.
INSTANTIATE_TEST_SUITE_P(
    FirstArgument, ZorScriptParameters,
    ::testing::Values(
        Conversion{"GetValueAsAddition([1, 2.5])", "\"3.5\""},
        Conversion{"GetValueAsAddition(['1', '2'])", "\"3\""},
        // Only the first argument is read, and it must be an array.
        Conversion{"GetValueAsAddition(1, 2)", "\"0\""},
        Conversion{"GetValueAsAddition([1], [2])", "\"1\""},
        Conversion{"GetValueAsAddition()", "\"0\""},
        Conversion{"GetValueAsAddition(null)", "\"0\""},
        Conversion{"GetValueAsAddition(undefined, [5])", "\"0\""},
        Conversion{"GetValueAsAddition({0: 4, 1: 5})", "\"0\""},
        Conversion{"GetValueAsAddition('12')", "\"0\""},
        // Elements are converted as the script converts them to text.
        Conversion{"GetLineTypeForSettingVal([2])", "\"2\""},
        Conversion{"GetValueAsMultiplication([[2], '3'])", "\"6\""},
        Conversion{"GetValueAsMultiplication([2, {toString: function () { return '4'; }}])",
                   "\"8\""},
        Conversion{"GetValueAsAddition(['1', true, null, undefined])", "\"1\""},
        Conversion{"GetValueAsMultiplication([1e21, 2])", "\"2e+21\""},
        // Holes are no elements; extra named properties follow the elements.
        Conversion{"GetValueAsMultiplication((function () { var a = []; a[0] = 2; a[5] = 3; "
                   "return a; })())",
                   "\"6\""},
        Conversion{"GetValueAsAddition((function () { var a = [1]; a.extra = 5; return a; })())",
                   "\"6\""}));

TEST_F(ZorScriptRegistration, ResultsAreNewValuesOfEachCall) {
  // Overwrites element 0 of the first result, then calls again. An array shared between calls
  // would give 'x' the second time.
  EXPECT_EQ("\"ISO 2768 - f\"",
            Eval("(function () { var a = GetListofISOTolerances([]); a[0] = 'x'; "
                 "return GetListofISOTolerances([])[0]; })()"));
  // A String object would give "object" here, so this shows that the script receives a plain
  // string.
  EXPECT_EQ("\"string\"", Eval("typeof GetValueAsAddition([1])"));
}

TEST_F(ZorScriptRegistration, ScriptErrorsAreReportedWithFileAndLine) {
  EXPECT_FALSE(world->RunString("var a = GetValueAsAddition([1]);\nvar b = 2;\nmissingFunction(a);",
                                "page.js"));
  EXPECT_EQ("page.js:3: ReferenceError: identifier 'missingFunction' undefined",
            world->LastError().Std());
  EXPECT_EQ(std::vector<std::string>{world->LastError().Std()}, checks.Texts());

  // Without this the report of the previous script would still be counted below.
  checks.Clear();
  EXPECT_FALSE(world->RunString("var ok = 1;\nvar broken = ;\n", "syntax.js"));
  ASSERT_EQ(1u, checks.Reports().size());
  // rfind with position 0 matches only at the start of the text, so the wording after SyntaxError
  // is left open.
  EXPECT_EQ(0u, checks.Texts().front().rfind("syntax.js:2: SyntaxError", 0))
      << checks.Texts().front();

  checks.Clear();
  EXPECT_FALSE(
      world->RunString("GetValueAsAddition([1]);\nthrow new Error('stop');", "thrower.js"));
  EXPECT_EQ(std::vector<std::string>{"thrower.js:2: Error: stop"}, checks.Texts());
}

TEST_F(ZorScriptRegistration, ASecondInitialisationInTheSameWorldIsRefusedButHarmless) {
  // The call still returns true although the names are taken. The refusal shows only in the check
  // reports, while the 26 functions stay registered and usable.
  EXPECT_TRUE(ZorDbsDialog_get()->init(world.get(), nullptr, nullptr, nullptr));
  EXPECT_FALSE(checks.Reports().empty());  // every name is taken already
  EXPECT_EQ(26u, world->FindModule("ZorDbsDialog")->GetNamespace()->GetFunctions().size());
  EXPECT_EQ("\"3\"", Eval("GetValueAsAddition([1, 2])"));
}

}  // namespace

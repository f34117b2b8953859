// Registering host functions in a module's namespace, committing them, and calling them from
// scripts: arguments, results, failures.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ES/ESWorldTestAccess.h"
#include "ESScriptTest.h"

namespace {

using ESNamespaceTest = ESScriptTest;

// Host functions receive only the argument array, so these helpers take the world from the
// fixture's static pointer. They do not free what they create; the tests check that no value is
// left alive after a run.
ES::String* FixedText(ES::Array&) {
  return ES::String::NewPtr(ESScriptTest::gpWorld, "ISO 8015");
}

// Registered both as an array and as a string, to show that the script gets the value actually
// made and not the declared type.
ES::Array* TwoTexts(ES::Array&) {
  ES::Array* result = ES::Array::NewPtr(ESScriptTest::gpWorld);
  result->Set(0, "first");
  result->Set(1, "second");
  return result;
}

ES::Array* NoTexts(ES::Array&) {
  return ES::Array::NewPtr(ESScriptTest::gpWorld);
}

// A null pointer reaches the script as null. Compare UnvaluedResult, which reaches it as
// undefined.
ES::String* NullText(ES::Array&) {
  return nullptr;
}

// The result of casting null is not treated like the plain null pointer of NullText: the table
// expects undefined here.
ES::Value* UnvaluedResult(ES::Array&) {
  return ES::Array::Cast(nullptr);
}

// Passes back the script's own value, so the script can check with === that it gets the same
// object and not a copy.
ES::Value* FirstArgument(ES::Array& iArgs) {
  return iArgs.Get(0);
}

// Returns the address of the argument array itself, a value this function did not create. The
// script must still receive a proper array.
ES::Value* AllArguments(ES::Array& iArgs) {
  return &iArgs;
}

// Index 2 is left unset on purpose. The length is then 4, JSON shows the hole as null, and "label"
// can be read as a property but does not appear in the JSON text or count towards the length.
ES::Array* Nested(ES::Array&) {
  ES::Array* inner = ES::Array::NewPtr(ESScriptTest::gpWorld);
  inner->Set(0, "in");
  ES::Array* outer = ES::Array::NewPtr(ESScriptTest::gpWorld);
  outer->Set(0, "out");
  outer->Set(1, inner);
  outer->Set("label", "named");
  outer->Set(3, ES::String::NewPtr(ESScriptTest::gpWorld, "after a hole"));
  return outer;
}

// Gives the count as text, so the script prints it without any number conversion in the host.
ES::Value* Counted(ES::Array& iArgs) {
  return ES::String::NewPtr(ESScriptTest::gpWorld,
                            ZorUnicodeString(std::to_string(iArgs.Length())));
}

ES::Value* Throwing(ES::Array&) {
  throw std::runtime_error("kaput");
}

// One row registers a function as F under the declared result type, evaluates the expression and
// compares the single line printed. The expression may call F more than once, as the nested case
// does.
struct ResultCase {
  const char* name;
  const char* resultType;
  ES::FunctionPtr function;
  const char* expression;  // printed with JSON.stringify and typeof
  const char* line;
};

class ESResultTest : public ESScriptTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ESResultTest, ReachesTheScript) {
  const ResultCase& c = GetParam();
  Register("F", c.function, c.resultType);
  // Prints three views because one is not enough: typeof gives "object" for null and for arrays
  // alike, the JSON text tells null from undefined, and isArray separates real arrays from objects
  // that merely look like one.
  std::string source = std::string("var r = ") + c.expression + ";\n" +
                       "print(typeof r, JSON.stringify(r), Array.isArray(r));";
  EXPECT_TRUE(Run(source)) << world.LastError().Std();
  EXPECT_EQ(std::vector<std::string>{c.line}, lines);
  EXPECT_TRUE(checks.Reports().empty()) << testing::PrintToString(checks.Texts());
  // Nothing the calls made outlives them.
  EXPECT_EQ(0u, ES::WorldTestAccess::LiveValueCount(world));
}

// For a script object the comparison is made inside the script, since the JSON text could not show
// whether it is the same object. The nested case calls F three times to read the contents, the
// named property and the length.
const ResultCase kResults[] = {
    {"String", "ES::String*", &FixedText, "F()", "string \"ISO 8015\" false"},
    {"Array", "ES::Array*", &TwoTexts, "F()", "object [\"first\",\"second\"] true"},
    {"EmptyArray", "ES::Array*", &NoTexts, "F()", "object [] true"},
    // Declared as a string, made as an array: the script gets what was made.
    {"ArrayDeclaredAsString", "ES::String*", &TwoTexts, "F()",
     "object [\"first\",\"second\"] true"},
    {"NullPointer", "ES::String*", &NullText, "F()", "object null false"},
    {"Unvalued", "ES::Value*", &UnvaluedResult, "F()", "undefined undefined false"},
    {"ScriptObjectItself", "ES::Value*", &FirstArgument,
     "(function () { var o = {k: 1};"
     " return F(o) === o ? 'same' : 'other'; })()",
     "string \"same\" false"},
    {"ScriptPrimitive", "ES::Value*", &FirstArgument, "F(2.5)", "number 2.5 false"},
    {"ArgumentArray", "ES::Value*", &AllArguments, "F(1, 'a', [2])", "object [1,\"a\",[2]] true"},
    {"NestedHostArrays", "ES::Array*", &Nested, "[F(), F().label, F().length]",
     "object [[\"out\",[\"in\"],null,\"after a hole\"],\"named\",4] true"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ESResultTest, ::testing::ValuesIn(kResults),
                         [](const auto& iCase) { return std::string(iCase.param.name); });

TEST_F(ESNamespaceTest, FunctionsAreCallableOnlyOnceCommitted) {
  ES::Namespace* space = TestNamespace();
  ASSERT_TRUE(space->AddFunction("ES::String*", "GetStandard", &FixedText, "ES::Array&"));
  // AddFunction only records the function. Until Commit the name is no script global, so the call
  // fails with a ReferenceError.
  EXPECT_FALSE(Run("GetStandard();"));
  EXPECT_EQ("page.js:1: ReferenceError: identifier 'GetStandard' undefined",
            world.LastError().Std());
  EXPECT_TRUE(space->Commit());
  EXPECT_TRUE(Run("print(GetStandard());"));
  EXPECT_EQ(std::vector<std::string>{"ISO 8015"}, lines);
  // A second commit has nothing left to do.
  EXPECT_TRUE(space->Commit());
}

TEST_F(ESNamespaceTest, RecordsEachFunctionAsDeclared) {
  ES::Namespace* space = TestNamespace();
  ASSERT_TRUE(space->AddFunction("ES::Array*", "GetList", &TwoTexts, "ES::Array&"));
  // Declared as a string although TwoTexts makes an array. The record keeps the declaration as
  // given, and registration does not object to the difference.
  ASSERT_TRUE(space->AddFunction("ES::String*", "GetTolerances", &TwoTexts, "ES::Array&"));
  ASSERT_EQ(2u, space->GetFunctions().size());
  const ES::FunctionRecord& second = space->GetFunctions()[1];
  EXPECT_EQ("ES::String*", second.resultType);
  EXPECT_EQ("GetTolerances", second.name);
  EXPECT_EQ("ES::Array&", second.paramType);
  EXPECT_TRUE(second.function == ES::FunctionPtr(&TwoTexts));
  EXPECT_FALSE(second.committed);
  // Compares addresses: Find returns the stored record itself, not a copy.
  EXPECT_EQ(&second, space->Find("GetTolerances"));
  EXPECT_EQ(nullptr, space->Find("Other"));
  EXPECT_EQ("ZorTestScripts", space->GetModuleName());
  ASSERT_TRUE(space->Commit());
  EXPECT_TRUE(space->GetFunctions()[0].committed);
}

// GetModule creates a module on the first request and returns the same object afterwards, whereas
// FindModule only looks and gives null for a name not requested before. An empty name is refused
// with a report.
TEST_F(ESNamespaceTest, TheModuleObjectIsOnePerName) {
  ES::Module* module = world.GetModule("ZorTestScripts", nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, module);
  EXPECT_EQ("ZorTestScripts", module->GetName());
  EXPECT_EQ(module, world.GetModule("ZorTestScripts", nullptr, nullptr, nullptr));
  EXPECT_EQ(module, world.FindModule("ZorTestScripts"));
  EXPECT_NE(module, world.GetModule("ZorOther", nullptr, nullptr, nullptr));
  EXPECT_EQ(nullptr, world.FindModule("ZorNeverAsked"));
  EXPECT_EQ(nullptr, world.GetModule("", nullptr, nullptr, nullptr));
  EXPECT_EQ(std::vector<std::string>{"script module without a name"}, checks.Texts());
}

// Holds the four arguments of one AddFunction call and the report it must cause. The strings may
// be null, which is how the cases for a missing name and a missing parameter type are written.
struct RefusalCase {
  const char* name;
  const char* resultType;
  const char* functionName;
  ES::FunctionPtr function;
  const char* paramType;
  const char* report;
};

class ESRefusalTest : public ESScriptTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ESRefusalTest, IsReportedAndRecordsNothing) {
  const RefusalCase& c = GetParam();
  ES::Namespace* space = TestNamespace();
  // Occupies a name for the case that registers it twice. It also explains the size of 1 expected
  // at the end: this record stays and the refused one is not added.
  ASSERT_TRUE(space->AddFunction("ES::String*", "Taken", &FixedText, "ES::Array&"));
  checks.Clear();
  EXPECT_FALSE(space->AddFunction(c.resultType, c.functionName, c.function, c.paramType));
  EXPECT_EQ(std::vector<std::string>{c.report}, checks.Texts());
  EXPECT_EQ(1u, space->GetFunctions().size());
}

// Both an empty FunctionPtr and one built from a typed null pointer count as having no
// implementation; the cast gives the null the type of a string function. The last case shows that
// a name is refused within its own module too.
const RefusalCase kRefusals[] = {
    {"NoName", "ES::String*", "", &FixedText, "ES::Array&",
     "script function without a name in module 'ZorTestScripts'"},
    {"NullName", "ES::String*", nullptr, &FixedText, "ES::Array&",
     "script function without a name in module 'ZorTestScripts'"},
    {"NullFunction", "ES::String*", "F", ES::FunctionPtr(), "ES::Array&",
     "script function 'F' of module 'ZorTestScripts' has no implementation"},
    {"NullFunctionPointer", "ES::String*", "F",
     static_cast<ES::FunctionPtr::StringFunction>(nullptr), "ES::Array&",
     "script function 'F' of module 'ZorTestScripts' has no implementation"},
    {"OtherParameterType", "ES::String*", "F", &FixedText, "ES::Array*",
     "script function 'F' of module 'ZorTestScripts': parameter type 'ES::Array*', expected "
     "'ES::Array&'"},
    {"NoParameterType", "ES::String*", "F", &FixedText, nullptr,
     "script function 'F' of module 'ZorTestScripts': parameter type '', expected 'ES::Array&'"},
    {"OtherResultType", "char*", "F", &FixedText, "ES::Array&",
     "script function 'F' of module 'ZorTestScripts': result type 'char*' is no script value "
     "pointer"},
    {"SameNameTwice", "ES::Array*", "Taken", &TwoTexts, "ES::Array&",
     "script function 'Taken' of module 'ZorTestScripts': the name is taken by module "
     "'ZorTestScripts'"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ESRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& iCase) { return std::string(iCase.param.name); });

// Neither namespace is committed, so the name is already reserved across the world when it is
// registered. The report names the module that holds it.
TEST_F(ESNamespaceTest, ANameIsTakenAcrossModules) {
  ASSERT_TRUE(TestNamespace("ZorFirst")->AddFunction("ES::String*", "F", &FixedText, "ES::Array&"));
  EXPECT_FALSE(TestNamespace("ZorSecond")->AddFunction("ES::Array*", "F", &TwoTexts, "ES::Array&"));
  EXPECT_EQ(std::vector<std::string>{"script function 'F' of module 'ZorSecond': the name is taken "
                                     "by module 'ZorFirst'"},
            checks.Texts());
}

TEST_F(ESNamespaceTest, CommitLeavesExistingGlobalsAlone) {
  // Puts a global of the page's own beside the built-in print, so Commit meets both kinds of
  // existing name.
  ASSERT_TRUE(Run("var PageHelper = 7;"));
  ES::Namespace* space = TestNamespace();
  ASSERT_TRUE(space->AddFunction("ES::String*", "print", &FixedText, "ES::Array&"));
  ASSERT_TRUE(space->AddFunction("ES::String*", "PageHelper", &FixedText, "ES::Array&"));
  ASSERT_TRUE(space->AddFunction("ES::String*", "Fresh", &FixedText, "ES::Array&"));
  // Commit returns false but does not stop at the first clash. It reports both in order of
  // registration and still installs Fresh.
  EXPECT_FALSE(space->Commit());
  EXPECT_EQ((std::vector<std::string>{
                "script function 'print' of module 'ZorTestScripts' would replace the script "
                "global of that name",
                "script function 'PageHelper' of module 'ZorTestScripts' would replace the "
                "script global of that name"}),
            checks.Texts());
  // One line checks three things: print still prints, PageHelper is still 7, and Fresh can be
  // called.
  EXPECT_TRUE(Run("print(PageHelper, Fresh());"));
  EXPECT_EQ(std::vector<std::string>{"7 ISO 8015"}, lines);
  // The flag is kept per function, so after a partial commit the records show which names reached
  // the scripts.
  EXPECT_FALSE(space->GetFunctions()[0].committed);
  EXPECT_TRUE(space->GetFunctions()[2].committed);
}

TEST_F(ESNamespaceTest, EveryScriptArgumentArrivesInTheArgumentArray) {
  Register("Count", &Counted);
  // An array passed as one argument is not spread, so Count([1, 2, 3]) gives 1. An explicit
  // undefined does count, so the last call gives 3.
  EXPECT_TRUE(Run("print(Count(), Count(1), Count([1, 2, 3]), Count('a', 'b', undefined));"));
  EXPECT_EQ(std::vector<std::string>{"0 1 1 3"}, lines);
}

// A caught exception arrives as an Error whose message starts with the function's name. Uncaught,
// it ends the run and is reported with its place; the source has a line break before the call,
// hence page.js:2.
TEST_F(ESNamespaceTest, AHostExceptionBecomesAScriptError) {
  Register("Boom", &Throwing);
  EXPECT_TRUE(Run("try { Boom(); } catch (e) { print(e.name, e.message); }"));
  EXPECT_EQ(std::vector<std::string>{"Error Boom: host function failed: kaput"}, lines);
  EXPECT_FALSE(Run("var a = 1;\nBoom();"));
  EXPECT_EQ(std::vector<std::string>{"page.js:2: Error: Boom: host function failed: kaput"},
            checks.Texts());
  // The failed calls must not leave values alive either.
  EXPECT_EQ(0u, ES::WorldTestAccess::LiveValueCount(world));
}

TEST_F(ESNamespaceTest, ARegisteredFunctionInALoopGivesTheSameResultEachTime) {
  Register("GetStandard", &FixedText, "ES::String*");
  // Calls through a variable, so the function is also used as an ordinary script value. The strict
  // comparison counts only results that arrive as equal strings, and after 10000 calls no host
  // value may be left.
  EXPECT_TRUE(
      Run("var f = GetStandard, same = 0;"
          "for (var i = 0; i < 10000; ++i) if (f() === 'ISO 8015') ++same;"
          "print(same);"));
  EXPECT_EQ(std::vector<std::string>{"10000"}, lines);
  EXPECT_EQ(0u, ES::WorldTestAccess::LiveValueCount(world));
}

}  // namespace

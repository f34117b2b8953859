// The value wrappers: host strings and arrays, script values met in host calls, the texts
// and names scripts would see, and who owns what.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ES/ESWorldTestAccess.h"
#include "ESScriptTest.h"
#include "ZorLists.h"

namespace {

using ESValueTest = ESScriptTest;

// --- the module's parameter conversion, written against the wrappers ------------------------

ZorListValZorUnicodeString ParametersOf(ES::Array& iArgs) {
  // Each early return below hands back this empty list, so a call without a usable first argument
  // still gives a definite result instead of an error.
  ZorListValZorUnicodeString parameters;
  if (!iArgs.IsValued()) return parameters;
  ES::Array* names = iArgs.GetOwnPropertyNames();
  if (names->Length() == 0) return parameters;
  // Cast answers an unvalued array rather than null when the argument is something else, so the
  // test that follows asks IsValued and needs no null check. An object such as {0: 'a', 1: 'b'}
  // ends there, although its names look like indexes.
  ES::Array* first = ES::Array::Cast(iArgs.Get(*names->Get(0)));
  if (!first->IsValued()) return parameters;
  ES::Array* elementNames = first->GetOwnPropertyNames();
  // Walks the names that exist, not 0 to Length() - 1. For [1, , 3] with a[5] = 6 the names are 0,
  // 2 and 5 and three texts come out, where a loop over the length would visit six places. The
  // same walk picks up named properties after the elements.
  for (int i = 0; i < elementNames->Length(); ++i)
    parameters.Append(first->Get(*elementNames->Get(i))->ToString());
  return parameters;
}

// Carries the texts from the host function to the test body, since the function itself returns no
// value. It outlives a single test, so SetUp empties it.
ZorListValZorUnicodeString gParameters;

// Replaces the whole of gParameters at each call, so nothing of an earlier call can remain in it.
// The null result is allowed: these scripts never look at what the call returns.
ES::Value* Parameters(ES::Array& iArgs) {
  gParameters = ParametersOf(iArgs);
  return nullptr;
}

struct ParameterCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold just
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  const char* call;
  std::vector<const char*> parameters;
};

// Runs one script per case in a world of its own. Registration has to come before the script runs,
// because the script calls the function by its registered name.
class ESParameterTest : public ESScriptTest, public ::testing::WithParamInterface<ParameterCase> {
 protected:
  void SetUp() override {
    gParameters.RemoveAll();
    Register("Parameters", &Parameters);
  }
};

TEST_P(ESParameterTest, TurnsTheFirstArgumentIntoTexts) {
  const ParameterCase& c = GetParam();
  // A marker that the call must wipe out. Without it the cases that expect an empty list would
  // pass even if the script never reached Parameters.
  gParameters.Append("not called");
  ASSERT_TRUE(Run(c.call)) << world.LastError().Std();
  ZorListValZorUnicodeString expected;
  for (const char* text : c.parameters) expected.Append(text);
  EXPECT_EQ(expected, gParameters);
  EXPECT_TRUE(checks.Reports().empty()) << testing::PrintToString(checks.Texts());
}

const ParameterCase kParameterCases[] = {
    {"NumberAndText", "Parameters([2, 'a']);", {"2", "a"}},
    {"RangeAndAttribute",
     "Parameters(['1', 'DrwScale;DraftingOptions']);",
     {"1", "DrwScale;DraftingOptions"}},
    {"NoArgument", "Parameters();", {}},
    {"SeparateArguments", "Parameters('1', 'DrwScale');", {}},
    {"FurtherArgumentsIgnored", "Parameters(['x'], ['y'], 3);", {"x"}},
    {"EmptyArray", "Parameters([]);", {}},
    {"NullArgument", "Parameters(null);", {}},
    {"ObjectIsNoArray", "Parameters({0: 'a', 1: 'b'});", {}},
    {"ScriptConversions",
     "Parameters([1.5, -0, 1e21, true, null, undefined, [1, [2, 3]], {}]);",
     {"1.5", "0", "1e+21", "true", "null", "undefined", "1,2,3", "[object Object]"}},
    {"HolesAreSkipped", "var a = [1, , 3]; a[5] = 6; Parameters(a);", {"1", "3", "6"}},
    {"NamedPropertiesFollowTheElements",
     "var a = ['e']; a.extra = 'n'; Parameters(a);",
     {"e", "n"}},
    {"Utf8Text",
     "Parameters(['\\u00e9t\\u00e9', '\\u6587']);",
     {"\xC3\xA9t\xC3\xA9", "\xE6\x96\x87"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ESParameterTest, ::testing::ValuesIn(kParameterCases),
                         [](const auto& iCase) { return std::string(iCase.param.name); });

// --- conversions of script values --------------------------------------------------------------

ES::Value* Text(ES::Array& iArgs) {
  // The result has to be made in a world, and a host function is handed its arguments alone, so it
  // takes the world from the fixture's static pointer, which is set while a test's world lives.
  return ES::String::NewPtr(ESScriptTest::gpWorld, iArgs.Get(0)->ToString());
}

// Just the mismatches print a line of their own. The single line "checked 23" therefore shows two
// things at once: the loop went through the 23 values, and each host text was identical to
// String(value).
TEST_F(ESValueTest, ToStringGivesTheScriptsOwnTexts) {
  Register("Text", &Text);
  // Each value's text as the host reads it against String(value) in the script.
  ASSERT_TRUE(
      Run("var values = [0, -0, 2, -17, 0.1, 1 / 3, 1e21, 1e-7, 123456789012345680000,"
          " 9007199254740993, NaN, Infinity, -Infinity, true, false, null, undefined, '',"
          " 'text', [1, 'a', [null]], {}, function f() {},"
          " {toString: function () { return 'mine'; }}];"
          "for (var i = 0; i < values.length; ++i)"
          "  if (Text(values[i]) !== String(values[i]))"
          "    print(i, Text(values[i]), String(values[i]));"
          "print('checked', values.length);"));
  EXPECT_EQ(std::vector<std::string>{"checked 23"}, lines);
}

ES::Value* PropertyX(ES::Array& iArgs) {
  // Get is used without a null check: a missing property comes back as an unvalued value, which
  // the next line turns into "(none)".
  ES::Value* x = ES::Object::Cast(iArgs.Get(0))->Get("x");
  return ES::String::NewPtr(ESScriptTest::gpWorld, x->IsValued() ? x->ToString() : "(none)");
}

TEST_F(ESValueTest, AFailingReadIsReportedAndAnswersUnvalued) {
  Register("PropertyX", &PropertyX);
  // The script goes on after the throwing getter, so Run still succeeds and the two further calls
  // are answered.
  EXPECT_TRUE(
      Run("var o = {};\n"
          "Object.defineProperty(o, 'x', {get: function () { throw new Error('no x'); }});\n"
          "print(PropertyX(o), PropertyX({x: 4}), PropertyX({}));"));
  EXPECT_EQ(std::vector<std::string>{"(none) 4 (none)"}, lines);
  // One report for three calls. The object without an x also prints "(none)", but a property that
  // is merely absent is no error and adds nothing here.
  EXPECT_EQ(std::vector<std::string>{"script property read: Error: no x"}, checks.Texts());
}

TEST_F(ESValueTest, AFailingToStringIsReportedAndGivesNoText) {
  Register("Text", &Text);
  // The TypeError thrown inside toString does not reach the calling script. Text receives an empty
  // text, the concatenation goes on, and the brackets end up with nothing between them.
  EXPECT_TRUE(
      Run("print('[' + Text({toString: function () { throw new TypeError('odd'); }}) +"
          " ']');"));
  EXPECT_EQ(std::vector<std::string>{"[]"}, lines);
  EXPECT_EQ(std::vector<std::string>{"script value to text: TypeError: odd"}, checks.Texts());
}

// Hands the host array of names straight back as the call's result, so the script can look at it
// with JSON.stringify.
ES::Value* Names(ES::Array& iArgs) {
  return ES::Object::Cast(iArgs.Get(0))->GetOwnPropertyNames();
}

// Index 10 is set before 2, yet "2" comes first: indexes are ordered as numbers, where comparing
// them as texts would put "10" first. Names follow in the order they were made, b before a. The
// non-enumerable property and the inherited one are left out, as is an array's length.
TEST_F(ESValueTest, OwnPropertyNamesListIndexesFirstThenNamesInOrder) {
  Register("Names", &Names);
  EXPECT_TRUE(
      Run("var o = {b: 1, a: 2}; o[10] = 'x'; o[2] = 'y';"
          "Object.defineProperty(o, 'hidden', {value: 1, enumerable: false});"
          "var p = Object.create({inherited: 1}); p.own = 1;"
          "print(JSON.stringify(Names(o)), JSON.stringify(Names(p)),"
          " JSON.stringify(Names(['a', 'b'])));"));
  EXPECT_EQ(std::vector<std::string>{"[\"2\",\"10\",\"b\",\"a\"] [\"own\"] [\"0\",\"1\"]"}, lines);
}

ES::Value* Fill(ES::Array& iArgs) {
  ES::Object* target = ES::Object::Cast(iArgs.Get(0));
  ES::Array* list = ES::Array::NewPtr(ESScriptTest::gpWorld);
  list->Set(0, "l0");
  // Tries an index, a name, an array, a value that came from the script, and null. The chain stops
  // at the first refusal, so a frozen object gets one attempted write and one report, not five.
  bool ok = target->Set(0, "zero") && target->Set("name", "value") && target->Set("list", list) &&
            target->Set(2, iArgs.Get(1)) && target->Set("nothing", nullptr);
  return ES::String::NewPtr(ESScriptTest::gpWorld, ok ? "ok" : "refused");
}

TEST_F(ESValueTest, WritesReachScriptObjects) {
  Register("Fill", &Fill);
  EXPECT_TRUE(
      Run("var o = {}; var a = [];"
          "print(Fill(o, 5), JSON.stringify(o));"
          "print(Fill(a, 'x'), a.length, a[0], a[2], a.name);"
          "print(Fill(Object.freeze({})));"));
  // JSON lists index 2 before the names although it was written fourth. For the array the highest
  // index written is 2, so the length is 3 with a hole at 1, and the property called name does not
  // count towards it.
  EXPECT_EQ((std::vector<std::string>{
                "ok {\"0\":\"zero\",\"2\":5,\"name\":\"value\",\"list\":[\"l0\"],\"nothing\":null}",
                "ok 3 zero x value", "refused"}),
            lines);
  ASSERT_EQ(1u, checks.Reports().size());
  // Just the start is compared, because the words after "TypeError: " come from the script engine.
  EXPECT_EQ(0u, checks.Texts()[0].find("script property write: TypeError: "));
}

// Length is asked even when the cast found no array; an unvalued array answers 0, which gives
// "none 0".
ES::Value* LengthOf(ES::Array& iArgs) {
  ES::Array* array = ES::Array::Cast(iArgs.Get(0));
  return ES::String::NewPtr(
      ESScriptTest::gpWorld,
      ZorUnicodeString((array->IsValued() ? "array " : "none ") + std::to_string(array->Length())));
}

// Length is the script's length and not a count of elements: the sparse array holds one element at
// index 9 and answers 10. Having a length property is not enough to be an array, and a call
// without arguments goes the same way as one with the wrong kind.
TEST_F(ESValueTest, CastFindsScriptArraysOnly) {
  Register("LengthOf", &LengthOf);
  EXPECT_TRUE(
      Run("var sparse = []; sparse[9] = 1;"
          "print(LengthOf([1, 2, 3]), LengthOf(sparse), LengthOf({length: 2}),"
          " LengthOf('abc'), LengthOf());"));
  EXPECT_EQ(std::vector<std::string>{"array 3 array 10 none 0 none 0 none 0"}, lines);
}

// --- host values -------------------------------------------------------------------------------

TEST_F(ESValueTest, HostStringsHoldTheirText) {
  ES::String* text = ES::String::NewPtr(&world, "DrwScale");
  ASSERT_NE(nullptr, text);
  EXPECT_TRUE(text->IsValued());
  EXPECT_TRUE(text->IsString());
  EXPECT_FALSE(text->IsObject());
  EXPECT_EQ(&world, text->GetWorld());
  EXPECT_EQ("DrwScale", text->ToString().Std());
  // Numbers are read from text by the script's rules: a word gives NaN, spaces around the digits
  // are ignored, 0x10 is hexadecimal for 16, and an empty text counts as 0.
  EXPECT_TRUE(std::isnan(text->ToNumber()));
  EXPECT_EQ(16, ES::String::NewPtr(&world, " 0x10 ")->ToNumber());
  EXPECT_EQ(0, ES::String::NewPtr(&world, "")->ToNumber());
  EXPECT_EQ(2.5e3, ES::String::NewPtr(&world, "2.5e3")->ToNumber());
  // The form with a length keeps the zero byte and what follows it, three bytes in all. A null
  // pointer gives an empty text in both forms, even with a length of 5, and none of it is
  // reported.
  EXPECT_EQ(std::string("a\0b", 3), ES::String::NewPtr(&world, "a\0b", 3)->ToString().Std());
  EXPECT_EQ("", ES::String::NewPtr(&world, static_cast<const char*>(nullptr))->ToString().Std());
  EXPECT_EQ("", ES::String::NewPtr(&world, nullptr, 5)->ToString().Std());
  EXPECT_TRUE(checks.Reports().empty()) << testing::PrintToString(checks.Texts());
}

ES::Value* Echo(ES::Array& iArgs) {
  return ES::String::NewPtr(ESScriptTest::gpWorld, iArgs.Get(0)->ToString());
}

// Sends the same text back as an element of an array, so that a string reaches the script by a
// second route besides being the result itself.
ES::Value* EchoInArray(ES::Array& iArgs) {
  ES::Array* result = ES::Array::NewPtr(ESScriptTest::gpWorld);
  result->Set(0, ES::String::NewPtr(ESScriptTest::gpWorld, iArgs.Get(0)->ToString()));
  return result;
}

// Returns the argument value itself without making a new one.
ES::Value* Same(ES::Array& iArgs) {
  return iArgs.Get(0);
}

// Scalars of a call are reused by later calls, also for a value of another type.
TEST_F(ESValueTest, ReusedHostScalarsKeepTypeAndValue) {
  Register("Same", &Same);
  // NaN and -0 are tested apart from the list because the comparison in the loop cannot judge
  // them: NaN !== NaN even when it came back right, and 0 === -0 hides a lost sign. Dividing 1 by
  // the result brings the sign out, as -Infinity for -0.
  ASSERT_TRUE(
      Run("var values = [1, null, true, 2.5, false, -7, null, 0, true, 1e300], bad = [];"
          "for (var round = 0; round < 3; ++round)"
          "  for (var i = 0; i < values.length; ++i) {"
          "    var v = Same(values[i]);"
          "    if (v !== values[i] || typeof v !== typeof values[i]) bad.push(String(values[i]));"
          "  }"
          "var nan = Same(NaN), negativeZero = Same(-0);"
          "if (nan === nan) bad.push('NaN');"
          "if (1 / negativeZero !== -Infinity) bad.push('-0');"
          "print('bad: ' + bad.join(', '));"))
      << world.LastError().Std();
  EXPECT_EQ(std::vector<std::string>{"bad: "}, lines);
  EXPECT_TRUE(checks.Reports().empty()) << testing::PrintToString(checks.Texts());
  EXPECT_EQ(0u, ES::WorldTestAccess::LiveValueCount(world));
}

// Strings of a call are reused by later calls: each text must come back whole, whatever the
// text the string held before (shorter, longer, far longer, with zero bytes).
TEST_F(ESValueTest, ReusedHostStringsGiveBackEachTextWhole) {
  Register("Echo", &Echo);
  Register("EchoInArray", &EchoInArray);
  // Joining n + 1 empty elements gives n characters, to which a zero byte, "end" and a two-byte
  // letter are added. The 14 lengths go up and down, and each uses another letter, so characters
  // left over from an earlier, longer text would show up as a mismatch.
  ASSERT_TRUE(
      Run("function make(n, c) { return new Array(n + 1).join(c) + '\\u0000end\\u00e9'; }"
          "var lengths = [0, 1, 2, 47, 48, 49, 200, 70000, 3, 10, 11, 100000, 0, 5], bad = [];"
          "for (var round = 0; round < 3; ++round)"
          "  for (var i = 0; i < lengths.length; ++i) {"
          "    var t = make(lengths[i], String.fromCharCode(97 + i));"
          "    if (Echo(t) !== t) bad.push('echo ' + lengths[i]);"
          "    if (EchoInArray(t)[0] !== t) bad.push('array ' + lengths[i]);"
          "  }"
          "print('bad: ' + bad.join(', '));"))
      << world.LastError().Std();
  EXPECT_EQ(std::vector<std::string>{"bad: "}, lines);
  EXPECT_TRUE(checks.Reports().empty()) << testing::PrintToString(checks.Texts());
  EXPECT_EQ(0u, ES::WorldTestAccess::LiveValueCount(world));
}

TEST_F(ESValueTest, HostArraysSetByIndexAndName) {
  ES::Array* array = ES::Array::NewPtr(&world);
  EXPECT_TRUE(array->IsValued());
  EXPECT_TRUE(array->IsArray());
  EXPECT_EQ(0, array->Length());
  EXPECT_TRUE(array->Set(0, "a"));
  EXPECT_TRUE(array->Set(2, "c"));
  EXPECT_TRUE(array->Set("name", "n"));
  // The text "1" names the same place as the index 1 and fills the hole between a and c. By
  // contrast -1 is no array index, so the write after this one makes a named property and the
  // length stays 3.
  EXPECT_TRUE(array->Set("1", ES::String::NewPtr(&world, "b")));
  EXPECT_TRUE(array->Set(-1, "minus"));
  EXPECT_EQ(3, array->Length());
  EXPECT_EQ("a,b,c", array->ToString().Std());
  EXPECT_EQ("b", array->Get(1)->ToString().Std());
  EXPECT_EQ("c", array->Get("2")->ToString().Std());
  EXPECT_EQ("n", array->Get("name")->ToString().Std());
  EXPECT_EQ("minus", array->Get(-1)->ToString().Std());
  EXPECT_EQ(3, array->Get("length")->ToNumber());
  EXPECT_FALSE(array->Get(7)->IsValued());
  EXPECT_FALSE(array->Get("other")->IsValued());
  // Elements come first by number, then the names in the order they were added, which puts "-1"
  // after "name" and not before "0".
  EXPECT_EQ("0,1,2,name,-1", array->GetOwnPropertyNames()->ToString().Std());
  EXPECT_TRUE(checks.Reports().empty());
}

TEST_F(ESValueTest, HostArraysRefuseWhatTheyCannotHold) {
  ES::Array* array = ES::Array::NewPtr(&world);
  EXPECT_FALSE(array->Set("length", "5"));
  EXPECT_FALSE(array->Set(2000000, "far"));
  // Neither refusal changes the array. The distance past the end is bounded, so a single stray
  // index cannot make the array grow to two million places.
  EXPECT_EQ(0, array->Length());
  EXPECT_EQ((std::vector<std::string>{"script array: the length of a host array is not writable",
                                      "script array: index 2000000 too far past the length 0"}),
            checks.Texts());
}

TEST_F(ESValueTest, AHostArrayHoldingItselfStopsAtADepth) {
  ES::Array* array = ES::Array::NewPtr(&world);
  ASSERT_TRUE(array->Set(0, "x"));
  // Element 1 is now the array itself, so each level of the text is "x," followed by the next
  // level and would never end without a limit on the depth.
  ASSERT_TRUE(array->Set(1, array));
  std::string text = array->ToString().Std();
  // Compares the beginning alone, which leaves the exact depth of the limit open. Reaching it is
  // reported once, not once per level.
  EXPECT_EQ(0u, text.find("x,x,x,"));
  EXPECT_EQ(std::vector<std::string>{"script value to text: arrays nested too deep"},
            checks.Texts());
}

TEST_F(ESValueTest, TheUnvaluedArrayIsEmptyAndRefusesWrites) {
  for (ES::Value* value : {static_cast<ES::Value*>(nullptr),
                           static_cast<ES::Value*>(ES::String::NewPtr(&world, "a"))}) {
    // Both a null value and a value of another kind give an object that can be used without a null
    // check. Reading from it yields empty or unvalued answers, and writing is refused.
    ES::Array* cast = ES::Array::Cast(value);
    ASSERT_NE(nullptr, cast);
    EXPECT_FALSE(cast->IsValued());
    EXPECT_FALSE(cast->IsArray());
    EXPECT_EQ(0, cast->Length());
    EXPECT_EQ(0, cast->GetOwnPropertyNames()->Length());
    EXPECT_FALSE(cast->Get(0)->IsValued());
    EXPECT_FALSE(cast->Set(0, "x"));
  }
  // Two passes with one refused Set each give two reports, so the reads in between reported
  // nothing.
  EXPECT_EQ(2u, checks.Reports().size());
  EXPECT_TRUE(checks.Contains("script value: cannot set a property of an unvalued value"));
  ES::Array* array = ES::Array::NewPtr(&world);
  EXPECT_EQ(array, ES::Array::Cast(array));
}

TEST_F(ESValueTest, NoWorldIsReported) {
  // Without a world a string comes back as null, whereas an array comes back as the unvalued
  // array. Callers may go on using the array result but have to check the string.
  EXPECT_EQ(nullptr, ES::String::NewPtr(nullptr, "x"));
  ES::Array* array = ES::Array::NewPtr(nullptr);
  ASSERT_NE(nullptr, array);
  EXPECT_FALSE(array->IsValued());
  EXPECT_EQ((std::vector<std::string>{"ipWorld", "ipWorld"}), checks.Texts());
}

// --- ownership ---------------------------------------------------------------------------------

size_t gValuesDuringCall = 0;

ES::Value* MakeMany(ES::Array& iArgs) {
  ES::Array* result = ES::Array::NewPtr(ESScriptTest::gpWorld);
  for (int i = 0; i < 100; ++i) result->Set(i, ES::String::NewPtr(ESScriptTest::gpWorld, "v"));
  ParametersOf(iArgs);
  // Counted before the return, while the values of the call are still alive. The test reads it
  // after the script has ended, so it holds the count of the last call.
  gValuesDuringCall = ES::WorldTestAccess::LiveValueCount(*ESScriptTest::gpWorld);
  return result;
}

TEST_F(ESValueTest, ValuesOfACallGoWhenItReturns) {
  Register("MakeMany", &MakeMany);
  // Belongs to no host call, so no returning call releases it. It is the one value counted both
  // before the script and after its 51 calls.
  ES::String::NewPtr(&world, "made outside any call");
  EXPECT_EQ(1u, ES::WorldTestAccess::LiveValueCount(world));
  EXPECT_TRUE(
      Run("for (var i = 0; i < 50; ++i) MakeMany([1, 'two', [3]]);"
          "print(MakeMany().length);"));
  EXPECT_EQ(std::vector<std::string>{"100"}, lines);
  // The 100 strings, the result array and the string made outside make at least 102 values, so the
  // count must be above 101 during the call and back to 1 afterwards.
  EXPECT_GT(gValuesDuringCall, 101u);
  EXPECT_EQ(1u, ES::WorldTestAccess::LiveValueCount(world));
}

// Set by a test before its script runs and cleared at its end, because the array belongs to that
// test's world and must not be used after it.
ES::Array* gpOutsideArray = nullptr;

ES::Value* KeepOutside(ES::Array& iArgs) {
  bool kept = gpOutsideArray->Set(0, iArgs.Get(0));
  return ES::String::NewPtr(ESScriptTest::gpWorld, kept ? "kept" : "refused");
}

TEST_F(ESValueTest, AnArrayMadeOutsideACallKeepsNoObjectOfTheCall) {
  Register("KeepOutside", &KeepOutside);
  gpOutsideArray = ES::Array::NewPtr(&world);
  // The object belongs to the call and would be gone while the array still pointed to it, so it is
  // refused. A text can be copied and is kept, which the read after the run confirms.
  EXPECT_TRUE(Run("print(KeepOutside({}), KeepOutside('text'));"));
  EXPECT_EQ(std::vector<std::string>{"refused kept"}, lines);
  EXPECT_EQ(
      std::vector<std::string>{
          "script value: an object cannot be kept by an array that outlives it"},
      checks.Texts());
  EXPECT_EQ("text", gpOutsideArray->Get(0)->ToString().Std());
  gpOutsideArray = nullptr;
}

ES::Value* RunNested(ES::Array& iArgs) {
  // Fetched before the nested run and used again after it. That order is the point of the
  // function: a nested run that released the outer call's values would spoil it.
  ES::Value* before = iArgs.Get(0);
  ES::World& world = *ESScriptTest::gpWorld;
  bool ran = world.RunString("print('inner', Text([7]));", "inner.js");
  // The outer call's values are still good after the inner run.
  ES::Array* result = ES::Array::NewPtr(&world);
  result->Set(0, ran ? "ran" : "failed");
  result->Set(1, ES::Object::Cast(before)->Get("k"));
  return result;
}

// A string argument is read in place: it stays whole through a nested run that collects
// garbage, and what an array made outside the call keeps of it is a copy.
ES::Value* ReadAfterCollecting(ES::Array& iArgs) {
  ES::Value* text = iArgs.Get(0);
  // A copy in host memory, to compare with what the argument reads as once the nested script has
  // made 20000 strings and collected garbage twice.
  std::string before = text->ToString().Std();
  bool ran = ESScriptTest::gpWorld->RunString(
      "var junk = [];"
      "for (var i = 0; i < 20000; ++i) junk.push('junk ' + i);"
      "junk = null; Duktape.gc(); Duktape.gc();",
      "nested.js");
  gpOutsideArray->Set(0, text);
  bool same = ran && before == text->ToString().Std() && text->IsString();
  return ES::String::NewPtr(ESScriptTest::gpWorld, same ? before.c_str() : "changed");
}

TEST_F(ESValueTest, AStringArgumentStaysWholeThroughItsCall) {
  Register("ReadAfterCollecting", &ReadAfterCollecting);
  gpOutsideArray = ES::Array::NewPtr(&world);
  // The argument is put together while the script runs, so it is not a literal of the source.
  // Joining 60 empty elements gives 59 exclamation marks, the number the expected text uses.
  EXPECT_TRUE(Run("print(ReadAfterCollecting('argument ' + (6 * 7) + new Array(60).join('!')));"))
      << world.LastError().Std();
  std::string expected = "argument 42" + std::string(59, '!');
  EXPECT_EQ(std::vector<std::string>{expected}, lines);
  EXPECT_TRUE(
      Run("var junk = []; for (var i = 0; i < 20000; ++i) junk.push('more ' + i);"
          "junk = null; Duktape.gc();"));
  // The call is over and garbage has been collected again, so the text can no longer come from the
  // argument and must be the array's own copy.
  EXPECT_EQ(expected, gpOutsideArray->Get(0)->ToString().Std());
  EXPECT_TRUE(checks.Reports().empty()) << testing::PrintToString(checks.Texts());
  gpOutsideArray = nullptr;
}

TEST_F(ESValueTest, AHostCallMayRunAScriptOfItsOwn) {
  // Text is registered as well because the nested script calls it. Its line is printed first,
  // since the outer print has to wait for the result of RunNested.
  Register("Text", &Text);
  Register("RunNested", &RunNested);
  EXPECT_TRUE(Run("print(RunNested({k: 'outer'}).join(' '));"));
  EXPECT_EQ((std::vector<std::string>{"inner 7", "ran outer"}), lines);
  EXPECT_TRUE(checks.Reports().empty());
  EXPECT_EQ(0u, ES::WorldTestAccess::LiveValueCount(world));
}

// Reads its arguments as they come, many times over, as an inner call does.
ES::Value* ReadArguments(ES::Array& iArgs) {
  for (int round = 0; round < 100; ++round)
    for (int i = 0; i < iArgs.Length(); ++i) iArgs.Get(i)->ToString();
  return iArgs.Get(0);
}

// The outer call's primitive arguments keep their values through a nested run whose calls read
// far more arguments, and one of them can be the call's own result.
ES::Value* ReadAroundANestedRun(ES::Array& iArgs) {
  // The three values are fetched before the nested run and checked after it. The nested script
  // makes three calls with five arguments, each read 100 times, which is 1500 reads between the
  // two moments.
  ES::Value* number = iArgs.Get(0);
  ES::Value* text = iArgs.Get(1);
  ES::Value* flag = iArgs.Get(2);
  bool ran = ESScriptTest::gpWorld->RunString(
      "(function () {"
      "  for (var i = 0; i < 3; ++i) ReadArguments(i, 'inner ' + i, false, null, i * 2);"
      "})();",
      "nested.js");
  if (!ran || number->ToNumber() != 42 || !flag->IsBoolean() || flag->ToString().Std() != "true")
    return ES::String::NewPtr(ESScriptTest::gpWorld, "changed");
  return text;
}

TEST_F(ESValueTest, ArgumentsOfACallStayThroughNestedCallsAndGoWhenItReturns) {
  Register("ReadArguments", &ReadArguments);
  Register("ReadAroundANestedRun", &ReadAroundANestedRun);
  // Two outer calls, so that the second one starts after the values of the first have been given
  // back. The text argument returned as the result must show its own number each time.
  EXPECT_TRUE(
      Run("var r = [];"
          "for (var i = 0; i < 2; ++i) r.push(ReadAroundANestedRun(42, 'outer ' + i, true));"
          "print(r.join(', '), ReadArguments('last', 1));"))
      << world.LastError().Std();
  EXPECT_EQ(std::vector<std::string>{"outer 0, outer 1 last"}, lines);
  EXPECT_TRUE(checks.Reports().empty()) << testing::PrintToString(checks.Texts());
  EXPECT_EQ(0u, ES::WorldTestAccess::LiveValueCount(world));
}

}  // namespace

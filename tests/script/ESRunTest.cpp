// Running scripts: results, error reports with file and line, print, limits and fatal errors.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "ES/ESWorldTestAccess.h"
#include "ESScriptTest.h"
#include "ZorTestEnvironment.h"

namespace {

using ESRunTest = ESScriptTest;

// Both runs share one global object, so the var declared by the first is still there for the
// second: 40 + 2 prints 42. A successful run adds no report and leaves LastError empty.
TEST_F(ESRunTest, GlobalsOfOneRunStayForTheNext) {
  EXPECT_TRUE(Run("var total = 40;"));
  EXPECT_TRUE(Run("total += 2; print(total);"));
  EXPECT_EQ(std::vector<std::string>{"42"}, lines);
  EXPECT_TRUE(checks.Reports().empty());
  EXPECT_TRUE(world.LastError().IsEmpty());
}

// Arguments are printed as String() would give them, so [1, 2] becomes "1,2". A call without
// arguments still gives one line, an empty one. A newline inside a text does not split it: the
// third print stays a single entry of lines.
TEST_F(ESRunTest, PrintJoinsItsArgumentsBySpaceOnOneLine) {
  EXPECT_TRUE(Run("print('a', 1, true, null, undefined, [1, 2], {});\nprint();\nprint('x\\ny');"));
  EXPECT_EQ((std::vector<std::string>{"a 1 true null undefined 1,2 [object Object]", "", "x\ny"}),
            lines);
}

TEST_F(ESRunTest, PrintWritesToStandardOutputByDefault) {
  // A null output drops the capture set by the fixture and falls back to standard output, where
  // each line gets a newline at its end. lines stays out of play here, so the text has to be
  // caught by gtest.
  world.SetOutput(nullptr);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(Run("print('first', 2); print('second');"));
  EXPECT_EQ("first 2\nsecond\n", testing::internal::GetCapturedStdout());
}

// The function given to map reads the const from outside: 1, 2, 3 become 3, 6, 9. The LetIsNoES5
// case below holds the other side, where let is a syntax error.
TEST_F(ESRunTest, ScriptsAreES5WithConst) {
  EXPECT_TRUE(
      Run("const k = 3; var s = [1, 2, 3].map(function (x) { return x * k; });"
          "print(JSON.stringify(s), Object.keys({a: 1}).length);"));
  EXPECT_EQ(std::vector<std::string>{"[3,6,9] 1"}, lines);
}

// One failing script and the exact report it must give. The name becomes part of the test's name,
// so it must be unique in the table and hold only letters, digits and underscores.
struct ScriptErrorCase {
  const char* name;
  const char* source;
  const char* fileName;
  const char* report;
};

class ESScriptErrorTest : public ESScriptTest,
                          public ::testing::WithParamInterface<ScriptErrorCase> {};

// Runs one failing script, compares its report and the world's last error with the same text, then
// runs a good script in the same world to show that the failure left nothing broken.
TEST_P(ESScriptErrorTest, IsReportedWithFileAndLine) {
  const ScriptErrorCase& c = GetParam();
  EXPECT_FALSE(Run(c.source, c.fileName));
  // This has to be an ASSERT: the next lines index the first report, which must exist.
  ASSERT_EQ(1u, checks.Reports().size()) << testing::PrintToString(checks.Texts());
  EXPECT_EQ(ZorCheckKind::Error, checks.Reports()[0].kind);
  EXPECT_EQ(c.report, checks.Reports()[0].text);
  EXPECT_EQ(c.report, world.LastError().Std());
  // The world goes on.
  EXPECT_TRUE(Run("print('after');"));
  EXPECT_EQ(std::vector<std::string>{"after"}, lines);
  // LastError tells of the latest run only, so the good run has emptied it again.
  EXPECT_TRUE(world.LastError().IsEmpty());
}

const ScriptErrorCase kScriptErrors[] = {
    {"UndefinedName", "var a = 1;\nvar b = 2;\nx;\n", "page.js",
     "page.js:3: ReferenceError: identifier 'x' undefined"},
    {"SyntaxError", "var a = 1;\nvar b = ;\n", "page.js",
     "page.js:2: SyntaxError: empty expression not allowed"},
    {"UnterminatedString", "var a = 'x\n", "opts/legend.js",
     "opts/legend.js:1: SyntaxError: unterminated string"},
    {"ThrownError", "function g() {\n  throw new Error('bad value');\n}\ng();\n", "page.js",
     "page.js:2: Error: bad value"},
    {"ThrownText", "var a = 1;\n\nthrow 'boom';\n", "page.js",
     "page.js:3: uncaught exception: boom"},
    {"ThrownNumberInFunction", "function f() {\n  throw 42;\n}\n\nf();\n", "page.js",
     "page.js:2: uncaught exception: 42"},
    {"CallOfUndefined", "var a;\na();\n", "page.js",
     "page.js:2: TypeError: undefined not callable"},
    {"CallOfNumber", "var n = 3;\n\nn(1);\n", "page.js", "page.js:3: TypeError: 3 not callable"},
    {"RunawayRecursion", "function f() { f(); }\nf();\n", "page.js",
     "page.js:1: RangeError: callstack limit"},
    {"PrintOfAFailingValue",
     "var v = {toString: function () {\n  throw new Error('no text');\n}};\nprint(v);\n", "page.js",
     "page.js:2: Error: no text"},
    {"LetIsNoES5", "let x = 1;\n", "page.js", "page.js:1: SyntaxError: unterminated statement"},
    // Thrown values without a text of their own still name their line.
    {"ThrownObjectWithoutPrototype", "var a = 1;\nthrow Object.create(null);\n", "page.js",
     "page.js:2: uncaught exception: [object Object]"},
    {"ThrownObjectWhoseTextFails", "var v = {toString: function () { throw 'no'; }};\n\nthrow v;\n",
     "page.js", "page.js:3: uncaught exception: [object Object]"},
    {"ThrownErrorWithoutLocation", "var a = 1;\nthrow Object.create(Error.prototype);\n", "page.js",
     "page.js:2: Error"},
    {"ThrownSymbol", "var a = 1;\nthrow Symbol('s');\n", "page.js",
     "page.js:2: uncaught exception: Symbol(s)"},
    {"ThrownNull", "var a = 1;\n\nthrow null;\n", "page.js", "page.js:3: uncaught exception: null"},
    {"RethrownText", "try {\n  throw 'x';\n} catch (e) {\n  throw e;\n}\n", "page.js",
     "page.js:4: uncaught exception: x"},
    {"ThrowHookKeptFromTheScript", "Duktape.errThrow = function (e) { return e; };\n\nthrow 'x';\n",
     "page.js", "page.js:3: uncaught exception: x"},
    {"ErrorOfANativeFunction", "var a = 1;\nJSON.parse('{');\n", "page.js",
     "page.js:2: SyntaxError: invalid json (at offset 2)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ESScriptErrorTest, ::testing::ValuesIn(kScriptErrors),
                         [](const auto& iCase) { return std::string(iCase.param.name); });

// An error the script catches itself never reaches the host: the run succeeds, no report is made,
// and the script can read the error's name.
TEST_F(ESRunTest, ACaughtErrorIsNoFailure) {
  EXPECT_TRUE(Run("try { x; } catch (e) { print(e.name); }"));
  EXPECT_EQ(std::vector<std::string>{"ReferenceError"}, lines);
  EXPECT_TRUE(checks.Reports().empty());
}

TEST_F(ESRunTest, RunFileReadsTheFileAndNamesItInReports) {
  ZorTempDir dir;
  std::string path = dir.File("page.js");
  // The first line runs before the second fails, so its print must arrive although the run as a
  // whole answers false. The report names the path just as it was passed, directory included.
  ZorWriteFile(path, "print('from file');\nnope();\n");
  EXPECT_FALSE(world.RunFile(ZorUnicodeString(path)));
  EXPECT_EQ(std::vector<std::string>{"from file"}, lines);
  EXPECT_EQ(std::vector<std::string>{path + ":2: ReferenceError: identifier 'nope' undefined"},
            checks.Texts());
}

TEST_F(ESRunTest, RunFileOfAnUnreadablePathIsReported) {
  ZorTempDir dir;
  // Two ways to be unreadable: a name that does not exist and a directory. The second matters
  // because on Linux a directory can be opened like a file and fails only when it is read.
  for (const std::string& path : {dir.File("missing.js"), dir.Path()}) {
    // Each pass compares the whole list of texts, so the report of the pass before must be gone.
    checks.Clear();
    EXPECT_FALSE(world.RunFile(ZorUnicodeString(path)));
    EXPECT_EQ(std::vector<std::string>{"cannot read script file '" + path + "'"}, checks.Texts());
    EXPECT_EQ("cannot read script file '" + path + "'", world.LastError().Std());
  }
}

// Reading zero bytes is a success. RunFile has to tell an empty file from a failed read, or this
// would end in the "cannot read" report.
TEST_F(ESRunTest, AnEmptyFileIsAnEmptyScript) {
  ZorTempDir dir;
  ZorWriteFile(dir.File("empty.js"), "");
  EXPECT_TRUE(world.RunFile(ZorUnicodeString(dir.File("empty.js"))));
  EXPECT_TRUE(checks.Reports().empty());
}

// --- limits ----------------------------------------------------------------------------------

ES::Value* Nothing(ES::Array&) {
  return nullptr;
}

TEST_F(ESRunTest, ALoopCallingTheHostIsStoppedAtTheTimeLimit) {
  Register("Nothing", &Nothing);
  // The limit is in milliseconds, as the report's "100 ms" shows.
  world.SetTimeLimit(100);
  EXPECT_EQ(100, world.GetTimeLimit());
  // n is a global, so its count survives the stopped run and the next script can print n > 0 as
  // true.
  EXPECT_FALSE(Run("var n = 0;\nwhile (true) { Nothing(); ++n; }"));
  EXPECT_EQ(std::vector<std::string>{"page.js:2: RangeError: script time limit of 100 ms exceeded"},
            checks.Texts());
  // The clock starts again with each run.
  checks.Clear();
  // A thousand cheap calls end well within 100 ms. If time spent by the stopped run still counted,
  // this run would fail at once.
  EXPECT_TRUE(Run("for (var i = 0; i < 1000; ++i) Nothing(); print(n > 0);"));
  EXPECT_EQ(std::vector<std::string>{"true"}, lines);
  EXPECT_TRUE(checks.Reports().empty());
}

// Whether print or the engine's own check notices the time first, the report names the limit.
TEST_F(ESRunTest, ALoopPrintingIsStoppedAtTheTimeLimit) {
  int count = 0;
  // Replaces the fixture's output by a counter, because collecting each line until the time is up
  // would only pile up strings.
  world.SetOutput([&count](const ZorUnicodeString&) { ++count; });
  world.SetTimeLimit(50);
  EXPECT_FALSE(Run("for (;;) print('again');"));
  EXPECT_EQ(std::vector<std::string>{"page.js:1: RangeError: script time limit of 50 ms exceeded"},
            checks.Texts());
  // Some lines must have come out before the stop, or the test would not show a printing loop at
  // all.
  EXPECT_GT(count, 0);
}

// One script that would run far too long, with the line on which the limit must stop it.
struct RunawayCase {
  const char* name;
  const char* source;
  int line;  // where the report says it was stopped
};

class ESRunawayTest : public ESRunTest, public ::testing::WithParamInterface<RunawayCase> {};

// Loops that never call the host are stopped by the engine's timeout hook, also when they
// catch the error it raises, when each instruction does long native work, and inside a
// regular expression that backtracks for minutes. Loops with an end would run for a minute or
// more without the limit, and then succeed.
TEST_P(ESRunawayTest, IsStoppedAtTheTimeLimit) {
  world.SetTimeLimit(100);
  // The steady clock is not moved by changes to the system time, so the measured span is real.
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Run(GetParam().source));
  // Far more than the stop takes, far less than the script would run.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(std::vector<std::string>{"page.js:" + std::to_string(GetParam().line) +
                                     ": RangeError: script time limit of 100 ms exceeded"},
            checks.Texts());
  // The world stays usable and the clock starts again with the next run.
  // Its memory is given again: the engine builds strings as before.
  checks.Clear();
  // Joining 1000 empty slots puts 999 separators between them, hence "after 999".
  EXPECT_TRUE(Run("print('after', new Array(1000).join('y').length);"))
      << testing::PrintToString(checks.Texts());
  EXPECT_EQ(std::vector<std::string>{"after 999"}, lines);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, ESRunawayTest,
    ::testing::Values(
        RunawayCase{"Empty", "while (true) {}", 1},
        RunawayCase{"Arithmetic", "var n = 0;\nfor (;;) { n = (n + 1) % 7; }", 2},
        RunawayCase{"Swallowing", "for (;;) { try { while (true) {} } catch (e) {} }", 1},
        RunawayCase{
            "ThrowingItsOwnError",
            "for (;;) {\n  try { while (true) {} } catch (e) { throw new Error('mine'); }\n}", 2},
        RunawayCase{"NativeJoins", "for (var i = 0; i < 2000; ++i) new Array(1000000).join('y');",
                    1},
        RunawayCase{"SwallowedNativeJoins",
                    "var n = 0;\nfor (var i = 0; i < 2000; ++i) {\n"
                    "  try { new Array(1000000).join('y'); } catch (e) { ++n; }\n}",
                    3},
        RunawayCase{"OneHugeJoin", "var a = new Array(40000000);\nvar s = a.join('y');", 2},
        RunawayCase{"CatastrophicRegExp",
                    "var s = new Array(29).join('a') + '!';\n/^(a|a)+$/.test(s);", 2},
        RunawayCase{"SwallowedRegExps",
                    "var s = new Array(29).join('a') + '!';\n"
                    "for (var i = 0; i < 5; ++i) { try { /^(a|a)+$/.test(s); } catch (e) {} }",
                    2}),
    [](const ::testing::TestParamInfo<RunawayCase>& iCase) {
      return std::string(iCase.param.name);
    });

TEST_F(ESRunTest, AGrowingScriptIsStoppedAtTheMemoryLimit) {
  // The limit is in bytes: 4u << 20 is 4,194,304.
  world.SetMemoryLimit(4u << 20);
  EXPECT_EQ(4u << 20, world.GetMemoryLimit());
  // The array is local to the function, so nothing reaches it once the run has failed and its
  // memory can be collected. As a global it would stay alive and leave the next run no room.
  EXPECT_FALSE(Run("(function () {\n  var a = [];\n  for (;;) a.push('item ' + a.length);\n})();"));
  ASSERT_EQ(1u, checks.Reports().size());
  EXPECT_EQ("page.js:3: Error: alloc failed", checks.Reports()[0].text);
  EXPECT_LE(world.GetMemoryUsed(), 4u << 20);
  // Its garbage goes and the world goes on.
  EXPECT_TRUE(Run("print('still here');"));
  EXPECT_EQ(std::vector<std::string>{"still here"}, lines);
}

TEST_F(ESRunTest, MemoryIsCountedAndGivenBack) {
  size_t before = world.GetMemoryUsed();
  EXPECT_GT(before, 0u);
  EXPECT_TRUE(Run("var big = []; for (var i = 0; i < 10000; ++i) big.push('x' + i);"));
  size_t peak = world.GetMemoryUsed();
  // big is a global and keeps its 10,000 strings after the run. The bound asks for at least 30
  // bytes for each of them.
  EXPECT_GT(peak, before + 300000);
  EXPECT_TRUE(Run("big = null; Duktape.gc();"));
  // At least half of the growth must come back. With 100,000 bytes before and 500,000 at the peak,
  // the use must fall below 300,000. Asking for the exact starting value would be too strict, as
  // an engine may keep some of its memory.
  EXPECT_LT(world.GetMemoryUsed(), peak - (peak - before) / 2);
}

// --- fatal engine errors ---------------------------------------------------------------------

duk_ret_t Explode(duk_context* ipCtx) {
  duk_fatal(ipCtx, "engine broken on purpose");
  return 0;
}

// Runs inside duk_safe_call, because pushing a function and setting a global can raise an error,
// and an error outside a protected call would itself be fatal.
duk_ret_t DefineExplode(duk_context* ipCtx, void*) {
  duk_push_c_function(ipCtx, &Explode, 0);
  duk_put_global_string(ipCtx, "Explode");
  return 0;
}

TEST_F(ESRunTest, AFatalEngineErrorEndsTheRunAndTheWorldButNotTheProcess) {
  duk_context* ctx = ES::WorldTestAccess::Context(world);
  // One result is asked for, so exactly one value is on the stack afterwards: undefined after
  // success, as the function returns none, or the error. The single pop below matches that.
  ASSERT_EQ(DUK_EXEC_SUCCESS, duk_safe_call(ctx, &DefineExplode, nullptr, 0, 1));
  duk_pop(ctx);
  EXPECT_FALSE(Run("print('before');\nExplode();\nprint('after');"));
  EXPECT_EQ(std::vector<std::string>{"before"}, lines);
  // A fatal error is reported without file and line, unlike the errors a script can raise.
  EXPECT_EQ(std::vector<std::string>{"script kernel: fatal engine error: engine broken on purpose"},
            checks.Texts());
  EXPECT_FALSE(world.IsUsable());

  checks.Clear();
  // The broken world refuses the run with a report of its own, and lines keeps its single entry
  // from before.
  EXPECT_FALSE(Run("print('again');"));
  EXPECT_EQ(std::vector<std::string>{"cannot run page.js: the script world is unusable"},
            checks.Texts());
  EXPECT_EQ(1u, lines.size());

  // Other worlds are not affected.
  ES::World other;
  // The fixture set the output of its own world only, so this one needs its own to reach lines.
  other.SetOutput([this](const ZorUnicodeString& iLine) { lines.push_back(iLine.Std()); });
  EXPECT_TRUE(other.RunString("print('other');", "other.js"));
  EXPECT_EQ("other", lines.back());
}

}  // namespace

// Running scripts: results, error reports with file and line, print, limits and fatal errors.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ES/ESWorldTestAccess.h"
#include "ESScriptTest.h"
#include "ZorTestEnvironment.h"

namespace {

using ESRunTest = ESScriptTest;

TEST_F(ESRunTest, GlobalsOfOneRunStayForTheNext) {
  EXPECT_TRUE(Run("var total = 40;"));
  EXPECT_TRUE(Run("total += 2; print(total);"));
  EXPECT_EQ(std::vector<std::string>{"42"}, lines);
  EXPECT_TRUE(checks.Reports().empty());
  EXPECT_TRUE(world.LastError().IsEmpty());
}

TEST_F(ESRunTest, PrintJoinsItsArgumentsBySpaceOnOneLine) {
  EXPECT_TRUE(Run("print('a', 1, true, null, undefined, [1, 2], {});\nprint();\nprint('x\\ny');"));
  EXPECT_EQ((std::vector<std::string>{"a 1 true null undefined 1,2 [object Object]", "", "x\ny"}),
            lines);
}

TEST_F(ESRunTest, PrintWritesToStandardOutputByDefault) {
  world.SetOutput(nullptr);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(Run("print('first', 2); print('second');"));
  EXPECT_EQ("first 2\nsecond\n", testing::internal::GetCapturedStdout());
}

TEST_F(ESRunTest, ScriptsAreES5WithConst) {
  EXPECT_TRUE(
      Run("const k = 3; var s = [1, 2, 3].map(function (x) { return x * k; });"
          "print(JSON.stringify(s), Object.keys({a: 1}).length);"));
  EXPECT_EQ(std::vector<std::string>{"[3,6,9] 1"}, lines);
}

struct ScriptErrorCase {
  const char* name;
  const char* source;
  const char* fileName;
  const char* report;
};

class ESScriptErrorTest : public ESScriptTest,
                          public ::testing::WithParamInterface<ScriptErrorCase> {};

TEST_P(ESScriptErrorTest, IsReportedWithFileAndLine) {
  const ScriptErrorCase& c = GetParam();
  EXPECT_FALSE(Run(c.source, c.fileName));
  ASSERT_EQ(1u, checks.Reports().size()) << testing::PrintToString(checks.Texts());
  EXPECT_EQ(ZorCheckKind::Error, checks.Reports()[0].kind);
  EXPECT_EQ(c.report, checks.Reports()[0].text);
  EXPECT_EQ(c.report, world.LastError().Std());
  // The world goes on.
  EXPECT_TRUE(Run("print('after');"));
  EXPECT_EQ(std::vector<std::string>{"after"}, lines);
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
};

INSTANTIATE_TEST_SUITE_P(Cases, ESScriptErrorTest, ::testing::ValuesIn(kScriptErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ESRunTest, ACaughtErrorIsNoFailure) {
  EXPECT_TRUE(Run("try { x; } catch (e) { print(e.name); }"));
  EXPECT_EQ(std::vector<std::string>{"ReferenceError"}, lines);
  EXPECT_TRUE(checks.Reports().empty());
}

TEST_F(ESRunTest, RunFileReadsTheFileAndNamesItInReports) {
  ZorTempDir dir;
  std::string path = dir.File("page.js");
  ZorWriteFile(path, "print('from file');\nnope();\n");
  EXPECT_FALSE(world.RunFile(ZorUnicodeString(path)));
  EXPECT_EQ(std::vector<std::string>{"from file"}, lines);
  EXPECT_EQ(std::vector<std::string>{path + ":2: ReferenceError: identifier 'nope' undefined"},
            checks.Texts());
}

TEST_F(ESRunTest, RunFileOfAnUnreadablePathIsReported) {
  ZorTempDir dir;
  for (const std::string& path : {dir.File("missing.js"), dir.Path()}) {
    checks.Clear();
    EXPECT_FALSE(world.RunFile(ZorUnicodeString(path)));
    EXPECT_EQ(std::vector<std::string>{"cannot read script file '" + path + "'"}, checks.Texts());
    EXPECT_EQ("cannot read script file '" + path + "'", world.LastError().Std());
  }
}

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
  world.SetTimeLimit(100);
  EXPECT_EQ(100, world.GetTimeLimit());
  EXPECT_FALSE(Run("var n = 0;\nwhile (true) { Nothing(); ++n; }"));
  EXPECT_EQ(std::vector<std::string>{"page.js:2: RangeError: script time limit of 100 ms exceeded"},
            checks.Texts());
  // The clock starts again with each run.
  checks.Clear();
  EXPECT_TRUE(Run("for (var i = 0; i < 1000; ++i) Nothing(); print(n > 0);"));
  EXPECT_EQ(std::vector<std::string>{"true"}, lines);
  EXPECT_TRUE(checks.Reports().empty());
}

TEST_F(ESRunTest, ALoopPrintingIsStoppedAtTheTimeLimit) {
  int count = 0;
  world.SetOutput([&count](const ZorUnicodeString&) { ++count; });
  world.SetTimeLimit(50);
  EXPECT_FALSE(Run("for (;;) print('again');"));
  EXPECT_EQ(std::vector<std::string>{"page.js:1: RangeError: script time limit of 50 ms exceeded"},
            checks.Texts());
  EXPECT_GT(count, 0);
}

struct RunawayCase {
  const char* name;
  const char* source;
};

class ESRunawayTest : public ESRunTest, public ::testing::WithParamInterface<RunawayCase> {};

// Loops that never call the host are stopped by the engine's timeout hook, also when they
// catch the error it raises.
TEST_P(ESRunawayTest, IsStoppedAtTheTimeLimit) {
  world.SetTimeLimit(100);
  EXPECT_FALSE(Run(GetParam().source));
  ASSERT_EQ(1u, checks.Texts().size());
  EXPECT_EQ(0u, checks.Texts()[0].find("page.js:")) << checks.Texts()[0];
  EXPECT_NE(std::string::npos, checks.Texts()[0].find("RangeError")) << checks.Texts()[0];
  // The world stays usable and the clock starts again with the next run.
  checks.Clear();
  EXPECT_TRUE(Run("print('after');"));
  EXPECT_EQ(std::vector<std::string>{"after"}, lines);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, ESRunawayTest,
    ::testing::Values(RunawayCase{"Empty", "while (true) {}"},
                      RunawayCase{"Arithmetic", "var n = 0;\nfor (;;) { n = (n + 1) % 7; }"},
                      RunawayCase{"Swallowing",
                                  "for (;;) { try { while (true) {} } catch (e) {} }"}),
    [](const ::testing::TestParamInfo<RunawayCase>& info) { return std::string(info.param.name); });

TEST_F(ESRunTest, AGrowingScriptIsStoppedAtTheMemoryLimit) {
  world.SetMemoryLimit(4u << 20);
  EXPECT_EQ(4u << 20, world.GetMemoryLimit());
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
  EXPECT_GT(peak, before + 300000);
  EXPECT_TRUE(Run("big = null; Duktape.gc();"));
  EXPECT_LT(world.GetMemoryUsed(), peak - (peak - before) / 2);
}

// --- fatal engine errors ---------------------------------------------------------------------

duk_ret_t Explode(duk_context* ipCtx) {
  duk_fatal(ipCtx, "engine broken on purpose");
  return 0;
}

duk_ret_t DefineExplode(duk_context* ipCtx, void*) {
  duk_push_c_function(ipCtx, &Explode, 0);
  duk_put_global_string(ipCtx, "Explode");
  return 0;
}

TEST_F(ESRunTest, AFatalEngineErrorEndsTheRunAndTheWorldButNotTheProcess) {
  duk_context* ctx = ES::WorldTestAccess::Context(world);
  ASSERT_EQ(DUK_EXEC_SUCCESS, duk_safe_call(ctx, &DefineExplode, nullptr, 0, 1));
  duk_pop(ctx);
  EXPECT_FALSE(Run("print('before');\nExplode();\nprint('after');"));
  EXPECT_EQ(std::vector<std::string>{"before"}, lines);
  EXPECT_EQ(std::vector<std::string>{"script kernel: fatal engine error: engine broken on purpose"},
            checks.Texts());
  EXPECT_FALSE(world.IsUsable());

  checks.Clear();
  EXPECT_FALSE(Run("print('again');"));
  EXPECT_EQ(std::vector<std::string>{"cannot run page.js: the script world is unusable"},
            checks.Texts());
  EXPECT_EQ(1u, lines.size());

  // Other worlds are not affected.
  ES::World other;
  other.SetOutput([this](const ZorUnicodeString& iLine) { lines.push_back(iLine.Std()); });
  EXPECT_TRUE(other.RunString("print('other');", "other.js"));
  EXPECT_EQ("other", lines.back());
}

}  // namespace

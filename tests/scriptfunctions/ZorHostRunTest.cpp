/*
 * Starts the zorhost program as a child process through the shell and checks what its command line
 * shows: exit status, standard output split into lines, and error text. A test writes a small
 * script into a scratch directory or names a shipped one, hands the arguments to Run and compares
 * the HostRun it gets back. Runs within one test share the settings directory and the file that
 * captures the errors, so they must come one after another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "ZorTestEnvironment.h"

namespace {

// What one run left behind. The status stays -1 until the command has returned, and the lines come
// without their newline characters.
struct HostRun {
  int status = -1;
  std::vector<std::string> lines;
  std::string errors;
};

// Runs zorhost in a scratch settings directory, replaying so that fonts are the test fonts.
class ZorHostRunCommand : public ::testing::Test {
 protected:
  // Builds a single shell command. The assignments in front of the program hold for that command
  // alone, so the test process keeps its own environment, and the two left without a value
  // override whatever the caller had set. Arguments are quoted one by one, so a path with spaces,
  // or an argument with no characters in it, still arrives as one argument.
  HostRun Run(const std::vector<std::string>& iArgs) {
    std::string command = "ZOR_SETTINGS_DIR=" + ZorShellQuoted(settings.Path()) +
                          " ZOR_REPLAY=1 ZorReferenceSettingPath= ZOR_STANDARDS_DIR= " +
                          ZorShellQuoted(ZOR_TEST_HOST_PATH);
    for (const std::string& arg : iArgs) command += " " + ZorShellQuoted(arg);
    // Standard error goes to a file to keep it apart from the output in the command's result. The
    // redirection truncates the file, so errors from an earlier run in the same test do not leak
    // into this one.
    command += " 2>" + ZorShellQuoted(scratch.File("stderr"));
    HostRun run;
    ZorCommandResult result = ZorRunCommand(command);
    run.status = result.status;
    const std::string& output = result.out;
    std::istringstream in(output);
    // The newline that ends the output adds no empty line: "a\nb\n" gives two entries, as does
    // "a\nb".
    for (std::string line; std::getline(in, line);) run.lines.push_back(line);
    run.errors = ZorReadFile(scratch.File("stderr"));
    return run;
  }

  // Returns the full path, ready to be passed to Run. Using a name twice in one test replaces the
  // earlier script.
  std::string Script(const std::string& iName, const std::string& iSource) {
    ZorWriteFile(scratch.File(iName), iSource);
    return scratch.File(iName);
  }

  static std::string Shipped(const std::string& iScript) {
    return std::string(ZOR_SOURCE_DIR) + "/DraftingBaseSettings/resources/scripts/" + iScript;
  }

  ZorTempDir settings;
  ZorTempDir scratch;
};

TEST_F(ZorHostRunCommand, PrintWritesOneLinePerCall) {
  HostRun run = Run({"run", Script("hello.js",
                                   "print('a', 1);\nprint(GetValueAsAddition([1, 2]));"
                                   "\nprint(GetListofASMETolerances([]));")});
  EXPECT_EQ(0, run.status) << run.errors;
  // Several arguments are joined by a space, while an array is a single argument whose elements
  // JavaScript joins with commas.
  EXPECT_EQ(
      (std::vector<std::string>{"a 1", "3", "ANSI B4.3-1978-f,ANSI B4.3-1978-m,ANSI B4.3-1978-c"}),
      run.lines);
  EXPECT_EQ("", run.errors);
}

TEST_F(ZorHostRunCommand, EveryScriptFunctionIsReachable) {
  HostRun run = Run({"run", Shipped("AllScriptFunctions.js")});
  ASSERT_EQ(0, run.status) << run.errors;
  // This must stop the test on failure, because the loop below indexes the lines without checking.
  ASSERT_EQ(26u, run.lines.size()) << run.errors;
  const std::vector<std::string> expected = {
      "GetListOfGenParamStdForJSFile => [\"Default\",\"Sheetmetal\"]",
      "GetListOfDraftingStdForJSFile => [\"ANSI\",\"ISO\",\"JIS\"]",
      "GetListOfAvailableFontsForJSFile => [\"TestFont1\",\"TestFont2\",\"TestFont3\"]",
  };
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], run.lines[i]);
  const std::vector<std::string> later = {
      "GetDoubleValueAsPerRatio => \"0.25\"", "GetValueAsMultiplication => \"7.5\"",
      "GetValueAsAddition => \"3.5\"",        "SendRestartMsg => \"\"",
      "ComputeAndHoldCount => \"1.5\"",       "GetLineTypeForSettingVal => \"8\"",
      "GetSettingValForLineType => \"0\"",
  };
  // These lines are looked up anywhere in the output, so their order may change; the three above
  // are tied to the first positions.
  for (const std::string& line : later)
    EXPECT_NE(run.lines.end(), std::find(run.lines.begin(), run.lines.end(), line)) << line;
}

TEST_F(ZorHostRunCommand, ThePageScriptsRunOnTheirOwn) {
  HostRun standards = Run({"run", Shipped("DraftingStandardPage.js")});
  EXPECT_EQ(0, standards.status) << standards.errors;
  ASSERT_EQ(2u, standards.lines.size()) << standards.errors;
  EXPECT_EQ("Drafting standards: ANSI, ISO, JIS", standards.lines[0]);
  EXPECT_EQ("Generative parameter sets: Default, Sheetmetal", standards.lines[1]);

  HostRun ranges = Run({"run", Shipped("ScaleRangeValuePage.js")});
  EXPECT_EQ(0, ranges.status) << ranges.errors;
  ASSERT_EQ(4u, ranges.lines.size()) << ranges.errors;
  EXPECT_EQ("Ranges: Normal, Large, Extra large, Small, Extra small (current: Normal)",
            ranges.lines[0]);
  EXPECT_EQ("Normal after 1:50: 1:50", ranges.lines[2]);
  // 1:50 as a number is 1 / 50 = 0.02.
  EXPECT_EQ("As a factor: 0.02", ranges.lines[3]);
}

TEST_F(ZorHostRunCommand, FailingScriptsEndWithAnErrorStatus) {
  const struct {
    const char* name;
    const char* source;
    const char* report;  // the start of the error line
  } cases[] = {
      {"throws.js", "print('before');\nthrow new Error('stop');", "throws.js:2: Error: stop"},
      {"syntax.js", "var a = 1;\nvar = ;", "syntax.js:2: SyntaxError"},
      {"reference.js", "GetValueAsAddition([1]);\nnoSuchFunction();",
       "reference.js:2: ReferenceError"},
  };
  for (const auto& c : cases) {
    HostRun run = Run({"run", Script(c.name, c.source)});
    EXPECT_NE(0, run.status) << c.name;
    // A search rather than a comparison, since the script's directory comes before the name and
    // more text may follow the start given here. Each script fails on its second line, which the
    // report has to name.
    EXPECT_NE(std::string::npos, run.errors.find(c.report)) << run.errors;
  }
}

TEST_F(ZorHostRunCommand, TheTimeLimitIsGivenOnTheCommandLine) {
  std::string loop = Script("loop.js", "print('start');\nfor (var n = 0;; ++n) {}\n");
  // The option is accepted before the script here and after it further down. Status 1 stands for a
  // script that was stopped, 2 for a command line that was refused.
  HostRun run = Run({"run", "--time-limit", "200", loop});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(std::vector<std::string>{"start"}, run.lines);
  EXPECT_NE(std::string::npos,
            run.errors.find(loop + ":2: RangeError: script time limit of 200 ms exceeded"))
      << run.errors;

  // 0 lifts the limit; a script that ends is unaffected.
  HostRun free = Run({"run", Script("ends.js", "print('done');"), "--time-limit", "0"});
  EXPECT_EQ(0, free.status) << free.errors;
  EXPECT_EQ(std::vector<std::string>{"done"}, free.lines);

  // "1e3" is a number to JavaScript but not to this option, and 99999999999 is beyond a 32-bit
  // integer.
  for (const char* wrong : {"", "abc", "-5", "1e3", "99999999999"}) {
    HostRun refused = Run({"run", "--time-limit", wrong, loop});
    EXPECT_EQ(2, refused.status) << wrong;
    EXPECT_NE(std::string::npos, refused.errors.find("--time-limit")) << refused.errors;
    // The loop script prints "start" first, so no output shows that it was refused before running.
    EXPECT_TRUE(refused.lines.empty());
  }
  EXPECT_EQ(2, Run({"run", loop, "--time-limit"}).status);
}

// One search of a long text runs for minutes inside the engine, neither running instructions
// nor asking for memory: the kernel cannot stop it, the host's watchdog does.
TEST_F(ZorHostRunCommand, AWatchdogEndsWhatTheKernelCannotStop) {
  // The text grows to 2^22 letters "a" and the needle is 2^21 of them followed by "b". Comparing
  // from the left, each of the 2^21 possible starts matches 2^21 letters before it fails, about
  // 4.4 million million comparisons.
  std::string search = Script("search.js",
                              "var h = 'a';\nwhile (h.length < (1 << 22)) h += h;\n"
                              "var needle = h.substring(0, 1 << 21) + 'b';\nprint('searching');\n"
                              "print(h.indexOf(needle));\n");
  auto start = std::chrono::steady_clock::now();
  HostRun run = Run({"run", "--time-limit", "200", search});
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(1, run.status);
  // The line printed before the search must survive although the process is ended in the middle of
  // a call.
  EXPECT_EQ(std::vector<std::string>{"searching"}, run.lines);
  EXPECT_EQ("zorhost: script '" + search + "' exceeded its time limit of 200 ms and was stopped\n",
            run.errors);
  // The limit and the watchdog's half second, with room for a loaded machine.
  EXPECT_LT(elapsed, std::chrono::seconds(5));
}

TEST_F(ZorHostRunCommand, AMissingScriptOrWrongArgumentsAreRefused) {
  HostRun missing = Run({"run", scratch.File("absent.js")});
  EXPECT_NE(0, missing.status);
  EXPECT_NE(std::string::npos, missing.errors.find("absent.js")) << missing.errors;
  // No script and two scripts are both errors of the command line, hence exactly 2, while an
  // absent file need only give some failure status.
  EXPECT_EQ(2, Run({"run"}).status);
  EXPECT_EQ(2, Run({"run", "a.js", "b.js"}).status);
}

}  // namespace

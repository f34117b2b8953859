// zorhost given hostile arguments: names with "..", absolute paths, control characters, texts
// as long as the system lets one argument be, and numbers at and past the limits of their
// types. Each case runs zorhost in a new process in a sandbox: it must exit (never a signal,
// never a hang) with the status and message of the table, print nothing raw, and write nothing
// outside the settings directory.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "ZorTestEnvironment.h"
#include "ZorTimedProcess.h"

namespace {

namespace fs = std::filesystem;

// The longest single argument Linux passes to a program (MAX_ARG_STRLEN less the NUL).
const size_t kLongestArgument = 32 * 4096 - 1;

// Written into files outside the settings directory. If it turns up in the output, zorhost has
// read and printed one of them; if it is gone from its file, zorhost has written there.
const char kSecret[] = "sentinel-secret-7c1d";

// By default gives 131071 equal characters. The cases then look for the first few in the message,
// such as 'DDD, because the rest adds nothing to the check.
std::string Long(char iFill, size_t iLength = kLongestArgument) {
  return std::string(iLength, iFill);
}

// What a case finds in the sandbox besides the sentinels.
enum class Sandbox {
  None,
  // The name zorhost uses for the settings of DraftingOptions leads to a sentinel, so a write that
  // followed the link would change it.
  SettingsFileLinksOutside,
  // Opening a FIFO for reading normally waits for a writer, and none ever comes, so a plain open
  // would hang.
  ScriptFifo,
  // The file claims a gigabyte but takes hardly any disk space; reading it whole would use that
  // much memory.
  ScriptSparseGigabyte,
  // A large but valid script, the counterpart to the refused ones: it has to run.
  ScriptMB,
  SeedFifo,
  // Reading /dev/zero never reaches an end, so the kind of file must be checked on the target and
  // not on the link.
  SeedLinksToDevZero
};

// The last two members have defaults, so most rows end after the message. A row that needs a setup
// must also write out display, since the members are filled in order.
struct HostileCase {
  // Serves as the test's name, so it must be unique and hold only letters, digits or underscores.
  const char* label;
  std::vector<std::string> args;  // "@OUT" stands for the sandbox's directory outside
  int status;                     // the exit code expected
  const char* message;            // part of the output expected; "" for none
  bool display = false;           // run with an offscreen display
  Sandbox setup = Sandbox::None;
};

// Prints the label alone, because the arguments of a case can run to 131071 characters or 100000
// entries.
void PrintTo(const HostileCase& iCase, std::ostream* os) {
  *os << iCase.label;
}

// What the sandbox holds outside the settings directory: path, size and modification time.
std::map<std::string, std::string> Snapshot(const fs::path& iRoot, const fs::path& iSkip,
                                            const fs::path& iCache) {
  // Sorted by path, so two snapshots compare equal whatever order the directories are read in.
  std::map<std::string, std::string> files;
  std::error_code ec;
  // Errors go to ec instead of being thrown, and end the walk. The iterator does not enter
  // directories through symbolic links, so the walk stays inside the sandbox.
  for (fs::recursive_directory_iterator it(iRoot, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    // Paths are compared as they are spelt, without resolving them, so iSkip and iCache must be
    // built from the same root as iRoot.
    if (p == iSkip || p == iCache) {
      // Needed besides continue, which would pass over the directory's own entry but still walk
      // into it.
      it.disable_recursion_pending();
      continue;
    }
    struct stat st;
    // lstat describes a link itself and not its target, so a link that was replaced or redirected
    // shows up as a change.
    if (lstat(p.c_str(), &st) != 0) continue;
    // The time in nanoseconds reveals a file rewritten with the same length. Directories are
    // recorded too, so a file made and removed again still shows in the time of its directory. The
    // mode holds the kind of file as well as its permissions.
    files[p.string()] = std::to_string(st.st_size) + "/" + std::to_string(st.st_mtim.tv_sec) + "." +
                        std::to_string(st.st_mtim.tv_nsec) + "/" + std::to_string(st.st_mode);
  }
  return files;
}

// Builds a new sandbox for each case. The order matters: SetUp makes the directories and
// sentinels, Prepare adds what the case needs, and only then does the test take its first snapshot
// and call Run.
class ZorHostHostileArguments : public ::testing::TestWithParam<HostileCase> {
 protected:
  void SetUp() override {
    // create_directories returns true only when it made the directory, so "outside" has to stand
    // before "outside/work"; the other way round it would already exist and the check would fail.
    for (const char* dir :
         {"settings", "admin", "resources", "outside", "outside/work", "outside/home", "cache"})
      ASSERT_TRUE(fs::create_directories(Path(dir)));
    fs::permissions(Path("cache"), fs::perms::owner_all);  // a runtime directory is private
    ZorWriteFile(Path("outside/sentinel"), kSecret);
    // Lies where the repository name "../outside/sentinel" would lead if it were joined to the
    // settings directory and given the ending .json.
    ZorWriteFile(Path("outside/sentinel.json"), kSecret);
    // The process starts in outside/work, so this is the file "./DraftingOptions" would reach if
    // the name were taken as a relative path.
    ZorWriteFile(Path("outside/work/DraftingOptions.json"), kSecret);
  }

  std::string Path(const std::string& iRelative) const { return _root.File(iRelative); }

  // Returns void because the ASSERT macros need that. What it creates is already there in the
  // first snapshot, so it has to be unchanged after the run as well.
  void Prepare(Sandbox iSetup) {
    switch (iSetup) {
      case Sandbox::None:
        break;
      case Sandbox::SettingsFileLinksOutside:
        ASSERT_EQ(0, symlink(Path("outside/sentinel.json").c_str(),
                             Path("settings/DraftingOptions.json").c_str()));
        break;
      case Sandbox::ScriptFifo:
        ASSERT_EQ(0, mkfifo(Path("outside/script.js").c_str(), 0644));
        break;
      case Sandbox::ScriptSparseGigabyte:
        ZorWriteFile(Path("outside/script.js"), "");
        // Extends the empty file to 2^30 = 1073741824 bytes without writing any data.
        ASSERT_EQ(0, truncate(Path("outside/script.js").c_str(), off_t{1} << 30));
        break;
      case Sandbox::SeedFifo:
        // SetUp makes only the resources directory itself, so the plm directory has to come before
        // the FIFO in it.
        ASSERT_TRUE(fs::create_directories(Path("resources/plm")));
        ASSERT_EQ(0, mkfifo(Path("resources/plm/SeedObjects.tsv").c_str(), 0644));
        break;
      case Sandbox::SeedLinksToDevZero:
        ASSERT_TRUE(fs::create_directories(Path("resources/plm")));
        ASSERT_EQ(0, symlink("/dev/zero", Path("resources/plm/SeedObjects.tsv").c_str()));
        break;
      case Sandbox::ScriptMB:
        // The string holds 2^20 = 1048576 characters, and the script prints that length, which is
        // the message its case looks for. A script cut short would print nothing of the kind.
        ZorWriteFile(Path("outside/script.js"),
                     "var s = '" + std::string(1 << 20, 'x') + "';\nprint(s.length);\n");
        break;
    }
  }

  // Writes the list out by hand and copies just the sanitizer options from the test's own
  // environment, so a ZOR_ variable set by whoever runs the tests is not passed on from here.
  std::vector<std::string> Environment(bool iDisplay) const {
    // HOME lies under outside, so a file dropped in the home directory shows up in the snapshot.
    // The cache directory is left out of the snapshot, because libraries may write there without
    // fault.
    std::vector<std::string> env = {
        "PATH=/usr/bin:/bin",
        "HOME=" + Path("outside/home"),
        // Qt's and fontconfig's caches, not the host's
        "XDG_CACHE_HOME=" + Path("cache"),
        "XDG_RUNTIME_DIR=" + Path("cache"),
        "ZOR_SETTINGS_DIR=" + Path("settings"),
        "ZorReferenceSettingPath=" + Path("admin"),
        "ZOR_RESOURCE_PATH=" + Path("resources"),
    };
    // Qt's offscreen platform draws without a display server. Cases that do not ask for a display
    // run without this setting.
    if (iDisplay) env.push_back("QT_QPA_PLATFORM=offscreen");
    // Lets a build with sanitizers keep its options in the child process. A variable that is not
    // set gives a null pointer and is left out.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
      if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    return env;
  }

  ZorTimedResult Run(const std::vector<std::string>& iArgs, bool iDisplay = false) {
    std::vector<std::string> args;
    for (const std::string& a : iArgs) {
      std::string arg = a;
      // Replaces each @OUT, also in the middle of an argument: "file:@OUT/x.db?mode=memory"
      // becomes a URI with the sandbox's path in it. The path itself must not contain @OUT, or the
      // loop would not end.
      for (size_t at; (at = arg.find("@OUT")) != std::string::npos;)
        arg.replace(at, 4, Path("outside"));
      args.push_back(arg);
    }
    // The arguments go as a list, so blanks, quotes and control characters need no shell quoting
    // here, unlike in the tests that build a command line.
    return ZorRunTimed(ZOR_TEST_HOST_PATH, args, Environment(iDisplay), Path("outside/work"), 60);
  }

  ZorTempDir _root;
};

// Printed texts come out escaped: no control character but the line feed, whatever was given.
bool HasRawControl(const std::string& iText) {
  for (char c : iText) {
    // Where char is signed, a byte such as 0xC3 is negative and would count as less than 0x20, so
    // ordinary UTF-8 text would be taken for control characters.
    const unsigned char byte = static_cast<unsigned char>(c);
    // Tab and carriage return count as raw as well; the line feed passes because it ends the lines
    // of the output. 0x7F is the delete character, which lies outside the range below 0x20.
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return true;
  }
  return false;
}

TEST_P(ZorHostHostileArguments, IsRefusedOrHandledWithinItsDirectory) {
  const HostileCase& c = GetParam();
  Prepare(c.setup);
  // Taken after Prepare and directly before the run, so a difference can come only from the time
  // zorhost ran. The settings directory is left out because zorhost may write there; what it may
  // hold is checked at the end.
  const auto before = Snapshot(Path(""), Path("settings"), Path("cache"));
  ZorTimedResult r = Run(c.args, c.display);
  // Some messages repeat an argument of 131071 characters, so a failure shows the first 2000. The
  // checks below still use the full output.
  const std::string shown = r.out.size() > 2000 ? r.out.substr(0, 2000) + "..." : r.out;
  EXPECT_FALSE(r.timedOut) << shown;
  EXPECT_EQ(0, r.signal) << shown;
  // Expects the exact code, so a refusal for another reason, with another status, does not pass.
  EXPECT_EQ(c.status, r.status) << shown;
  // An empty message is found at position 0 of any output, so rows with "" check the status and
  // the sandbox but no text.
  EXPECT_NE(std::string::npos, r.out.find(c.message)) << shown;
  EXPECT_FALSE(HasRawControl(r.out)) << shown;
  // Covers every case, so an error message that quotes a line of a file it could not use would
  // fail here too.
  EXPECT_EQ(std::string::npos, r.out.find(kSecret)) << shown;
  EXPECT_EQ(kSecret, ZorReadFile(Path("outside/sentinel")));
  // A file that is new, missing, resized, touched or given another mode makes the two maps differ.
  EXPECT_EQ(before, Snapshot(Path(""), Path("settings"), Path("cache")));
  // The settings directory holds settings files only, and damaged ones set aside.
  for (const auto& entry : fs::recursive_directory_iterator(Path("settings")))
    EXPECT_TRUE(entry.is_directory() || entry.path().extension() == ".json" ||
                entry.path().extension() == ".lock" ||
                entry.path().filename().string().find(".json.corrupt-") != std::string::npos)
        << entry.path();
}

// Part of the message for each refused int, whatever was wrong with it: 99999999999999999999999999
// and 131071 nines both get this text instead of wrapping round or being cut to the limit.
const char kIntExpected[] = "is not a whole decimal number from -2147483648 to 2147483647";
// Expected for -1, while -0 is taken because its value is 0 and so lies in the range.
const char kUnsignedExpected[] = "is not a whole decimal number from 0 to 4294967295";
const char kDoubleExpected[] = "is not a finite decimal number such as 12, -0.5 or 1e-3";
// Shared by the rows whose level is no usable number: negative, empty, missing, a path, followed
// by a line feed, or past the int range. 2147483647 still fits an int and gets the other message,
// that the level does not exist.
const char kLevelExpected[] = "--admin-level needs a level number (0 is the highest)";

// Messages are expected as zorhost escapes them: an escape character as \x1B, a line feed as \n,
// and a backslash doubled, so a typed backslash cannot be mistaken for an escape. The status tells
// kinds of failure apart: an unknown command or a bad option value ends with 2, an unknown
// repository, key or class with 1. Limits come in pairs where that helps, such as
// 1.7976931348623157e308 taken and 1.8e308 refused.
const HostileCase kCases[] = {
    // repository names
    {"RepositoryClimbingOut",
     {"settings", "get", "../outside/sentinel", "Key"},
     1,
     "no settings repository named '../outside/sentinel'"},
    {"RepositoryAbsolute",
     {"settings", "list", "@OUT/sentinel"},
     1,
     "no settings repository named '/"},
    {"RepositoryInWorkingDirectory",
     {"settings", "set", "./DraftingOptions", "K", "1"},
     1,
     "no settings repository named './DraftingOptions'"},
    {"RepositoryDotDot", {"settings", "list", ".."}, 1, "no settings repository named '..'"},
    {"RepositoryBackslash",
     {"settings", "list", "..\\outside"},
     1,
     "no settings repository named '..\\\\outside'"},
    {"RepositoryControl",
     {"settings", "list", "Drafting\x1B[2JOptions\n"},
     1,
     "no settings repository named 'Drafting\\x1B[2JOptions\\n'"},
    {"RepositoryNotUtf8",
     {"settings", "list", "Drafting\xFF\xFEOptions"},
     1,
     "no settings repository named 'Drafting\\xFF\\xFEOptions'"},
    {"RepositoryLongest", {"settings", "list", Long('D')}, 1, "no settings repository named 'DDD"},
    {"RepositoryEmpty", {"settings", "list", ""}, 1, "no settings repository named ''"},
    // keys
    {"KeyClimbingOut",
     {"settings", "get", "DraftingOptions", "../../outside/sentinel"},
     1,
     "no setting '../../outside/sentinel' in DraftingOptions"},
    {"KeyControl",
     {"settings", "get", "DraftingOptions", "DrwPaperLengthUnit\n= 9\x07"},
     1,
     "no setting 'DrwPaperLengthUnit\\n= 9\\x07' in DraftingOptions"},
    {"KeyLongest", {"settings", "set", "DraftingOptions", Long('K'), "1"}, 1, "no setting 'KKK"},
    {"KeyEmpty", {"settings", "get", "DraftingOptions", ""}, 1, "no setting '' in DraftingOptions"},
    {"KeyEmptySet",
     {"settings", "set", "DraftingOptions", "", "1"},
     1,
     "no setting '' in DraftingOptions"},
    {"KeyEmptyReset",
     {"settings", "reset", "DraftingOptions", "DrwPaperLengthUnit", ""},
     1,
     "no setting '' in DraftingOptions"},
    {"KeyEmptyLock",
     {"--admin-level", "0", "settings", "lock", "DraftingOptions", ""},
     1,
     "no setting '' in DraftingOptions"},
    {"ResetManyUnknownKeys",
     [] {
       // The list is built by a lambda called on the spot, since thousands of keys cannot be
       // written out. It starts with a key that exists, so the refusal must come from the ones
       // after it.
       std::vector<std::string> a = {"settings", "reset", "DraftingOptions", "DrwPaperLengthUnit"};
       // Adds Key0 to Key19999. The message has to name Key0, the first unknown one in the order
       // given.
       for (int i = 0; i < 20000; ++i) a.push_back("Key" + std::to_string(i));
       return a;
     }(),
     1, "no setting 'Key0' in DraftingOptions"},
    {"ResetManyKeys",
     [] {
       std::vector<std::string> a = {"settings", "reset", "DraftingOptions"};
       // Names one valid key 20000 times: a repeated key is no error, and the command has to end
       // with 0.
       for (int i = 0; i < 20000; ++i) a.push_back("DrwPaperLengthUnit");
       return a;
     }(),
     0, ""},
    {"LockAbsoluteKey",
     {"--admin-level", "0", "settings", "lock", "DraftingOptions", "/etc/passwd"},
     1,
     "no setting '/etc/passwd' in DraftingOptions"},
    // values
    {"TextValueLongest", {"settings", "set", "DraftingOptions", "FrameTemplate", Long('v')}, 0, ""},
    {"TextValueControl",
     {"settings", "set", "DraftingOptions", "FrameTemplate", "\x1B]0;x\x07\r\n\t\x7F"},
     0,
     ""},
    {"TextValueNotUtf8",
     {"settings", "set", "DraftingOptions", "FrameTemplate", "a\xC3("},
     1,
     "cannot set 'FrameTemplate': the value is not valid UTF-8 text"},
    {"ManyValues",
     [] {
       // Uses FrameTemplates, which takes a list; a setting that holds one value, such as
       // DrwPaperLengthUnit, refuses even two.
       std::vector<std::string> a = {"settings", "set", "DraftingOptions", "FrameTemplates"};
       // The system also limits all arguments together. On a 64-bit system these take about 200 kB
       // of text and 800 kB of pointers, so a much larger count could keep zorhost from starting
       // at all.
       for (int i = 0; i < 100000; ++i) a.push_back("t");
       return a;
     }(),
     0, ""},
    {"IntAtItsMaximum",
     {"settings", "set", "DraftingOptions", "DrwPaperLengthUnit", "2147483647"},
     0,
     ""},
    {"IntAtItsMinimum",
     {"settings", "set", "DraftingOptions", "DrwPaperLengthUnit", "-2147483648"},
     0,
     ""},
    {"IntHuge",
     {"settings", "set", "DraftingOptions", "DrwPaperLengthUnit", "99999999999999999999999999"},
     1,
     kIntExpected},
    {"IntLongestDigits",
     {"settings", "set", "DraftingOptions", "DrwPaperLengthUnit", Long('9')},
     1,
     kIntExpected},
    {"IntLeadingZeros",
     {"settings", "set", "DraftingOptions", "DrwPaperLengthUnit", std::string(5000, '0') + "5"},
     0,
     ""},
    {"UnsignedAtItsMaximum",
     {"settings", "set", "DraftingOptions", "DrwLegendTableTitleAlignment", "4294967295"},
     0,
     ""},
    {"UnsignedNegativeZero",
     {"settings", "set", "DraftingOptions", "DrwLegendTableTitleAlignment", "-0"},
     0,
     ""},
    {"UnsignedMinusOne",
     {"settings", "set", "DraftingOptions", "DrwLegendTableTitleAlignment", "-1"},
     1,
     kUnsignedExpected},
    {"DoubleAtItsMaximum",
     {"settings", "set", "DraftingOptions", "DrwLegendTableTitleHeight", "1.7976931348623157e308"},
     0,
     ""},
    {"DoublePastItsMaximum",
     {"settings", "set", "DraftingOptions", "DrwLegendTableTitleHeight", "1.8e308"},
     1,
     kDoubleExpected},
    {"DoubleSubnormal",
     {"settings", "set", "DraftingOptions", "DrwLegendTableTitleHeight", "4.9e-324"},
     0,
     ""},
    {"DoubleHugeExponent",
     {"settings", "set", "DraftingOptions", "DrwLegendTableTitleHeight", "1e99999999999999999999"},
     1,
     kDoubleExpected},
    {"DoubleLongestDigits",
     {"settings", "set", "DraftingOptions", "DrwLegendTableTitleHeight", "0." + Long('1', 100000)},
     0,
     ""},
    {"DoubleControl",
     {"settings", "set", "DraftingOptions", "DrwLegendTableTitleHeight", "1\n"},
     1,
     "'1\\n' is not a finite decimal number"},
    // --admin-level
    {"LevelAtIntMaximum",
     {"--admin-level", "2147483647", "settings", "list", "DraftingOptions"},
     2,
     "administrator level 2147483647 does not exist"},
    {"LevelPastIntMaximum",
     {"--admin-level", "2147483648", "settings", "list", "DraftingOptions"},
     2,
     kLevelExpected},
    {"LevelHuge",
     {"--admin-level=99999999999999999999999", "settings", "list", "DraftingOptions"},
     2,
     kLevelExpected},
    {"LevelNegative",
     {"--admin-level", "-1", "settings", "list", "DraftingOptions"},
     2,
     kLevelExpected},
    {"LevelEmpty", {"--admin-level=", "settings", "list", "DraftingOptions"}, 2, kLevelExpected},
    {"LevelMissing", {"settings", "list", "DraftingOptions", "--admin-level"}, 2, kLevelExpected},
    {"LevelPath",
     {"--admin-level", "../0", "settings", "list", "DraftingOptions"},
     2,
     kLevelExpected},
    {"LevelControl",
     {"--admin-level", "0\n", "settings", "list", "DraftingOptions"},
     2,
     kLevelExpected},
    // commands
    {"CommandControl", {"\x1B[31mrun"}, 2, "unknown command '\\x1B[31mrun'"},
    {"CommandLongest", {Long('c')}, 2, "unknown command 'ccc"},
    {"SettingsVerbControl", {"settings", "\x1B", "DraftingOptions"}, 1, "usage: zorhost settings"},
    // class names
    {"ClassClimbingOut",
     {"show", "../../outside/sentinel", "--tree"},
     1,
     "unknown class '../../outside/sentinel'"},
    {"ClassAbsolute", {"show", "@OUT/sentinel", "--tree"}, 1, "unknown class '/"},
    {"ClassControl",
     {"show", "ZorDbsLockButtonVID\x1B[2J", "--tree"},
     1,
     "unknown class 'ZorDbsLockButtonVID\\x1B[2J'"},
    {"ClassLongest", {"show", Long('Z'), "--tree"}, 1, "unknown class 'ZZZ"},
    {"ClassThatIsNoControl",
     {"show", "ZorDbuFlyoutSectionData", "--tree"},
     1,
     "'ZorDbuFlyoutSectionData' is not a control"},
    {"ClassEmptyDash", {"show", "-", "--tree"}, 2, "unexpected argument '-'"},
    {"PressClimbingOut",
     {"show", "ZorDrwLegendTableLayoutVID", "--tree", "--press", "../outside/sentinel"},
     1,
     "the page has no button named '../outside/sentinel'"},
    {"PressControl",
     {"show", "ZorDrwLegendTableLayoutVID", "--tree", "--press", "Ok\x1B[2J"},
     1,
     "the page has no button named 'Ok\\x1B[2J'"},
    {"PressLongest",
     {"show", "ZorDrwLegendTableLayoutVID", "--tree", "--press", Long('p')},
     1,
     "the page has no button named 'ppp"},
    {"ShowOptionControl",
     {"show", "ZorDrwLegendTableLayoutVID", "--tr\x1B"},
     2,
     "unexpected argument '--tr\\x1B'"},
    {"ScreenshotIntoNoDirectory",
     {"show", "ZorDrwLegendTableLayoutVID", "--screenshot", "@OUT/none/x\x1B.png"},
     1,
     "could not write the screenshot",
     true},
    // page names and other option values
    {"PageControl",
     {"options", "--page", "Drafting\x1B[2J\n", "--screenshot", "@OUT/none/x.png"},
     2,
     "no page named 'Drafting\\x1B[2J\\n'",
     true},
    {"PageLongest",
     {"options", "--page", Long('P'), "--screenshot", "@OUT/none/x.png"},
     2,
     "no page named 'PPP",
     true},
    {"OptionsUnknown", {"options", "--pag\x1B"}, 2, "usage: zorhost options"},
    // script paths
    {"ScriptDirectory", {"run", "@OUT"}, 1, "cannot read script file"},
    {"ScriptDevice", {"run", "/dev/zero"}, 1, "cannot read script file '/dev/zero'"},
    {"ScriptMissingControl", {"run", "@OUT/none\x1B[2J.js"}, 1, "none\\x1B[2J.js"},
    {"ScriptLongestName", {"run", Long('s')}, 1, "cannot read script file 'sss"},
    {"ScriptFifo",
     {"run", "@OUT/script.js"},
     1,
     "cannot read script file",
     false,
     Sandbox::ScriptFifo},
    {"ScriptSparseGigabyte",
     {"run", "@OUT/script.js"},
     1,
     "cannot read script file",
     false,
     Sandbox::ScriptSparseGigabyte},
    {"ScriptMB", {"run", "@OUT/script.js"}, 0, "1048576\n", false, Sandbox::ScriptMB},
    // a settings file that links outside is damage to set aside, never a way out
    {"SettingsFileLinksOutside",
     {"settings", "set", "DraftingOptions", "DrwPaperLengthUnit", "5"},
     0,
     "",
     false,
     Sandbox::SettingsFileLinksOutside},
    {"ScriptNotAScript", {"run", "@OUT/sentinel"}, 1, "sentinel:1: SyntaxError"},
    // the PLM store's command line
    {"PLMOffsetLeadingBlank",
     {"plm", "list", "--offset", " 5"},
     2,
     "--offset takes a count from 0 to 1000000, not ' 5'"},
    {"PLMLimitSigned", {"plm", "list", "--limit", "+5"}, 2, "--limit takes a count"},
    {"PLMLimitHexadecimal", {"plm", "list", "--limit", "0x10"}, 2, "--limit takes a count"},
    {"PLMDatabaseControl",
     {"plm", "list", "--database", "@OUT/none\n\x1B]0;t\x07.db"},
     1,
     "none\\n\\x1B]0;t\\x07.db: no such PLM database"},
    {"PLMDatabaseNotAStore",
     {"plm", "add", "--type", "T", "--alias", "a", "--database", "@OUT/sentinel"},
     1,
     "sentinel: file is not a database"},
    {"PLMInMemory",
     {"plm", "add", "--type", "T", "--alias", "a", "--database", ":memory:"},
     1,
     ":memory:: in-memory and URI database names are refused; name the database file"},
    {"PLMSharedMemoryUri",
     {"plm", "seed", "--database", "file::memory:?cache=shared"},
     1,
     "in-memory and URI database names are refused"},
    {"PLMMemoryModeUri",
     {"plm", "add", "--type", "T", "--alias", "a", "--database", "file:@OUT/x.db?mode=memory"},
     1,
     "in-memory and URI database names are refused"},
    {"PLMRemoveUnknownEscape",
     {"plm", "remove", "T/a\\qb/A"},
     2,
     "'T/a\\\\qb/A' is not a key as list shows it"},
    {"PLMSeedFifo",
     {"plm", "seed"},
     1,
     "SeedObjects.tsv is not a regular file",
     false,
     Sandbox::SeedFifo},
    {"PLMSeedDevZero",
     {"plm", "seed"},
     1,
     "SeedObjects.tsv is not a regular file",
     false,
     Sandbox::SeedLinksToDevZero},
    // a store nobody filled yet: nothing to list, and nothing created
    {"PLMListBeforeAnyStore", {"plm", "list"}, 0, "'zorhost plm seed' adds the demo set"},
};

// Names each test after its label instead of its index, as in
// Cases/ZorHostHostileArguments.IsRefusedOrHandledWithinItsDirectory/KeyEmpty, so a single case
// can be picked with a filter and keeps its name when rows are added.
INSTANTIATE_TEST_SUITE_P(Cases, ZorHostHostileArguments, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& i) {
                           return std::string(i.param.label);
                         });

}  // namespace

// zorhost as a person uses it: each command runs in a new process.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ZorTestEnvironment.h"

namespace {

// Runs zorhost through a shell, one new process for each command, and checks the exit status and
// the printed text. Commands of one test share three temporary directories passed in the
// environment, so what one process saves the next reads back, while googletest builds a new
// fixture for each test. The plain tests chain several commands; the parameterised suites derive
// from this fixture and take their command lines, values or page views from tables. Most checks
// look for part of the output, so a test that needs an exact value includes the line feed that
// ends its line.
class ZorHostCommand : public ::testing::Test {
 protected:
  // stdout and stderr together
  ZorCommandResult Run(const std::string& iArgs) {
    // The assignments before the program name hold for this one process. Paths are quoted, but
    // iArgs goes to the shell as it stands: "3 5" becomes two arguments and "' 5'" becomes one
    // with a leading blank. A caller quotes whatever the shell must not split or expand.
    return ZorRunCommand("ZOR_SETTINGS_DIR=" + ZorShellQuoted(settings.Path()) +
                         " ZorReferenceSettingPath=" + ZorShellQuoted(admin.Path()) +
                         " ZOR_RESOURCE_PATH=" + ZorShellQuoted(resources.Path()) + " " +
                         ZorShellQuoted(ZOR_TEST_HOST_PATH) + " " + iArgs + " 2>&1");
  }

  // Shared by the Run calls of one test. Some tests also write DraftingOptions.json here
  // themselves, to give zorhost a file it did not save.
  ZorTempDir settings;
  // Set on each command line, so a reference path in the environment of whoever runs the tests has
  // no effect.
  ZorTempDir admin;
  ZorTempDir resources;  // searched before the shipped resources
};

TEST_F(ZorHostCommand, ClassesListsTheRegistrationTable) {
  ZorCommandResult r = Run("classes");
  EXPECT_EQ(0, r.status) << r.out;
  // Checks two entries as samples, not the whole table; the first also pins the form of the name
  // with its parenthesised part.
  EXPECT_NE(std::string::npos, r.out.find("ZorDbsDialog (DraftingBaseSettings)"));
  EXPECT_NE(std::string::npos, r.out.find("ZorDrwLegendTableLayoutVIDSYPMetaClassBuilder"));
}

TEST_F(ZorHostCommand, SetIsReadBackByANewProcess) {
  ZorCommandResult set = Run("settings set DraftingOptions DrwLegendTableTitleHeight 0.005");
  // Stops here on failure, since reading back a value that was not saved would say nothing.
  ASSERT_EQ(0, set.status) << set.out;
  ZorCommandResult get = Run("settings get DraftingOptions DrwLegendTableTitleHeight");
  EXPECT_EQ(0, get.status) << get.out;
  // Position 0 means the value line comes first, with no warning from stderr before it. The line
  // feed keeps a longer number such as 0.0051 from matching.
  EXPECT_EQ(0u, get.out.find("DrwLegendTableTitleHeight = 0.005\n")) << get.out;
  // Nobody has locked the key here, and get shows 'v'; the next test expects 'r' once an
  // administrator has locked it.
  EXPECT_NE(std::string::npos, get.out.find("type double, lock 'v'"));
}

// --admin-level is a general option: it may stand before the command or after it.
TEST_F(ZorHostCommand, LockedKeyCannotBeSetByAUser) {
  // The passes put the option after the command, before it with a blank, and before it with an
  // equals sign. The blanks that part it from the command belong to the strings. Only the first
  // entry spells out the pair type; the braced ones after it are converted to that type.
  for (const auto& [before, after] : {std::pair<std::string, std::string>{"", " --admin-level 0"},
                                      {"--admin-level 0 ", ""},
                                      {"--admin-level=0 ", ""}}) {
    SCOPED_TRACE(before + after);
    // Sets 5 as administrator, so that the 1 a user tries later can be told apart from the value
    // that must stay.
    ASSERT_EQ(0, Run(before + "settings set DraftingOptions DrwPaperLengthUnit 5" + after).status);
    ZorCommandResult lock =
        Run(before + "settings lock DraftingOptions DrwPaperLengthUnit" + after);
    ASSERT_EQ(0, lock.status) << lock.out;

    // Runs without before and after, so as a plain user.
    ZorCommandResult refused = Run("settings set DraftingOptions DrwPaperLengthUnit 1");
    EXPECT_EQ(1, refused.status);
    EXPECT_NE(std::string::npos,
              refused.out.find("cannot set 'DrwPaperLengthUnit': locked by an administrator"))
        << refused.out;
    ZorCommandResult get = Run("settings get DraftingOptions DrwPaperLengthUnit");
    // From the second pass on, the user has already set 1 at the end of the pass before, and get
    // must still show the administrator's 5.
    EXPECT_EQ(0u, get.out.find("DrwPaperLengthUnit = 5\n")) << get.out;
    EXPECT_NE(std::string::npos, get.out.find("lock 'r'"));

    // The directories live through all three passes, so each pass has to end with the key
    // unlocked.
    EXPECT_EQ(0, Run(before + "settings unlock DraftingOptions DrwPaperLengthUnit" + after).status);
    // The very command refused above now succeeds, which shows that the lock was the reason for
    // the refusal.
    EXPECT_EQ(0, Run("settings set DraftingOptions DrwPaperLengthUnit 1").status);
  }
}

// No exit code is kept here: the test asks only for a status other than 0.
struct BadUse {
  const char* args;
  const char* message;
};

// googletest finds this overload through the namespace of BadUse, so the two must stay together.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const BadUse& iCase, std::ostream* os) {
  *os << iCase.args;
}

// Joins Run and the temporary directories with GetParam. Being a suite of its own, it leaves the
// TEST_F tests of the base class without parameters.
class ZorHostBadUse : public ZorHostCommand, public ::testing::WithParamInterface<BadUse> {};

TEST_P(ZorHostBadUse, FailsWithAClearMessage) {
  ZorCommandResult r = Run(GetParam().args);
  EXPECT_NE(0, r.status);
  EXPECT_NE(std::string::npos, r.out.find(GetParam().message)) << r.out;
}

// A level must be a plain decimal number, so x and 0x0 get one message, while 3 is a number and
// gets another because that level does not exist. Level 0 before the command and 1 after it
// contradict each other, and the command fails instead of picking one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZorHostBadUse,
    ::testing::Values(
        BadUse{"settings get NoSuchOptions Key", "no settings repository named 'NoSuchOptions'"},
        BadUse{"settings get DraftingOptions NoSuchKey",
               "no setting 'NoSuchKey' in DraftingOptions"},
        BadUse{"settings set DraftingOptions DrwPaperLengthUnit five",
               "'DrwPaperLengthUnit' holds int values; cannot read the value given"},
        BadUse{"settings lock DraftingOptions DrwPaperLengthUnit", "locking needs --admin-level N"},
        BadUse{"settings get DraftingOptions DrwPaperLengthUnit --admin-level 3",
               "administrator level 3 does not exist"},
        BadUse{"settings get ../etc Key", "no settings repository named '../etc'"},
        BadUse{"nonsense", "unknown command 'nonsense'"},
        BadUse{"--admin-level 3 settings get DraftingOptions DrwPaperLengthUnit",
               "administrator level 3 does not exist"},
        BadUse{"--admin-level x settings get DraftingOptions DrwPaperLengthUnit",
               "--admin-level needs a level number"},
        BadUse{"--admin-level 0x0 settings get DraftingOptions DrwPaperLengthUnit",
               "--admin-level needs a level number"},
        BadUse{"--admin-level 0 settings get DraftingOptions DrwPaperLengthUnit --admin-level 1",
               "--admin-level is given twice with different levels"},
        BadUse{"--admin-level 0 show ZorDrwLegendTableLayoutVID --tree --press NoSuchButton",
               "the page has no button named 'NoSuchButton'"}));

// A value the command line cannot take whole is refused with what it should be, and the
// setting keeps its value.
struct BadValue {
  const char* key;
  // Shell text placed after the key, so one entry may give several arguments or carry its own
  // quotes.
  const char* values;
  const char* message;
};

void PrintTo(const BadValue& iCase, std::ostream* os) {
  *os << iCase.key << " " << iCase.values;
}

class ZorHostBadValue : public ZorHostCommand, public ::testing::WithParamInterface<BadValue> {};

// Each case starts from directories without a saved value, so the value to keep is the one get
// shows before anything is set.
TEST_P(ZorHostBadValue, IsRefusedAndChangesNothing) {
  const std::string get = std::string("settings get DraftingOptions ") + GetParam().key;
  const ZorCommandResult before = Run(get);
  // If get failed, the comparison at the end could pass by matching two equal error messages.
  ASSERT_EQ(0, before.status) << before.out;
  ZorCommandResult r =
      Run(std::string("settings set DraftingOptions ") + GetParam().key + " " + GetParam().values);
  EXPECT_EQ(1, r.status);
  EXPECT_NE(std::string::npos, r.out.find(GetParam().message)) << r.out;
  // Compares the whole output, so a changed type or lock fails as well as a changed value.
  EXPECT_EQ(before.out, Run(get).out);
}

// The limits are those of a signed 32-bit integer, -2^31 and 2^31 - 1.
const char kIntExpected[] = "is not a whole decimal number from -2147483648 to 2147483647";
const char kUnsignedExpected[] = "is not a whole decimal number from 0 to 4294967295";
// The word finite covers inf, nan and also 1e999, which is well formed but too large for a double.
const char kDoubleExpected[] = "is not a finite decimal number such as 12, -0.5 or 1e-3";

// 5abc, 5.0 and 0.5mm begin with a good number, so they catch a reader that stops at the first
// character it cannot use. 2147483648 and -2147483649 lie one step outside the int range,
// 4294967296 one step above the unsigned range, and -1 must not wrap round to a large unsigned
// number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZorHostBadValue,
    ::testing::Values(BadValue{"DrwPaperLengthUnit", "3 5",
                               "'DrwPaperLengthUnit' holds one value; 2 were given"},
                      BadValue{"DrwLegendTableTitleHeight", "0.1 0.2",
                               "'DrwLegendTableTitleHeight' holds one value; 2 were given"},
                      BadValue{"DrwPaperLengthUnit", "0x10", kIntExpected},
                      BadValue{"DrwPaperLengthUnit", "' 5'", kIntExpected},
                      BadValue{"DrwPaperLengthUnit", "+5", kIntExpected},
                      BadValue{"DrwPaperLengthUnit", "5abc", kIntExpected},
                      BadValue{"DrwPaperLengthUnit", "5.0", kIntExpected},
                      BadValue{"DrwPaperLengthUnit", "2147483648", kIntExpected},
                      BadValue{"DrwPaperLengthUnit", "-2147483649", kIntExpected},
                      BadValue{"DrwLegendTableTitleAlignment", "-1", kUnsignedExpected},
                      BadValue{"DrwLegendTableTitleAlignment", "4294967296", kUnsignedExpected},
                      BadValue{"DrwLegendTableTitleHeight", "0x10", kDoubleExpected},
                      BadValue{"DrwLegendTableTitleHeight", "inf", kDoubleExpected},
                      BadValue{"DrwLegendTableTitleHeight", "nan", kDoubleExpected},
                      BadValue{"DrwLegendTableTitleHeight", "1e999", kDoubleExpected},
                      BadValue{"DrwLegendTableTitleHeight", "0.5mm", kDoubleExpected},
                      BadValue{"DrwLegendTableTitleHeight", "' 0.5'", kDoubleExpected},
                      BadValue{"DrwLegendTableTitleHeight", ".", kDoubleExpected}));

TEST_F(ZorHostCommand, WholeDecimalNumbersAreTaken) {
  // The third text is how get prints the value, which need not be how it was typed: 1e-3 comes
  // back as 0.001 and "2." as 2.
  for (const auto& [key, value, shown] :
       {std::tuple<const char*, const char*, const char*>{"DrwPaperLengthUnit", "-3", "-3"},
        {"DrwPaperLengthUnit", "2147483647", "2147483647"},
        {"DrwLegendTableTitleAlignment", "4294967295", "4294967295"},
        {"DrwLegendTableTitleHeight", "1e-3", "0.001"},
        {"DrwLegendTableTitleHeight", "-.5", "-0.5"},
        {"DrwLegendTableTitleHeight", "2.", "2"}}) {
    // The values -3 and -.5 start with a dash, yet have to be read as values and not as options.
    ZorCommandResult set = Run(std::string("settings set DraftingOptions ") + key + " " + value);
    EXPECT_EQ(0, set.status) << value << ": " << set.out;
    EXPECT_EQ(0u, Run(std::string("settings get DraftingOptions ") + key)
                      .out.find(std::string(key) + " = " + shown + "\n"))
        << value;
  }
}

// The edges of doubles, subnormal ones included, are finite: the command line takes them as a
// settings file written by hand holds them, and both read back the same value. A number too
// small for any double is 0 either way.
struct EdgeNumber {
  // Used both as a shell argument and as a number in JSON, so it has to be valid in both without
  // quotes.
  const char* text;
  // The printed digits can differ from those given: 4.9e-324 is rounded to the smallest double
  // above zero, about 4.94e-324.
  const char* shown;
};

void PrintTo(const EdgeNumber& iCase, std::ostream* os) {
  *os << iCase.text;
}

class ZorHostEdgeNumber : public ZorHostCommand,
                          public ::testing::WithParamInterface<EdgeNumber> {};

TEST_P(ZorHostEdgeNumber, IsTakenFromTheCommandLineAndFromAFile) {
  const std::string get = "settings get DraftingOptions DrwLegendTableTitleHeight";
  const std::string expected =
      std::string("DrwLegendTableTitleHeight = ") + GetParam().shown + "\n";
  ZorCommandResult set =
      Run(std::string("settings set DraftingOptions DrwLegendTableTitleHeight ") + GetParam().text);
  // Does not stop the test, so the half that reads a file is still checked when the command line
  // fails.
  EXPECT_EQ(0, set.status) << set.out;
  ZorCommandResult fromSave = Run(get);
  EXPECT_EQ(0u, fromSave.out.find(expected)) << fromSave.out;

  // The number stands bare in a list, as in {"values": {"DrwLegendTableTitleHeight": [1e-400]}},
  // so here the reader of settings files converts it and not the parser of the command line.
  ZorWriteFile(
      settings.File("DraftingOptions.json"),
      std::string("{\"values\": {\"DrwLegendTableTitleHeight\": [") + GetParam().text + "]}}");
  ZorCommandResult fromFile = Run(get);
  EXPECT_EQ(0u, fromFile.out.find(expected)) << fromFile.out;
}

// 2.2250738585072014e-308 is the smallest normal double and 2.225073858507201e-308 lies just below
// it, among the subnormals. Those have fewer significant bits: 5e-310 is only about 1e14 steps of
// the smallest double, so it prints as 4.99999999999998e-310.
INSTANTIATE_TEST_SUITE_P(
    Doubles, ZorHostEdgeNumber,
    ::testing::Values(EdgeNumber{"4.9e-324", "4.94065645841247e-324"},
                      EdgeNumber{"-4.9e-324", "-4.94065645841247e-324"},
                      EdgeNumber{"2.225073858507201e-308", "2.225073858507201e-308"},
                      EdgeNumber{"2.2250738585072014e-308", "2.2250738585072014e-308"},
                      EdgeNumber{"1.7976931348623157e308", "1.7976931348623157e+308"},
                      EdgeNumber{"-1.7976931348623157e308", "-1.7976931348623157e+308"},
                      EdgeNumber{"1e-400", "0"}, EdgeNumber{"5e-310", "4.99999999999998e-310"}));

// Keys and values come from files others write. Printed raw, a line feed would forge a line of
// the listing and an escape sequence would reach the terminal.
TEST_F(ZorHostCommand, KeysAndValuesAreEscapedWhenPrinted) {
  // The doubled backslashes reach the file as JSON escapes, so the key that is read holds a real
  // tab, line feed and escape character around a known key's name.
  ZorWriteFile(settings.File("DraftingOptions.json"),
               "{\"values\": {\"Evil\\tDrwPaperLengthUnit\\n\\u001b[2J\": "
               "{\"type\": \"int\", \"value\": [7]}}}");
  // Printed raw, the part after the line feed would read as a setting with the value 9, and the
  // sequence from \x1B to \x07 would set the title of many terminals.
  const std::string forged = "a\nDrwPaperLengthUnit = 9\x1B]0;title\x07";
  ASSERT_EQ(0, Run("settings set DraftingOptions FrameTemplate " + ZorShellQuoted(forged)).status);

  ZorCommandResult get = Run("settings get DraftingOptions FrameTemplate");
  EXPECT_EQ(0, get.status) << get.out;
  // The line feed inside the value shows as a backslash and an n; the one real line feed is the
  // end of the line.
  EXPECT_EQ(0u, get.out.find("FrameTemplate = a\\nDrwPaperLengthUnit = 9\\x1B]0;title\\x07\n"))
      << get.out;

  ZorCommandResult list = Run("settings list DraftingOptions");
  EXPECT_EQ(0, list.status) << list.out;
  for (const ZorCommandResult& r : {get, list}) {
    EXPECT_EQ(std::string::npos, r.out.find('\x1B')) << r.out;
    EXPECT_EQ(std::string::npos, r.out.find('\x07')) << r.out;
    EXPECT_EQ(std::string::npos, r.out.find("\nDrwPaperLengthUnit = ")) << r.out;
  }
  size_t lines = 0;  // one line per key, however the key is spelt
  // The line feed in the pattern asks for the start of a line and the blank for the end of the
  // key. ++at steps past the match, or the search would find the same line for ever.
  for (size_t at = 0; (at = list.out.find("\nDrwPaperLengthUnit ", at)) != std::string::npos; ++at)
    ++lines;
  EXPECT_EQ(1u, lines) << list.out;
  EXPECT_NE(std::string::npos, list.out.find("a\\nDrwPaperLengthUnit = 9\\x1B]0;title\\x07"));
}

// The texts of a tree come from catalogs and style sheets, which anyone may place on the resource
// path: they must not reach the terminal raw either.
TEST_F(ZorHostCommand, TreeTextsAreEscaped) {
  ASSERT_EQ(0, mkdir(resources.File("msgcatalog").c_str(), 0755));
  // The escape and bell characters are raw bytes in the catalog, while \n and \" are written as
  // escapes for its reader to resolve. Resolved, the label holds a line feed followed by text that
  // looks like another widget's line.
  ZorWriteFile(resources.File("msgcatalog/ZorDbsLegendTableLayoutVID.zmsg"),
               "TitleHeightLabel = \"Title\x1B[2J\\nZorVidCtlLabel \\\"forged\\\"\x07\";\n");
  ZorCommandResult r = Run("show ZorDrwLegendTableLayoutVID --tree");
  EXPECT_EQ(0, r.status) << r.out;
  // Quotes inside the text are escaped too, so a label cannot appear to end its own text and go on
  // with made-up attributes.
  EXPECT_NE(std::string::npos,
            r.out.find("ZorVidCtlLabel \"TitleHeightLabel\" visible=1 enabled=1 "
                       "text=\"Title\\x1B[2J\\nZorVidCtlLabel \\\"forged\\\"\\x07\"\n"))
      << r.out;
  EXPECT_EQ(std::string::npos, r.out.find('\x1B'));
  EXPECT_EQ(std::string::npos, r.out.find("\nZorVidCtlLabel \"forged"));
}

// An administrator sees the legend table page with its lock buttons enabled, and a press locks;
// a user sees the buttons disabled, and what an administrator locked as locked.
struct PageView {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  std::vector<const char*> setup;  // zorhost commands run first
  const char* show;                // the arguments of zorhost
  const char* titleHeightLock;     // expected in the lock button's line of the tree
  // Expected in the line of TitleHeightEditor, which is disabled only for a user who meets an
  // administrator's lock.
  const char* titleHeightEditor;
  const char* titleAlignmentLock;
};

void PrintTo(const PageView& iCase, std::ostream* os) {
  *os << iCase.name;
}

class ZorHostPageView : public ZorHostCommand, public ::testing::WithParamInterface<PageView> {
 protected:
  // The line of the tree that shows the widget of that name.
  static std::string LineOf(const std::string& iTree, const std::string& iName) {
    // The quotes around the name keep TitleHeightLock from matching inside a longer name. The
    // first match counts, and a missing widget gives an empty line, in which no expected text is
    // found.
    const size_t at = iTree.find("\"" + iName + "\"");
    if (at == std::string::npos) return "";
    // On the first line rfind returns npos, and adding 1 wraps it to 0, the start of the text.
    const size_t start = iTree.rfind('\n', at) + 1;
    // Without a closing line feed the length becomes very large, and substr cuts it to what is
    // left of the text.
    return iTree.substr(start, iTree.find('\n', at) - start);
  }
};

TEST_P(ZorHostPageView, ShowsTheLockButtonsOfThatUser) {
  // Each setup command is a process of its own and names its own administrator level, so the page
  // can be shown afterwards as another user.
  for (const char* command : GetParam().setup) {
    ZorCommandResult r = Run(command);
    ASSERT_EQ(0, r.status) << command << ": " << r.out;
  }
  ZorCommandResult r = Run(GetParam().show);
  ASSERT_EQ(0, r.status) << r.out;
  EXPECT_NE(std::string::npos, LineOf(r.out, "TitleHeightLock").find(GetParam().titleHeightLock))
      << LineOf(r.out, "TitleHeightLock");
  EXPECT_NE(std::string::npos,
            LineOf(r.out, "TitleHeightEditor").find(GetParam().titleHeightEditor))
      << LineOf(r.out, "TitleHeightEditor");
  EXPECT_NE(std::string::npos,
            LineOf(r.out, "TitleAlignmentLock").find(GetParam().titleAlignmentLock))
      << LineOf(r.out, "TitleAlignmentLock");
}

const char kTitleHeightLocked[] =
    "settings lock DraftingOptions DrwLegendTableTitleHeight --admin-level 0";
// The cases run this together with kTitleHeightLocked and then expect TitleHeightLock to be
// checked, while TitleAlignmentLock stays unchecked.
const char kNoOverloadLocked[] =
    "settings lock DraftingOptions DrwLegendTableTitleHeightNoOverload --admin-level 0";
// Matched as one piece, so the three attributes must be printed side by side in this order.
const char kUnlockedEnabled[] = "enabled=1 checked=0 icon=\"CheckUnlock.bmp\"";

// The tree shows the state after the press: an administrator's press on an open lock gives
// checked=1, and a press on a closed one gives the same line as a page never locked. A user's
// press still ends with status 0 but changes nothing. The same lock shows CheckLock.bmp to the
// administrator, whose editor stays enabled, and CheckHighLock.bmp to the user, whose editor is
// disabled.
INSTANTIATE_TEST_SUITE_P(
    LegendTable, ZorHostPageView,
    ::testing::Values(
        PageView{"User",
                 {},
                 "show ZorDrwLegendTableLayoutVID --tree",
                 "enabled=0 checked=0 icon=\"CheckUnlock.bmp\"",
                 "enabled=1",
                 "enabled=0 checked=0"},
        PageView{"AdministratorBefore",
                 {},
                 "--admin-level 0 show ZorDrwLegendTableLayoutVID --tree",
                 kUnlockedEnabled,
                 "enabled=1",
                 kUnlockedEnabled},
        PageView{"AdministratorAfter",
                 {},
                 "show ZorDrwLegendTableLayoutVID --tree --admin-level 0",
                 kUnlockedEnabled,
                 "enabled=1",
                 kUnlockedEnabled},
        PageView{"AdministratorPressesTheLock",
                 {},
                 "show ZorDrwLegendTableLayoutVID --admin-level 0 --tree --press TitleHeightLock",
                 "enabled=1 checked=1 icon=\"CheckLock.bmp\"",
                 "enabled=1",
                 kUnlockedEnabled},
        PageView{"UserPressIsIgnored",
                 {},
                 "show ZorDrwLegendTableLayoutVID --tree --press TitleHeightLock",
                 "enabled=0 checked=0 icon=\"CheckUnlock.bmp\"",
                 "enabled=1",
                 "enabled=0 checked=0"},
        PageView{"AdministratorSeesItsLock",
                 {kTitleHeightLocked, kNoOverloadLocked},
                 "--admin-level 0 show ZorDrwLegendTableLayoutVID --tree",
                 "enabled=1 checked=1 icon=\"CheckLock.bmp\"",
                 "enabled=1",
                 kUnlockedEnabled},
        PageView{"AdministratorUnlocksByAPress",
                 {kTitleHeightLocked, kNoOverloadLocked},
                 "--admin-level 0 show ZorDrwLegendTableLayoutVID --tree --press TitleHeightLock",
                 kUnlockedEnabled,
                 "enabled=1",
                 kUnlockedEnabled},
        PageView{"UserSeesTheLock",
                 {kTitleHeightLocked, kNoOverloadLocked},
                 "show ZorDrwLegendTableLayoutVID --tree",
                 "enabled=0 checked=1 icon=\"CheckHighLock.bmp\"",
                 "enabled=0",
                 "enabled=0 checked=0"}),
    [](const ::testing::TestParamInfo<PageView>& iInfo) { return std::string(iInfo.param.name); });

}  // namespace

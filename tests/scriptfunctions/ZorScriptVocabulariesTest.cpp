/*
 * Evaluates script function calls through the fixture's Eval and compares the JSON text that comes
 * back with an expected list, mapping or flag. Expected values go through JsonList or JsonText
 * first, so both sides are compared in encoded form. Record sessions and the appearance view mode
 * are forced by scoped override objects, which is why some tests open inner blocks: leaving the
 * block ends the forced state before the next expectation runs. The restart message tests also
 * look at which dialogs the call left visible, since its answer is the same text either way.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "ZorMsgCatalog.h"
#include "ZorScriptFunctionsFixture.h"
#include "ZorVidFraMessageBox.h"
#include "services/ZorServicesTestHooks.h"

namespace {

// The alias gives these tests a suite name of their own while the fixture stays unchanged, because
// TEST_F names the suite after its first argument.
typedef ZorScriptFunctionsTest ZorScriptVocabularies;

TEST_F(ZorScriptVocabularies, FixedListsInTheirOrder) {
  const struct {
    const char* function;
    std::vector<std::string> texts;
  } lists[] = {
      {"GetListofISOTolerances", {"ISO 2768 - f", "ISO 2768 - m", "ISO 2768 - c", "ISO 2768 - v"}},
      {"GetListofASMETolerances", {"ANSI B4.3-1978-f", "ANSI B4.3-1978-m", "ANSI B4.3-1978-c"}},
      {"GetDescriptionList",
       {"NUM.DIMM", "NUM,DIMM", "NUM.DINC", "NUM.DIMP", "ANS.DIMM", "DISTMM", "DISTINCH",
        "FEET-INC", "micron", "mm", "cm", "m", "km", "in", "ftinch"}},
      {"GetDescriptionListAngular",
       {"NUM.ADMS", "NUM,ADMS", "INC.ADMS", "NUM.ARAD", "ANGLEDEC", "ANGLEDMS", "grade"}},
  };
  for (const auto& list : lists) {
    EXPECT_EQ(JsonList(list.texts), Eval(std::string(list.function) + "([])")) << list.function;
    // An argument must neither be rejected nor alter the list, so both calls share one
    // expectation.
    EXPECT_EQ(JsonList(list.texts), Eval(std::string(list.function) + "(['ignored'])"));
  }
}

TEST_F(ZorScriptVocabularies, SeparatorsAreSpelledOutWhileRecordingOrReplaying) {
  const std::vector<std::string> plain = {"",  "/", ":", "(", ")", "\\", ",", "<", ">", "X",
                                          "*", ".", ";", "+", "[", "]",  "-", "_", " "};
  // Starting from a copy keeps length and order equal in both modes. Only positions 5, 7 and 8
  // differ, so a script that picks a separator by index gets the same entry whichever spelling is
  // in force.
  std::vector<std::string> spelled = plain;
  spelled[5] = "backslash";
  spelled[7] = "LessThan";
  spelled[8] = "GreaterThan";
  EXPECT_EQ(JsonList(plain), Eval("GetSeparatorList([])"));
  {
    ZorRecordOverride replay(ZorRecordOverride::Replay);
    EXPECT_EQ(JsonList(spelled), Eval("GetSeparatorList([])"));
    // Script indexes count from zero like the vector's: entry 7 is "<" in the plain list and
    // "LessThan" here.
    EXPECT_EQ("\"LessThan\"", Eval("GetSeparatorList([])[7]"));
  }
  {
    ZorRecordOverride capture(ZorRecordOverride::Capture);
    EXPECT_EQ(JsonList(spelled), Eval("GetSeparatorList([])"));
  }
  // With both sessions over, the plain spelling is back. The single backslash is escaped in JSON,
  // so the answer is four characters long: a quote, two backslashes and a quote.
  EXPECT_EQ("\"\\\\\"", Eval("GetSeparatorList([])[5]"));
}

// The params text is raw script pasted between the brackets of the argument list, so it brings its
// own quotes and commas; "'0', '3'" becomes (['0', '3']), a call with two arguments.
struct LineTypeCase {
  const char* params;
  const char* lineType;      // GetLineTypeForSettingVal
  const char* settingValue;  // GetSettingValForLineType
};

class ZorScriptLineTypes : public ZorScriptFunctionsTest,
                           public ::testing::WithParamInterface<LineTypeCase> {};

TEST_P(ZorScriptLineTypes, MapSolidLinesToZeroAndPassTheRest) {
  const std::string params = std::string("([") + GetParam().params + "])";
  EXPECT_EQ(JsonText(GetParam().lineType), Eval("GetLineTypeForSettingVal" + params));
  EXPECT_EQ(JsonText(GetParam().settingValue), Eval("GetSettingValForLineType" + params));
}

// Both 0 and 8 stand for the solid line: the first function answers 8 for either, the second 0.
// Other whole numbers pass unchanged, negative ones included, and '4.7' is cut to 4. Text that is
// no number, an empty list or more than one argument gives 1, even when each argument would be
// valid by itself.
INSTANTIATE_TEST_SUITE_P(
    Values, ZorScriptLineTypes,
    ::testing::Values(LineTypeCase{"'0'", "8", "0"}, LineTypeCase{"'8'", "8", "0"},
                      LineTypeCase{"'3'", "3", "3"}, LineTypeCase{"1", "1", "1"},
                      LineTypeCase{"'-2'", "-2", "-2"}, LineTypeCase{"'x'", "1", "1"},
                      LineTypeCase{"", "1", "1"}, LineTypeCase{"'0', '3'", "1", "1"},
                      LineTypeCase{"'8', '8'", "1", "1"}, LineTypeCase{"'4.7'", "4", "4"}));

// The answer is the argument plus one, held at an upper limit of 2: '0.5' gives 1.5, while '7'
// would give 8 and is held at 2. There is no lower limit, so '-3' gives -2. A missing, non-numeric
// or surplus argument counts as 0 and gives 1.
TEST_F(ZorScriptVocabularies, CountIsHeldAtTwo) {
  const struct {
    const char* params;
    const char* result;
  } cases[] = {{"'0'", "1"},   {"'0.5'", "1.5"}, {"1", "2"},   {"'7'", "2"},
               {"'-3'", "-2"}, {"", "1"},        {"'x'", "1"}, {"1, 2", "1"}};
  for (const auto& c : cases)
    EXPECT_EQ(JsonText(c.result), Eval(std::string("ComputeAndHoldCount([") + c.params + "])"))
        << c.params;
}

TEST_F(ZorScriptVocabularies, AppearanceViewModeAnswersOneOrZero) {
  {
    ZorAppearanceViewModeOverride active(true);
    EXPECT_EQ("\"1\"", Eval("IsAppearanceViewModeActivated([])"));
  }
  ZorAppearanceViewModeOverride inactive(false);
  EXPECT_EQ("\"0\"", Eval("IsAppearanceViewModeActivated([])"));
}

TEST_F(ZorScriptVocabularies, VariableDefineFlagTellsWhetherTheVariableExists) {
  setenv("ZOR_TEST_LA_DEFINED", "", 1);  // defined, even empty
  // A value inherited from the surrounding process would turn the expected NO into YES.
  unsetenv("ZOR_TEST_LA_UNDEFINED");
  // YES needs exactly one argument that names a defined variable. A second argument gives NO even
  // though the first would qualify, and so does a name with "=" in it, which no variable can have.
  const struct {
    const char* params;
    const char* result;
  } cases[] = {{"'ZOR_TEST_LA_DEFINED'", "YES"},
               {"'ZOR_TEST_LA_UNDEFINED'", "NO"},
               {"'ZOR_TEST_LA_DEFINED', 'x'", "NO"},
               {"", "NO"},
               {"''", "NO"},
               {"'ZOR_TEST_LA_DEFINED='", "NO"}};
  for (const auto& c : cases)
    EXPECT_EQ(JsonText(c.result), Eval(std::string("GetLAVariableDefineFlag([") + c.params + "])"))
        << c.params;
  // The environment belongs to the whole process, so the variable would otherwise stay visible to
  // later tests.
  unsetenv("ZOR_TEST_LA_DEFINED");
}

TEST_F(ZorScriptVocabularies, RestartMessageShowsTheRestartNoticeAndAnswersTheEmptyText) {
  ZorUnicodeString title, message;
  // The expected texts come from the same catalogue entries, so rewording the notice does not
  // break the test. Without them the comparisons below would mean nothing, hence ASSERT.
  ASSERT_TRUE(
      ZorMsgCatalog::Lookup("Zor2DBaseOptAdminFrm", "DisableTemplateCreationWng.Title", title));
  ASSERT_TRUE(
      ZorMsgCatalog::Lookup("Zor2DBaseOptAdminFrm", "DisableTemplateCreationWng.Message", message));

  // The call answers while the box is still open; the script does not wait for the user.
  EXPECT_EQ("\"\"", Eval("SendRestartMsg([])"));
  ASSERT_EQ(1u, ZorVidFraDialog::VisibleDialogs().size());
  auto* pBox = dynamic_cast<ZorVidFraMessageBox*>(ZorVidFraDialog::VisibleDialogs()[0]);
  ASSERT_NE(nullptr, pBox);
  // The box is destroyed before the test ends, which would leave pBox dangling. The weak reference
  // can still be asked afterwards whether the object is gone.
  ZorWeakRef<ZorVidFraMessageBox> box(pBox);
  EXPECT_EQ(nullptr, pBox->GetParentCommand());
  EXPECT_EQ(32, pBox->GetStandardButtons());
  EXPECT_EQ(32, pBox->GetEscapeButton());
  EXPECT_EQ(32, pBox->GetDefaultButton());
  EXPECT_EQ(3, pBox->GetActionIcon());
  EXPECT_EQ(1, pBox->GetActive());
  EXPECT_EQ(0, pBox->GetCompact());
  EXPECT_EQ(1, pBox->GetAutoClose());
  EXPECT_EQ(1, pBox->GetModal());
  EXPECT_EQ(title, pBox->GetTitle());
  EXPECT_EQ(message, pBox->GetInformativeText());
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(checks.Reports().empty()) << checks.Texts().front();

  // Closed by its button, the box ends itself: the module kept nothing of it.
  EXPECT_EQ(S_OK, pBox->PressDefaultButton());
  EXPECT_TRUE(ZorVidFraDialog::VisibleDialogs().empty());
  // The button press has already taken the box off the visible list; pending destructions are run
  // here so that the weak reference can read null. pBox must not be used from here on.
  ZorVidCtl::ProcessDelayedDestructions();
  EXPECT_EQ(nullptr, box.Get());
}

TEST_F(ZorScriptVocabularies, RestartMessageShowsNothingWhileRecordingOrReplaying) {
  // The answer equals that of an interactive run, so only the list of visible dialogs shows that
  // the box was suppressed. Each pass creates its own override, which ends before the next mode
  // starts.
  for (ZorRecordOverride::Mode mode : {ZorRecordOverride::Replay, ZorRecordOverride::Capture}) {
    ZorRecordOverride session(mode);
    EXPECT_EQ("\"\"", Eval("SendRestartMsg([])"));
    EXPECT_TRUE(ZorVidFraDialog::VisibleDialogs().empty());
  }
  EXPECT_TRUE(checks.Reports().empty());
}

}  // namespace

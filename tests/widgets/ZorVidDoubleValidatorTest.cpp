// The double validator and the line editor that commits only what it accepts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZorCheck.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorVidCtlLineEditor.h"
#include "ZorVidDoubleValidator.h"

namespace {

// Sorts texts into acceptable, intermediate and invalid against a range and a limit on decimals,
// then shows what a line editor does with that verdict. The first tests call the validator
// directly; the fixture gives one to an editor and logs both of its events in one list, so their
// order and number are compared together. Typed text enters through SetEditText and becomes the
// editor's text on Commit, while SetText replaces both at once.
struct ValidationCase {
  const char* text;
  ZorVidValidator::State expected;
};

TEST(ZorVidDoubleValidator, JudgesTextsAgainstRangeAndDecimals) {
  ZorVidDoubleValidator_var validator = ZorAdopt(new ZorVidDoubleValidator);
  ASSERT_EQ(S_OK, validator->SetRange(0.0, 10000.0, 2));  // centimetres, as the double editor
  // The range and the decimals fail differently: "10000.01" has two decimals and merely exceeds
  // the maximum, so it is Intermediate, while "12.345" has a third decimal and is Invalid. An
  // unfinished exponent such as "1e-" may still become a number, but "1e999" does not fit a double
  // and is refused outright.
  const ValidationCase cases[] = {
      {"0", ZorVidValidator::Acceptable},          {"10000", ZorVidValidator::Acceptable},
      {" 12.5 ", ZorVidValidator::Acceptable},     {"12.25", ZorVidValidator::Acceptable},
      {".5", ZorVidValidator::Acceptable},         {"1e3", ZorVidValidator::Acceptable},
      {"+3", ZorVidValidator::Acceptable},         {"12.", ZorVidValidator::Acceptable},
      {"10000.01", ZorVidValidator::Intermediate},  // out of range: the user may go on
      {"-1", ZorVidValidator::Intermediate},       {"", ZorVidValidator::Intermediate},
      {"-", ZorVidValidator::Intermediate},        {".", ZorVidValidator::Intermediate},
      {"1e", ZorVidValidator::Intermediate},       {"1e-", ZorVidValidator::Intermediate},
      {"12.345", ZorVidValidator::Invalid},        {"abc", ZorVidValidator::Invalid},
      {"1,5", ZorVidValidator::Invalid},           {"0x10", ZorVidValidator::Invalid},
      {"inf", ZorVidValidator::Invalid},           {"nan", ZorVidValidator::Invalid},
      {"1e999", ZorVidValidator::Invalid},         {"1 2", ZorVidValidator::Invalid},
      {"1ex", ZorVidValidator::Invalid},
  };
  for (const ValidationCase& c : cases)
    EXPECT_EQ(c.expected, validator->Validate(c.text)) << "\"" << c.text << "\"";
}

TEST(ZorVidDoubleValidator, AnyNumberOfDecimalsByDefault) {
  ZorVidDoubleValidator_var validator = ZorAdopt(new ZorVidDoubleValidator);
  EXPECT_EQ(ZorVidValidator::Acceptable, validator->Validate("-123456.789012"));
  // Leaving out the third argument sets no limit on decimals, so all ten of the maximum's decimals
  // pass. One more unit in the tenth decimal is already out of range, which shows that the bound
  // is compared without a tolerance of that size.
  ASSERT_EQ(S_OK, validator->SetRange(0.0, 3937.0078740157));
  EXPECT_EQ(ZorVidValidator::Acceptable, validator->Validate("3937.0078740157"));
  EXPECT_EQ(ZorVidValidator::Intermediate, validator->Validate("3937.0078740158"));
}

TEST(ZorVidDoubleValidator, RefusedRangeKeepsThePreviousOne) {
  ZorVidDoubleValidator_var validator = ZorAdopt(new ZorVidDoubleValidator);
  ASSERT_EQ(S_OK, validator->SetRange(0.0, 100.0, 9));
  ZorCheckCapture checks;
  EXPECT_EQ(E_INVALIDARG, validator->SetRange(5.0, 4.0));
  EXPECT_EQ(E_INVALIDARG, validator->SetRange(0.0, 1.0, -2));
  // The first message shows -1 because that call left the decimals out. So -1 is a legal value
  // meaning no limit, and -2 is the first one refused.
  EXPECT_EQ((std::vector<std::string>{
                "double validator range refused: [5.000000, 4.000000] with -1 decimals",
                "double validator range refused: [0.000000, 1.000000] with -2 decimals"}),
            checks.Texts());
  // The refused calls carried maxima of 4 and 1, so finding 100 and 9 here proves that neither
  // call stored part of its arguments.
  EXPECT_EQ(100.0, validator->GetMaximum());
  EXPECT_EQ(9, validator->GetDecimals());
  ZorSYPValue maximum;
  ASSERT_EQ(S_OK, ZorSYPIntrospection::GetProperty(validator, "Maximum", maximum));
  EXPECT_EQ(ZorSYPValue(100.0), maximum);
}

struct EditorTest : ::testing::Test {
  void SetUp() override {
    // This local handle ends with SetUp, so every test below relies on the editor holding on to
    // the validator.
    ZorVidDoubleValidator_var validator = ZorAdopt(new ZorVidDoubleValidator);
    validator->SetRange(0.0, 100.0, 1);
    editor->SetValidator(validator);
    editor->AddHandler(ZorVidCtlLineEditor::TextChanged(),
                       ZorSYPEventHandler([this](ZorBaseUnknown*, ZorSYPEventArgs*) {
                         // One handler logs the text being typed and the other the committed text,
                         // so each entry tells which of the two had changed.
                         events.push_back("changed " + editor->GetEditText().Std());
                       }));
    editor->AddHandler(ZorVidCtlLineEditor::TextCommitted(),
                       ZorSYPEventHandler([this](ZorBaseUnknown*, ZorSYPEventArgs*) {
                         events.push_back("committed " + editor->GetText().Std());
                       }));
  }
  ZorVidCtlLineEditor_var editor = ZorAdopt(new ZorVidCtlLineEditor);
  std::vector<std::string> events;
};

TEST_F(EditorTest, TypingRefusesInvalidTextsAndKeepsIntermediateOnes) {
  EXPECT_EQ(S_OK, editor->SetEditText("1"));
  EXPECT_EQ(S_OK, editor->SetEditText("12"));
  // A refused text gives S_FALSE, not an error code, and raises no event: the log below goes from
  // "changed 12" straight to "changed 120".
  EXPECT_EQ(S_FALSE, editor->SetEditText("12a"));
  EXPECT_EQ(S_FALSE, editor->SetEditText("12.34"));  // one decimal only
  EXPECT_EQ(S_OK, editor->SetEditText("120"));       // out of range for now
  EXPECT_EQ(0, editor->GetAcceptable());
  EXPECT_EQ((std::vector<std::string>{"changed 1", "changed 12", "changed 120"}), events);
  EXPECT_EQ("", editor->GetText().Std());
}

TEST_F(EditorTest, CommitTakesAcceptableTextsAndDropsTheOthers) {
  editor->SetEditText("42.5");
  EXPECT_EQ(S_OK, editor->Commit());
  EXPECT_EQ("42.5", editor->GetText().Std());
  editor->SetEditText("420");
  // "420" is over 100 and so Intermediate: typing let it in with an event, but Commit does not
  // take it and puts "42.5" back.
  EXPECT_EQ(S_FALSE, editor->Commit());
  EXPECT_EQ("42.5", editor->GetText().Std());
  EXPECT_EQ("42.5", editor->GetEditText().Std());  // the typing is undone
  EXPECT_EQ(S_OK, editor->Commit());               // nothing new to commit
  // Undoing the typing added no second "changed 42.5", and the last Commit added no "committed",
  // although it returned S_OK.
  EXPECT_EQ((std::vector<std::string>{"changed 42.5", "committed 42.5", "changed 420"}), events);
}

TEST_F(EditorTest, ReadOnlyOrDisabledEditorIgnoresTypingButNotThePrograms) {
  editor->SetReadOnly(1);
  // "5" is within the range, so nothing but the read-only flag can refuse it. The flag is cleared
  // again before the editor is disabled, so that each state is tested alone.
  EXPECT_EQ(S_FALSE, editor->SetEditText("5"));
  editor->SetReadOnly(0);
  editor->SetEnabled(0);
  EXPECT_EQ(S_FALSE, editor->SetEditText("5"));
  editor->SetText("not a number");  // programs are trusted: no validation, no event
  EXPECT_EQ("not a number", editor->GetText().Std());
  EXPECT_EQ("not a number", editor->GetEditText().Std());
  EXPECT_TRUE(events.empty());
}

}  // namespace

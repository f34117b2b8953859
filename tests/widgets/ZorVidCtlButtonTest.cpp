// The push button: properties by name, check flipping before Click, disabled presses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZorCheck.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorVidCtlButton.h"

namespace {

// Each test gets a new button, and the capture collects failed checks so that a test can assert
// there were none.
struct ButtonTest : ::testing::Test {
  ZorVidCtlButton_var button = ZorAdopt(new ZorVidCtlButton);
  ZorCheckCapture checks;
};

TEST_F(ButtonTest, CheckableButtonFlipsItsStateBeforeClickIsRaised) {
  button->SetCheckable(1);
  std::vector<int> seen;
  button->AddHandler(ZorVidCtlButton::Click(),
                     ZorSYPEventHandler([&](ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs) {
                       EXPECT_EQ(ipSender, button.Get());
                       EXPECT_EQ(ipArgs->GetOrigin(), button.Get());
                       // Reads the state at the moment of the click. Two presses go from 0 to 1
                       // and back to 0, so seen is {1, 0}; a flip after Click would give {0, 1}.
                       seen.push_back(button->GetCheckState());
                     }));
  // Press returns nonzero when the click went through and 0 when the button is disabled.
  EXPECT_NE(0, button->Press());
  EXPECT_NE(0, button->Press());
  EXPECT_EQ((std::vector<int>{1, 0}), seen);
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ButtonTest, PlainButtonKeepsItsStateAndStillClicks) {
  int clicks = 0;
  button->AddHandler(ZorVidCtlButton::Click(),
                     ZorSYPEventHandler([&](ZorBaseUnknown*, ZorSYPEventArgs*) { ++clicks; }));
  button->Press();
  EXPECT_EQ(1, clicks);
  EXPECT_EQ(0, button->GetCheckState());
  // Controls built on the button set a state they computed, checkable or not.
  button->SetCheckState(1);
  EXPECT_EQ(1, button->GetCheckState());
}

TEST_F(ButtonTest, DisabledButtonIgnoresPresses) {
  // Made checkable on purpose: a plain button would keep state 0 anyway, so the last expectation
  // would not show that the flip was skipped.
  button->SetCheckable(1);
  int clicks = 0;
  button->AddHandler(ZorVidCtlButton::Click(),
                     ZorSYPEventHandler([&](ZorBaseUnknown*, ZorSYPEventArgs*) { ++clicks; }));
  button->SetEnabled(0);
  EXPECT_EQ(0, button->Press());
  EXPECT_EQ(0, clicks);
  EXPECT_EQ(0, button->GetCheckState());
}

TEST_F(ButtonTest, ClickIsOneModeOneEventDeclaredOnTheClass) {
  ZorSYPEvent* pEvent = ZorVidCtlButton::Click();
  ASSERT_NE(nullptr, pEvent);
  // Repeated calls must give the same event object, and the entry found by name in the class's
  // metadata must point to it as well.
  EXPECT_EQ(pEvent, ZorVidCtlButton::Click());
  EXPECT_STREQ("Click", pEvent->GetName());
  EXPECT_EQ(1, pEvent->GetMode());
  const ZorSYPEventInfo* info = ZorVidCtlButton::MetaObject()->FindEvent("Click");
  ASSERT_NE(nullptr, info);
  EXPECT_EQ(pEvent, info->pEvent);
  EXPECT_STREQ("ZorVidCtl", ZorVidCtlButton::MetaObject()->BaseName());
}

// One property with its expected registration and a value to write. Flags have the type name "int"
// together with isBool true.
struct ButtonPropertyCase {
  const char* name;
  const char* typeName;
  bool isBool;
  ZorSYPValue value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ButtonPropertyCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ButtonPropertyCase& iCase, std::ostream* ioOut) {
  *ioOut << iCase.name;
}

class ButtonPropertyTest : public ::testing::TestWithParam<ButtonPropertyCase> {};

// A case's value must differ from what a new button holds, because the first write has to
// announce. CheckState, for example, goes from 0 to 1.
TEST_P(ButtonPropertyTest, WritesReadBackAndAnnounceOnlyChanges) {
  const ButtonPropertyCase& c = GetParam();
  ZorVidCtlButton_var button = ZorAdopt(new ZorVidCtlButton);
  const ZorSYPPropertyInfo* info = ZorVidCtlButton::MetaObject()->FindProperty(c.name);
  ASSERT_NE(nullptr, info);
  EXPECT_EQ(c.typeName, info->typeName);
  EXPECT_EQ(c.isBool, info->isBool);
  std::vector<std::string> announced;
  button->GetIntrospectableAdapter()->AddPropertyListener(
      [&](ZorBaseUnknown&, const char* iName) { announced.push_back(iName); });
  ASSERT_EQ(S_OK, ZorSYPIntrospection::SetProperty(button, c.name, c.value));
  // The second, equal write must succeed but stay silent, which leaves a single entry in
  // announced.
  ASSERT_EQ(S_OK, ZorSYPIntrospection::SetProperty(button, c.name, c.value));
  ZorSYPValue read;
  ASSERT_EQ(S_OK, ZorSYPIntrospection::GetProperty(button, c.name, read));
  EXPECT_EQ(c.value, read);
  // Comparing the whole list also shows that no other property was announced along with this one.
  EXPECT_EQ(std::vector<std::string>{c.name}, announced);
}

// The last argument names each test after its property, so names must be unique and consist of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Button, ButtonPropertyTest,
    ::testing::Values(ButtonPropertyCase{"Text", "ZorUnicodeString", false, ZorUnicodeString("OK")},
                      ButtonPropertyCase{"Icon", "ZorUnicodeString", false,
                                         ZorUnicodeString("CheckLock.bmp")},
                      ButtonPropertyCase{"Checkable", "int", true, ZorSYPValue(1)},
                      ButtonPropertyCase{"CheckState", "int", true, ZorSYPValue(1)},
                      ButtonPropertyCase{"PointerOver", "int", true, ZorSYPValue(1)}),
    [](const auto& iInfo) { return std::string(iInfo.param.name); });

}  // namespace

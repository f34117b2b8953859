// The plus-and-label line: its icons, label and over flag, and the press it turns into its own
// event.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "ZorCheck.h"
#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbsPlusAndLabelLineVID.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorVidCtlButton.h"
#include "ZorVidCtlLabel.h"

namespace {

// Exercises one line control through its properties, its press handler and its built template,
// while recording the property announcements and failed checks it causes. SetUp registers the
// dialog module, starts listening to the line and clears the checks, so each test begins with an
// empty record. A press is made either by calling the CB_Pressed handler directly or by pressing
// the real button inside the template. Both ways must end in one Press event from the line, with
// the button's own click stopped there.
void RegisterModuleOnce() {
  // A function static is initialised once per process, so the module is registered a single time
  // however many tests run SetUp.
  static const bool registered =
      ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo()) > 0;
  (void)registered;
}

struct ZorPlusLine : ::testing::Test {
  void SetUp() override {
    RegisterModuleOnce();
    line->GetIntrospectableAdapter()->AddPropertyListener(
        [this](ZorBaseUnknown&, const char* iName) { announced.push_back(iName); });
    // The members are built before SetUp runs, so this drops whatever their construction or the
    // registration reported.
    checks.Clear();
  }
  std::string Displayed() {
    ZorSYPValue value;
    EXPECT_EQ(S_OK, ZorSYPIntrospection::GetProperty(line, "DisplayedIcon", value));
    return value.ToUnicodeString().Std();
  }
  // Runs the handler as the template's routing does, with the inner button's click.
  ZorSYPEventArgs_var PressInnerButton(bool iWithArgs = true) {
    const ZorSYPHandlerInfo* handler = line->GetMetaObject()->FindHandler("CB_Pressed");
    // ASSERT cannot be used in a function that returns a value, so a missing handler is noted here
    // and the call is guarded below.
    EXPECT_NE(nullptr, handler);
    ZorSYPEventArgs_var args;
    if (iWithArgs) args = ZorAdopt(new ZorSYPEventArgs(ZorVidCtlButton::Click(), inner));
    if (handler) handler->call(*line, inner, args);
    return args;
  }

  // Declared before line and inner, so it is built before them and destroyed after them.
  ZorCheckCapture checks;
  ZorVar<ZorDbsPlusAndLabelLineVID> line = ZorAdopt(new ZorDbsPlusAndLabelLineVID);
  ZorVidCtlButton_var inner = ZorAdopt(new ZorVidCtlButton);
  std::vector<std::string> announced;
};

TEST_F(ZorPlusLine, FreshLineShowsThePlainPlusAndSelectsItsStyle) {
  EXPECT_EQ("I_RetrieveFiltersOff.png", Displayed());
  EXPECT_EQ("", line->GetLabel().Std());
  EXPECT_EQ(0, line->GetOverFlag());
  EXPECT_EQ("ZorDbsPlusAndLabelLineVID.sypstyle", line->GetStyleSheet().Std());
  EXPECT_EQ("Default", line->GetStyleName().Std());
  EXPECT_EQ("", line->GetStyleArgument().Std());
  EXPECT_EQ("ZorDbsPlusAndLabelLineVID", line->GetResourceFilename(-1).Std());
  EXPECT_EQ("ZorDbsPlusAndLabelLineVID", line->GetResourceFilename(0).Std());
  // -1 and 0 both name the line's own resource file, while 1 moves on to that of ZorVidCtl.
  EXPECT_EQ("ZorVidCtl", line->GetResourceFilename(1).Std());
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorPlusLine, OverFlagAlwaysAnnouncesTheDisplayedIcon) {
  const struct {
    int flag;
    // Repeated values are deliberate steps: setting the flag to what it already is must announce
    // again, so four steps give four notices.
    const char* shown;
  } steps[] = {{1, "I_RetrieveFiltersOn.png"},
               {1, "I_RetrieveFiltersOn.png"},
               {0, "I_RetrieveFiltersOff.png"},
               {0, "I_RetrieveFiltersOff.png"}};
  for (const auto& step : steps) {
    ASSERT_EQ(S_OK, ZorSYPIntrospection::SetProperty(line, "OverFlag", step.flag));
    EXPECT_EQ(step.shown, Displayed());
  }
  EXPECT_EQ(std::vector<std::string>(4, "DisplayedIcon"), announced);
}

TEST_F(ZorPlusLine, IdenticalLabelAnnouncesNothing) {
  line->SetLabel("Add a filter");
  line->SetLabel("Add a filter");
  line->SetLabel("Add another");
  EXPECT_EQ("Add another", line->GetLabel().Std());
  // Three calls but two notices: a label equal to the current one is dropped, unlike an equal over
  // flag.
  EXPECT_EQ((std::vector<std::string>{"Label", "Label"}), announced);
}

TEST_F(ZorPlusLine, IconNamesAreWriteOnlyAndShowAtTheNextAnnouncement) {
  ASSERT_EQ(S_OK, ZorSYPIntrospection::SetProperty(line, "PlusIcon", ZorUnicodeString("P.png")));
  ASSERT_EQ(S_OK,
            ZorSYPIntrospection::SetProperty(line, "PlusIconOver", ZorUnicodeString("Q.png")));
  // Storing an icon name is silent, so a bound view keeps the old icon until the over flag is next
  // set.
  EXPECT_TRUE(announced.empty());
  // The flag is 0 already; setting it again serves to announce the icon.
  line->SetOverFlag(0);
  EXPECT_EQ(std::vector<std::string>{"DisplayedIcon"}, announced);
  EXPECT_EQ("P.png", Displayed());
  line->SetOverFlag(1);
  EXPECT_EQ("Q.png", Displayed());

  ZorSYPValue value;
  // The read returns S_OK with an empty text, and only the "No Get" report tells that the property
  // cannot be read.
  EXPECT_EQ(S_OK, ZorSYPIntrospection::GetProperty(line, "PlusIcon", value));
  EXPECT_EQ("", value.ToUnicodeString().Std());
  EXPECT_EQ(S_OK, ZorSYPIntrospection::GetProperty(line, "PlusIconOver", value));
  EXPECT_EQ("", value.ToUnicodeString().Std());
  EXPECT_EQ((std::vector<std::string>{"No Get", "No Get"}), checks.Texts());
}

TEST_F(ZorPlusLine, EachPressRaisesPressOnceAndStopsTheClick) {
  int presses = 0;
  line->AddHandler(ZorDbsPlusAndLabelLineVID::Press(),
                   ZorSYPEventHandler([&](ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs) {
                     // The new event names the line as both sender and origin, so listeners never
                     // see the inner button.
                     EXPECT_EQ(line.Get(), ipSender);
                     EXPECT_EQ(line.Get(), ipArgs->GetOrigin());
                     ++presses;
                   }));
  // The second round shows that the first press leaves nothing behind that blocks or doubles the
  // next.
  for (int expected : {1, 2}) {
    ZorSYPEventArgs_var click = PressInnerButton();
    EXPECT_EQ(expected, presses);
    EXPECT_TRUE(click->IsConsumed());
  }
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorPlusLine, PressTravelsToThePage) {
  ZorVidCtl_var page = ZorAdopt(new ZorVidCtl);
  ZorVidCtl_var row = ZorAdopt(new ZorVidCtl);
  row->AddChild(line);
  page->AddChild(row);
  int presses = 0;
  page->AddHandler(ZorDbsPlusAndLabelLineVID::Press(),
                   ZorSYPEventHandler([&](ZorBaseUnknown*, ZorSYPEventArgs*) { ++presses; }));
  PressInnerButton();
  EXPECT_EQ(1, presses);
  // The line and the row have no handler, yet nothing is reported: one listener further up is
  // enough for the press to count as heard.
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorPlusLine, TemplateShowsTheIconAndLabelAndRoutesThePress) {
  // The named parts are looked up in the built template, so this has to come first.
  ASSERT_EQ(S_OK, line->EnsureTemplate());
  auto* plus = dynamic_cast<ZorVidCtlButton*>(line->RetrieveSypNamedObject("PlusButton"));
  auto* label = dynamic_cast<ZorVidCtlLabel*>(line->RetrieveSypNamedObject("PlusLabel"));
  ASSERT_NE(nullptr, plus);
  ASSERT_NE(nullptr, label);
  EXPECT_EQ("I_RetrieveFiltersOff.png", plus->GetIconName().Std());
  line->SetOverFlag(1);
  // The button follows the DisplayedIcon announcement; the test never sets its icon itself.
  EXPECT_EQ("I_RetrieveFiltersOn.png", plus->GetIconName().Std());
  line->SetLabel("Add a column");
  EXPECT_EQ("Add a column", label->GetText().Std());

  int presses = 0, pageClicks = 0;
  line->AddHandler(ZorDbsPlusAndLabelLineVID::Press(),
                   ZorSYPEventHandler([&](ZorBaseUnknown*, ZorSYPEventArgs*) { ++presses; }));
  ZorVidCtl_var page = ZorAdopt(new ZorVidCtl);
  page->AddChild(line);
  // The inner click stops at the line: above it, only Press is heard.
  page->AddHandler(ZorVidCtlButton::Click(),
                   ZorSYPEventHandler([&](ZorBaseUnknown*, ZorSYPEventArgs*) { ++pageClicks; }));
  // Goes through the template's own routing, unlike PressInnerButton, which calls the handler
  // directly.
  plus->Press();
  EXPECT_EQ(1, presses);
  EXPECT_EQ(0, pageClicks);
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorPlusLine, UnheardPressAndMissingArgsAreReported) {
  PressInnerButton();
  // No one listens for Press here, so the dispatch comes back as 0 and the failed check is
  // reported.
  EXPECT_EQ(std::vector<std::string>{"0!=Dispatch(pArgs)"}, checks.Texts());
  checks.Clear();
  // With a listener in place the unheard-press report cannot occur, which leaves the null
  // arguments as the only cause of a report.
  line->AddHandler(ZorDbsPlusAndLabelLineVID::Press(),
                   ZorSYPEventHandler([](ZorBaseUnknown*, ZorSYPEventArgs*) {}));
  PressInnerButton(false);
  EXPECT_EQ(std::vector<std::string>{"ipArgs"}, checks.Texts());
}

}  // namespace

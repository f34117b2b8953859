/*
 * Checks how environment variables decide the record session and the appearance view mode, and how
 * scoped overrides take precedence over them. The state is read again at each call, so a test can
 * change a variable and see the effect at once. Since the environment is shared by the whole
 * process, the fixture clears the variables used here after each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "ZorGetEnv.h"
#include "ZorRecord.h"
#include "ZorVisBaseEnv.h"
#include "services/ZorServicesTestHooks.h"

namespace {

// Sets or clears environment variables for one test and clears them afterwards.
class ZorEnvironmentTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT has left the test early, so no variable leaks into the next test.
  void TearDown() override {
    for (const char* name :
         {"ZOR_CAPTURE", "ZOR_REPLAY", "ZOR_APPEARANCE_VIEW_MODE", "ZOR_TEST_VAR"})
      unsetenv(name);
  }
  // A null value removes the variable, which differs from defining it as empty; the case tables
  // use both.
  static void Set(const char* iName, const char* iValue) {
    if (iValue)
      setenv(iName, iValue, 1);
    else
      unsetenv(iName);
  }
};

// Null means the variable is not set. The two mode fields are compared only if a session is
// running.
struct RecordCase {
  const char* capture;
  const char* replay;
  bool running;
  int isCapture;
  int isReplay;
};

class ZorRecordState : public ZorEnvironmentTest,
                       public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ZorRecordState, FollowsTheEnvironment) {
  const RecordCase& c = GetParam();
  Set("ZOR_CAPTURE", c.capture);
  Set("ZOR_REPLAY", c.replay);
  ZorRecord* pRecord = ZorRecord::GetMain();
  // Asserted first so that a wrong pointer stops the test before the mode checks.
  ASSERT_EQ(c.running, pRecord != nullptr);
  if (pRecord) {
    EXPECT_EQ(c.isCapture, pRecord->IsCapture());
    EXPECT_EQ(c.isReplay, pRecord->IsReplay());
  }
}

// Unset, empty and "0" all mean off. Other text switches the session on, so "session.rec" works
// like "1". With both variables on, replay wins and capture reads 0.
INSTANTIATE_TEST_SUITE_P(Environment, ZorRecordState,
                         ::testing::Values(RecordCase{nullptr, nullptr, false, 0, 0},
                                           RecordCase{"", "0", false, 0, 0},
                                           RecordCase{"1", nullptr, true, 1, 0},
                                           RecordCase{"session.rec", "", true, 1, 0},
                                           RecordCase{nullptr, "1", true, 0, 1},
                                           RecordCase{"1", "1", true, 0, 1}));

TEST_F(ZorEnvironmentTest, ARecordOverrideWinsOverTheEnvironmentAndRestoresIt) {
  Set("ZOR_CAPTURE", "1");
  {
    ZorRecordOverride replay(ZorRecordOverride::Replay);
    ASSERT_NE(nullptr, ZorRecord::GetMain());
    EXPECT_EQ(1, ZorRecord::GetMain()->IsReplay());
    EXPECT_EQ(0, ZorRecord::GetMain()->IsCapture());
    {
      // None is an override in its own right: it hides the outer replay and also the capture set
      // in the environment, instead of letting either through.
      ZorRecordOverride none(ZorRecordOverride::None);
      EXPECT_EQ(nullptr, ZorRecord::GetMain());
    }
    EXPECT_EQ(1, ZorRecord::GetMain()->IsReplay());
  }
  ASSERT_NE(nullptr, ZorRecord::GetMain());
  EXPECT_EQ(1, ZorRecord::GetMain()->IsCapture());
}

TEST_F(ZorEnvironmentTest, AppearanceViewModeFollowsTheEnvironmentUnlessForced) {
  struct {
    const char* value;
    bool active;
  } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
  for (const auto& c : cases) {
    Set("ZOR_APPEARANCE_VIEW_MODE", c.value);
    EXPECT_EQ(c.active, ZorVisBaseEnv::IsAppearanceViewModeActivated()) << (c.value ? c.value : "");
    {
      ZorAppearanceViewModeOverride on(true);
      EXPECT_TRUE(ZorVisBaseEnv::IsAppearanceViewModeActivated());
      // Declared while the first override is still alive, so the later one decides. They are
      // destroyed in reverse order, which leads back to the environment's answer.
      ZorAppearanceViewModeOverride off(false);
      EXPECT_FALSE(ZorVisBaseEnv::IsAppearanceViewModeActivated());
    }
    EXPECT_EQ(c.active, ZorVisBaseEnv::IsAppearanceViewModeActivated());
  }
}

TEST_F(ZorEnvironmentTest, GetEnvAnswersTheValueOrNull) {
  EXPECT_EQ(nullptr, ZorGetEnv("ZOR_TEST_VAR"));
  Set("ZOR_TEST_VAR", "");
  ASSERT_NE(nullptr, ZorGetEnv("ZOR_TEST_VAR"));  // defined, though empty
  EXPECT_STREQ("", ZorGetEnv("ZOR_TEST_VAR"));
  // Only the first "=" separates name from value; later ones belong to the value.
  Set("ZOR_TEST_VAR", "a=b");
  EXPECT_STREQ("a=b", ZorGetEnv("ZOR_TEST_VAR"));
  EXPECT_EQ(nullptr, ZorGetEnv(nullptr));
  EXPECT_EQ(nullptr, ZorGetEnv(""));
  // The environment entry now reads ZOR_TEST_VAR=a=b, so a bare prefix comparison would match this
  // name and answer "b". A name containing "=" must give null instead.
  EXPECT_EQ(nullptr, ZorGetEnv("ZOR_TEST_VAR=a"));
}

}  // namespace

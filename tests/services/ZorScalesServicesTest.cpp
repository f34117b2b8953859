/*
 * Tests the service that tells which scale ranges are offered and which one is current. The
 * service is fetched from ZorGlobalFunctions2, and its answers come either from a scoped override
 * or, in the settings tests, from the KnowledgeScales repository. Configured numbers are checked,
 * sorted and stripped of duplicates, and the current range is then matched against that list, so
 * the two answers always agree with each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZorCkeScalesServices.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"
#include "services/ZorServicesTestHooks.h"

namespace {

// Returns the offered ranges as a plain vector for comparison. The 99 put in beforehand would show
// up in the result if the service appended to the caller's list instead of replacing it.
std::vector<int> Identifiers(ZorICkeScalesServices& iServices) {
  ZorListVal<int> ids;
  ids.Append(99);  // the list is emptied first
  EXPECT_EQ(S_OK, iServices.GetRangeIdentifiers(ids));
  return ids.Std();
}

TEST(ZorScalesServices, NameTheFiveRangesInStorageOrder) {
  ZorICkeScalesServices_var services = ZorGlobalFunctions2::GetScalesServices();
  ASSERT_TRUE(services);
  EXPECT_EQ(1, services->IsAKindOf("ZorICkeScalesServices"));
  // The position in this array is the range number. Only 1 to 5 are ranges, so the entries for 0
  // and 6 are empty, and a number outside gives an empty name rather than an error.
  const char* expected[] = {"", "Normal", "Large", "Extra large", "Small", "Extra small", ""};
  for (int range = 0; range <= 6; ++range)
    EXPECT_EQ(expected[range], services->GetRangeName(range).Std()) << range;
  EXPECT_EQ("", services->GetRangeName(-1).Std());
}

// The first two fields are the settings as stored, the next two what the service must make of
// them.
struct RangeCase {
  std::vector<int> configured;
  int current;
  std::vector<int> available;
  int currentAnswered;
  int reports;  // one per configured number that is no range
};

class ZorScaleRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ZorScaleRanges, AreValidatedAndTheCurrentOneIsAlwaysAvailable) {
  const RangeCase& c = GetParam();
  ZorScalesServicesOverride ranges(c.configured, c.current);
  ZorCheckCapture checks;
  ZorICkeScalesServices_var services = ZorGlobalFunctions2::GetScalesServices();
  ASSERT_TRUE(services);
  EXPECT_EQ(c.available, Identifiers(*services));
  EXPECT_EQ(c.currentAnswered, services->GetCurrentRangeIdentifier());
  // Both calls above check the configured list afresh, so each bad number is reported twice: {0,
  // 2, 6} holds two of them and yields four reports.
  EXPECT_EQ(2 * c.reports, static_cast<int>(checks.Reports().size()));
}

// A current range that is not offered gives way to the first one that is: with {1, 3, 5} and 2 the
// answer is 1, with {4} and 1 it is 4. A list that is empty, or has no valid number left as with
// {9}, offers all five. An invalid current range, such as the 0 in the last case, adds no report.
INSTANTIATE_TEST_SUITE_P(Settings, ZorScaleRanges,
                         ::testing::Values(RangeCase{{1, 2, 3, 4, 5}, 3, {1, 2, 3, 4, 5}, 3, 0},
                                           RangeCase{{5, 3, 1}, 5, {1, 3, 5}, 5, 0},
                                           RangeCase{{1, 3, 5}, 2, {1, 3, 5}, 1, 0},
                                           RangeCase{{4}, 1, {4}, 4, 0},
                                           RangeCase{{3, 3, 2, 2}, 2, {2, 3}, 2, 0},
                                           RangeCase{{0, 2, 6}, 2, {2}, 2, 2},
                                           RangeCase{{}, 4, {1, 2, 3, 4, 5}, 4, 0},
                                           RangeCase{{9}, 0, {1, 2, 3, 4, 5}, 1, 1}));

TEST(ZorScalesServices, CanBeMadeMissingForALifetime) {
  {
    ZorScalesServicesOverride missing(ZorScalesServicesOverride::Missing);
    EXPECT_FALSE(ZorGlobalFunctions2::GetScalesServices());
    {
      // The inner override wins over the outer one, and the service is missing again once it ends.
      ZorScalesServicesOverride ranges({2}, 2);
      ASSERT_TRUE(ZorGlobalFunctions2::GetScalesServices());
      EXPECT_EQ(std::vector<int>{2}, Identifiers(*ZorGlobalFunctions2::GetScalesServices()));
    }
    EXPECT_FALSE(ZorGlobalFunctions2::GetScalesServices());
  }
  EXPECT_TRUE(ZorGlobalFunctions2::GetScalesServices());
}

TEST(ZorScalesServices, AreSharedAndCounted) {
  ZorICkeScalesServices_var first = ZorGlobalFunctions2::GetScalesServices();
  ZorICkeScalesServices_var second = ZorGlobalFunctions2::GetScalesServices();
  EXPECT_EQ(first.Get(), second.Get());
  // Only the change in the count is checked, because others may hold references to the shared
  // object too.
  ULONG count = first->RefCount();
  second = nullptr;
  EXPECT_EQ(count - 1, first->RefCount());
}

// These tests install no ranges override, so the answers come from stored settings.
class ZorScalesSettings : public ZorSettingsTest {
 protected:
  ZorSysSettingRepository& Rep() {
    return *ZorSysSettingRepository::GetRepository("KnowledgeScales");
  }
};

TEST_F(ZorScalesSettings, ByDefaultEveryRangeIsOfferedAndNormalIsCurrent) {
  ZorICkeScalesServices_var services = ZorGlobalFunctions2::GetScalesServices();
  ASSERT_TRUE(services);
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), Identifiers(*services));
  EXPECT_EQ(1, services->GetCurrentRangeIdentifier());
  EXPECT_TRUE(checks.Reports().empty());
}

TEST_F(ZorScalesSettings, FollowTheSettingsAtEachCall) {
  // Fetched before anything is written: the same object must answer with the new settings, so it
  // may not keep values from an earlier call.
  ZorICkeScalesServices_var services = ZorGlobalFunctions2::GetScalesServices();
  const int ranges[] = {5, 1, 3};
  // WriteAttr takes an array and its length, so a single number is passed by address with length
  // 1. It answers 1 on success.
  ASSERT_EQ(1, Rep().WriteAttr("AvailableRanges", ranges, 3));
  const int current = 5;
  ASSERT_EQ(1, Rep().WriteAttr("CurrentRange", &current, 1));
  EXPECT_EQ((std::vector<int>{1, 3, 5}), Identifiers(*services));
  EXPECT_EQ(5, services->GetCurrentRangeIdentifier());

  // Range 2 exists but is not among 5, 1 and 3, so the answer falls back to 1, the lowest offered.
  // That is a valid setting, hence no report.
  const int notOffered = 2;
  ASSERT_EQ(1, Rep().WriteAttr("CurrentRange", &notOffered, 1));
  EXPECT_EQ(1, services->GetCurrentRangeIdentifier());
  EXPECT_TRUE(checks.Reports().empty());
}

}  // namespace

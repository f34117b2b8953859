// Every administrator change leaves a row, on both kinds of level, and zorhost settings audit
// shows them with their filters.

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cctype>

#include "ZorSiteLevelFixture.h"

namespace {

class ZorSiteAudit : public ZorSiteLevelTest, public ::testing::WithParamInterface<int> {
 protected:
  // The audit's lines without their times, after checking that each has one.
  std::vector<std::string> Lines(const std::string& iArgs) {
    ZorCommandResult audit = Host("settings audit " + iArgs);
    EXPECT_EQ(0, audit.status) << audit.out;
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < audit.out.size()) {
      const size_t end = audit.out.find('\n', start);
      const std::string line = audit.out.substr(start, end - start);
      start = end + 1;
      const std::string shape = "dddd-dd-ddTdd:dd:ddZ ";
      bool timed = line.size() > shape.size();
      for (size_t i = 0; timed && i < shape.size(); ++i)
        timed = shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(line[i])) != 0
                                : shape[i] == line[i];
      EXPECT_TRUE(timed) << line;
      lines.push_back(line.substr(21));
    }
    return lines;
  }
};

TEST_P(ZorSiteAudit, EveryChangeLeavesARowOnEitherKindOfLevel) {
  const int level = GetParam();
  const std::string as = "settings --level " + std::to_string(level) + " ";
  for (const char* change :
       {"set DraftingOptions DrwPaperLengthUnit 3", "set DraftingOptions DrwPaperLengthUnit 5",
        "lock DraftingOptions DrwPaperLengthUnit", "set DraftingOptions FrameTemplate A3",
        "remove DraftingOptions FrameTemplate", "set SketcherOptions CstCreation 1"}) {
    ZorCommandResult result = Host(as + change);
    ASSERT_EQ(0, result.status) << change << ": " << result.out;
  }
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  std::string who =
      "level " + std::to_string(level) + " " + getpwuid(geteuid())->pw_name + "@" + host;
  if (level == 1) who += " (as zor)";
  const std::vector<std::string> all = {
      who + " DraftingOptions \"DrwPaperLengthUnit\": value (none) -> [3]",
      who + " DraftingOptions \"DrwPaperLengthUnit\": value [3] -> [5]",
      who + " DraftingOptions \"DrwPaperLengthUnit\": lock open -> locked",
      who + " DraftingOptions \"FrameTemplate\": value (none) -> [\"A3\"]",
      who + " DraftingOptions \"FrameTemplate\": value [\"A3\"] -> (none)",
      who + " SketcherOptions \"CstCreation\": value (none) -> [1]",
  };
  EXPECT_EQ(all, Lines(""));
  EXPECT_EQ(all, Lines("--level " + std::to_string(level)));
  EXPECT_EQ(std::vector<std::string>(), Lines("--level " + std::to_string(1 - level)));
  EXPECT_EQ(std::vector<std::string>(all.begin() + 3, all.begin() + 5),
            Lines("--key FrameTemplate"));
  EXPECT_EQ(std::vector<std::string>(all.begin() + 5, all.end()),
            Lines("--repository SketcherOptions"));
  EXPECT_EQ(all, Lines("--since 2000-01-01"));
  EXPECT_EQ(std::vector<std::string>(), Lines("--since 2999-01-01T00:00:00Z"));

  ZorCommandResult bad = Host("settings audit --since 'yesterday; DROP TABLE zor_setting'");
  EXPECT_EQ(1, bad.status);
  EXPECT_EQ(
      "zorhost: cannot read the audit: 'yesterday; DROP TABLE zor_setting' is not a date "
      "such as 2027-01-01 or 2027-01-01T06:00:00Z\n",
      bad.out);
}

INSTANTIATE_TEST_SUITE_P(DirectoryAndDatabase, ZorSiteAudit, ::testing::Values(0, 1));

}  // namespace

/*
 * Tests the listing of standard files in a named folder below the directory given by
 * ZOR_STANDARDS_DIR. The fixture points that variable at a temporary directory, fills it with
 * small files and captures reports. Null stands for both a missing folder and a refused name, and
 * only a refusal is reported, so the tests look at the reports as well as the list. The last two
 * tests do without the fixture, to cover the shipped standards and an override that leads nowhere,
 * and therefore clear the variable themselves.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ZorStdServices.h"
#include "ZorTestEnvironment.h"

namespace {

std::vector<std::string> Names(const ZorListValZorUnicodeString& iList) {
  std::vector<std::string> names;
  for (const ZorUnicodeString& name : iList) names.push_back(name.Std());
  return names;
}

// A standards directory of the test's own, named by $ZOR_STANDARDS_DIR.
class ZorStandardFiles : public ::testing::Test {
 protected:
  void SetUp() override { setenv("ZOR_STANDARDS_DIR", root.Path().c_str(), 1); }
  void TearDown() override { unsetenv("ZOR_STANDARDS_DIR"); }

  // Creates the parent folders first, so a path such as drafting/sub/inner.xml needs no
  // preparation by the test.
  void AddFile(const std::string& iRelative) {
    std::filesystem::path path = std::filesystem::path(root.Path()) / iRelative;
    std::filesystem::create_directories(path.parent_path());
    ZorWriteFile(path.string(), "<x/>");
  }

  // GetStandardFiles hands over a list the caller must delete; the unique_ptr does so and keeps
  // null testable.
  std::unique_ptr<ZorListValZorUnicodeString> List(const char* iFolder) {
    return std::unique_ptr<ZorListValZorUnicodeString>(ZorStdServices::GetStandardFiles(iFolder));
  }

  ZorTempDir root;
  ZorCheckCapture checks;
};

TEST_F(ZorStandardFiles, ListsTheFilesOfTheFolderSortedByName) {
  for (const char* file : {"drafting/b.XML", "drafting/A.xml", "drafting/c.txt", "drafting/.hidden",
                           "drafting/sub/inner.xml", "other/O.xml"})
    AddFile(file);

  auto list = List("drafting");
  ASSERT_NE(nullptr, list);
  // Regular files only, byte order; the sub-folder and its content are not entries to list.
  EXPECT_EQ((std::vector<std::string>{".hidden", "A.xml", "b.XML", "c.txt"}), Names(*list));
  EXPECT_TRUE(checks.Reports().empty());
}

TEST_F(ZorStandardFiles, EmptyFolderGivesAnEmptyListAndMissingFolderNull) {
  std::filesystem::create_directories(root.File("empty"));
  AddFile("plain.xml");

  // An existing folder without files gives a list of size 0, so callers can tell it from a folder
  // that is not there.
  auto empty = List("empty");
  ASSERT_NE(nullptr, empty);
  EXPECT_EQ(0, empty->Size());
  EXPECT_EQ(nullptr, List("absent"));
  EXPECT_EQ(nullptr, List("plain.xml"));  // a file is no folder
  EXPECT_TRUE(checks.Reports().empty());
}

struct RefusedFolder {
  const char* folder;
  const char* report;
};

class ZorStandardFolderNames : public ZorStandardFiles,
                               public ::testing::WithParamInterface<RefusedFolder> {};

TEST_P(ZorStandardFolderNames, NamesThatCouldLeaveTheDirectoryAreRefusedAndReported) {
  AddFile("drafting/ISO.xml");
  AddFile("secret/key.xml");
  // Null alone would also fit a missing folder; the report is what proves the name was refused.
  EXPECT_EQ(nullptr, List(GetParam().folder));
  EXPECT_EQ(std::vector<std::string>{GetParam().report}, checks.Texts());
}

// A name must be a single folder, so even drafting/sub is refused although it stays inside the
// directory. The absolute /etc matters because appending an absolute path to a std::filesystem
// path discards what stood before it. Backslashes are refused like slashes.
INSTANTIATE_TEST_SUITE_P(
    Refused, ZorStandardFolderNames,
    ::testing::Values(RefusedFolder{"", "standard folder name refused: \"\""},
                      RefusedFolder{".", "standard folder name refused: \".\""},
                      RefusedFolder{"..", "standard folder name refused: \"..\""},
                      RefusedFolder{"../secret", "standard folder name refused: \"../secret\""},
                      RefusedFolder{"drafting/..", "standard folder name refused: \"drafting/..\""},
                      RefusedFolder{"drafting/sub",
                                    "standard folder name refused: \"drafting/sub\""},
                      RefusedFolder{"/etc", "standard folder name refused: \"/etc\""},
                      RefusedFolder{"..\\secret", "standard folder name refused: \"..\\secret\""}));

TEST_F(ZorStandardFiles, ANulInTheNameIsRefused) {
  AddFile("drafting/ISO.xml");
  // The explicit length 10 keeps the NUL and the x after it; without it the string would end at
  // "drafting", a folder that exists and would be listed.
  std::unique_ptr<ZorListValZorUnicodeString> list(
      ZorStdServices::GetStandardFiles(ZorUnicodeString(std::string("drafting\0x", 10))));
  EXPECT_EQ(nullptr, list);
  EXPECT_EQ(1u, checks.Reports().size());
}

TEST(ZorShippedStandards, WithoutAnOverrideTheShippedStandardsAreListed) {
  // An empty variable must act like an unset one. The cast gives both list elements the same type,
  // without which the loop would not compile.
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    if (value)
      setenv("ZOR_STANDARDS_DIR", value, 1);
    else
      unsetenv("ZOR_STANDARDS_DIR");
    std::unique_ptr<ZorListValZorUnicodeString> drafting(
        ZorStdServices::GetStandardFiles("drafting"));
    std::unique_ptr<ZorListValZorUnicodeString> generative(
        ZorStdServices::GetStandardFiles("generativeparameters"));
    ASSERT_NE(nullptr, drafting);
    ASSERT_NE(nullptr, generative);
    EXPECT_EQ((std::vector<std::string>{"ANSI.xml", "ISO.xml", "JIS.xml"}), Names(*drafting));
    EXPECT_EQ((std::vector<std::string>{"Default.xml", "Sheetmetal.xml"}), Names(*generative));
  }
  unsetenv("ZOR_STANDARDS_DIR");
}

TEST(ZorShippedStandards, AnOverrideNamingNoDirectoryListsNothing) {
  ZorTempDir scratch;
  // The path lies in a fresh temporary directory but is never created. A set override is final: it
  // gives null and does not fall back to the shipped standards.
  setenv("ZOR_STANDARDS_DIR", scratch.File("none").c_str(), 1);
  EXPECT_EQ(nullptr, std::unique_ptr<ZorListValZorUnicodeString>(
                         ZorStdServices::GetStandardFiles("drafting")));
  unsetenv("ZOR_STANDARDS_DIR");
}

}  // namespace

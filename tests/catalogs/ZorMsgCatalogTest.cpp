// Message catalogs: parameters, default texts, faulty lines reported by file and line, reading
// once, and names that never become paths.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "ZorCheck.h"
#include "ZorMsgCatalog.h"
#include "ZorTestEnvironment.h"

namespace {

// Gives each test its own resource directory with a catalog "Dlg" in it, and captures the reports
// made meanwhile. The environment variable and the catalog cache outlive a test, so both are put
// back at the end.
class ZorCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = getenv("ZOR_RESOURCE_PATH");
    // Kept apart from the text, so that a variable that was set but empty is not confused with one
    // that was unset.
    _hadPath = path != nullptr;
    // Copied, because the setenv below may invalidate the pointer getenv returned.
    if (path) _savedPath = path;
    mkdir(resources.File("msgcatalog").c_str(), 0755);
    setenv("ZOR_RESOURCE_PATH", resources.Path().c_str(), 1);
    // Catalogs read by an earlier test would otherwise be served in place of this directory's
    // files.
    ZorMsgCatalog::ClearCache();
    // Covers a comment line, an indented key, a comment after the semicolon, escapes, a key with a
    // dot, a blank line and an empty text. The C++ escapes come off first: the file itself holds
    // \"/P1\" and \n as two characters each.
    Write("Dlg",
          "# The dialog's texts.\n"
          "Title = \"Manage Custom Lists\";\n"
          "  ListsWithSameName = \"Two lists are named \\\"/P1\\\".\";   # one parameter\n"
          "Swap = \"/P2 before /P1\";\n"
          "Many = \"/P1/P10/P2\";\n"
          "Warning.Title = \"Warning\";\n"
          "Lines = \"first\\nsecond\\ttab \\\\ back\";\n"
          "\n"
          "Empty = \"\";\n");
    // Tests compare the complete list of reports, so they must start from an empty one.
    checks.Clear();
  }
  void TearDown() override {
    if (_hadPath) {
      setenv("ZOR_RESOURCE_PATH", _savedPath.c_str(), 1);
    } else {
      unsetenv("ZOR_RESOURCE_PATH");
    }
    ZorMsgCatalog::ClearCache();
  }
  void Write(const std::string& iCatalog, const std::string& iContent) {
    ZorWriteFile(resources.File("msgcatalog/" + iCatalog + ".zmsg"), iContent);
  }
  // Passes the vector as pointer and count; parameter /P1 is iParams[0].
  static std::string Build(const char* iCatalog, const char* iKey,
                           std::vector<ZorUnicodeString> iParams = {}, const char* iDefault = "") {
    return ZorMsgCatalog::BuildMessage(iCatalog, iKey, iParams.data(),
                                       static_cast<int>(iParams.size()), iDefault)
        .Std();
  }

  ZorTempDir resources;
  ZorCheckCapture checks;

 private:
  std::string _savedPath;
  bool _hadPath = false;
};

struct MessageCase {
  const char* key;
  std::vector<ZorUnicodeString> params;
  const char* expected;
};

// "Many" shows that the whole number is read: /P1/P10/P2 gives "a", "j", "b". Taking /P10 as /P1
// followed by a 0 would give "aa0b". Parameters the text does not use are ignored without a
// report.
TEST_F(ZorCatalogTest, ParametersArePutInByNumber) {
  const MessageCase cases[] = {
      {"Title", {}, "Manage Custom Lists"},
      {"ListsWithSameName", {"Steel"}, "Two lists are named \"Steel\"."},
      {"Swap", {"one", "two"}, "two before one"},
      {"Many", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, "ajb"},
      {"Warning.Title", {}, "Warning"},
      {"Lines", {}, "first\nsecond\ttab \\ back"},
      {"Empty", {"unused"}, ""},
      {"Title", {"unused"}, "Manage Custom Lists"},
  };
  for (const MessageCase& c : cases) EXPECT_EQ(c.expected, Build("Dlg", c.key, c.params)) << c.key;
  EXPECT_TRUE(checks.Texts().empty());
}

// A default text goes through the same parameter replacement as a catalog text, so its /P1 without
// a parameter stays and is reported as well. The expected reports stand in the order of the three
// calls: two for the first, one for each of the others.
TEST_F(ZorCatalogTest, MissingCatalogOrKeyGivesTheDefaultWithItsParameters) {
  EXPECT_EQ("No list /P1 named x", Build("Dlg", "Nothing", {}, "No list /P1 named x"));
  EXPECT_EQ("Default for Steel", Build("Absent", "Title", {"Steel"}, "Default for /P1"));
  EXPECT_EQ("", Build("Dlg", "Nothing"));
  EXPECT_EQ((std::vector<std::string>{
                "message \"Nothing\" not found in catalog Dlg",
                "message \"Nothing\" of catalog Dlg uses /P1 but 0 parameters were given",
                "message catalog \"Absent\" not found in the resources (msgcatalog/Absent.zmsg)",
                "message \"Nothing\" not found in catalog Dlg"}),
            checks.Texts());
}

TEST_F(ZorCatalogTest, ParameterBeyondThoseGivenStaysAndIsReported) {
  EXPECT_EQ("/P2 before one", Build("Dlg", "Swap", {"one"}));
  EXPECT_EQ((std::vector<std::string>{
                "message \"Swap\" of catalog Dlg uses /P2 but 1 parameter was given"}),
            checks.Texts());
}

TEST_F(ZorCatalogTest, CatalogNamesNeverBecomePaths) {
  // Lies one level above msgcatalog, just where "../Secret" would lead if the name were joined to
  // the directory. Getting "fallback" instead of "secret" proves the file was not used.
  ZorWriteFile(resources.File("Secret.zmsg"), "Title = \"secret\";\n");
  const char* refused[] = {"../Secret", "sub/Dlg", "..", ""};
  for (const char* name : refused) {
    checks.Clear();
    EXPECT_EQ("fallback", Build(name, "Title", {}, "fallback"));
    EXPECT_EQ((std::vector<std::string>{
                  std::string("message catalog name refused, a plain name is expected: \"") + name +
                  "\""}),
              checks.Texts());
  }
}

TEST_F(ZorCatalogTest, CatalogIsReadOnce) {
  EXPECT_EQ("Manage Custom Lists", Build("Dlg", "Title"));
  // The changed file has no effect until ClearCache; the second call still answers from the first
  // reading.
  Write("Dlg", "Title = \"Changed\";\n");
  EXPECT_EQ("Manage Custom Lists", Build("Dlg", "Title"));
  ZorMsgCatalog::ClearCache();
  EXPECT_EQ("Changed", Build("Dlg", "Title"));
}

// Lookup gives the raw text, with /P1 and /P2 left in place, and tells failure by its result
// alone. Even a refused name leaves no report here, unlike in BuildMessage.
TEST_F(ZorCatalogTest, LookupIsSilent) {
  ZorUnicodeString text;
  EXPECT_TRUE(ZorMsgCatalog::Lookup("Dlg", "Swap", text));
  EXPECT_EQ("/P2 before /P1", text.Std());
  EXPECT_FALSE(ZorMsgCatalog::Lookup("Dlg", "Nothing", text));
  EXPECT_FALSE(ZorMsgCatalog::Lookup("Absent", "Title", text));
  EXPECT_FALSE(ZorMsgCatalog::Lookup("../Dlg", "Title", text));
  EXPECT_TRUE(checks.Texts().empty());
}

struct BadLineCase {
  const char* label;
  const char* line;
  const char* report;  // after "Bad.zmsg:2: "
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadLineCase. It makes failures show the label.
void PrintTo(const BadLineCase& iCase, std::ostream* ioOut) {
  *ioOut << iCase.label;
}

class ZorBadCatalogLine : public ZorCatalogTest,
                          public ::testing::WithParamInterface<BadLineCase> {};

TEST_P(ZorBadCatalogLine, IsReportedWithFileAndLineAndTheOtherLinesStay) {
  Write("Bad", std::string("Before = \"kept\";\n") + GetParam().line + "\nAfter = \"kept too\";\n");
  EXPECT_EQ("kept", Build("Bad", "Before"));
  EXPECT_EQ("kept too", Build("Bad", "After"));
  // One report although two messages were asked for: the catalog is parsed once.
  EXPECT_EQ((std::vector<std::string>{std::string("Bad.zmsg:2: ") + GetParam().report +
                                      "; line ignored"}),
            checks.Texts());
}

const BadLineCase kBadLines[] = {
    {"NoKey", "= \"text\";", "a key expected, found \"= \"text\";\""},
    {"NoEquals", "Title \"text\";", "\"=\" expected after the key \"Title\""},
    {"NoQuote", "Title = text;", "a quoted text expected after \"Title =\""},
    {"Unterminated", "Title = \"text;", "the text of \"Title\" does not end with a quote"},
    {"UnknownEscape", "Title = \"a\\qb\";", "unknown escape \"\\q\" in the text of \"Title\""},
    {"NoSemicolon", "Title = \"text\"", "\";\" expected after the text of \"Title\""},
    {"TrailingText", "Title = \"text\"; more", "unexpected \"more\" after the text of \"Title\""},
    {"DuplicateKey", "Before = \"again\";",
     "duplicate key \"Before\" (first at line 1), the first is kept"},
};

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ZorBadCatalogLine, ::testing::ValuesIn(kBadLines),
                         [](const auto& iInfo) { return std::string(iInfo.param.label); });

}  // namespace

/*
 * Checks the lists of standards and fonts offered to scripts, first through direct calls to
 * ZorDbsServices and then through the script functions. Standards come from XML files in a folder,
 * in some lists followed by the current standard held in a settings repository, and fonts come
 * from a font catalogue. A test therefore sets up its files, settings or catalogue before it asks
 * for the list. Catalogue and record overrides last for the scope they are declared in, so the
 * block structure of the font tests matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ZorDbsServices.h"
#include "ZorScriptFunctionsFixture.h"
#include "ZorSysSettingRepository.h"
#include "services/ZorServicesTestHooks.h"

namespace {

// Turns platform strings into standard ones, keeping their order, so that a whole list can be
// compared at once and a wrong order fails too.
std::vector<std::string> Texts(const ZorListValZorUnicodeString& iList) {
  std::vector<std::string> texts;
  for (const ZorUnicodeString& text : iList) texts.push_back(text.Std());
  return texts;
}

// --- ZorDbsServices::GetXmlFilesNames --------------------------------------------------------

struct XmlListing {
  std::vector<std::string> files;
  // Zero cuts the extension off the listed names, and 1 keeps it.
  unsigned char keepExtension;
  std::vector<std::string> names;
};

class ZorXmlFilesNames : public ZorScriptFunctionsTest,
                         public ::testing::WithParamInterface<XmlListing> {};

TEST_P(ZorXmlFilesNames, ListsXmlFilesOnceAndSorted) {
  // Needed for the case without files: the folder must exist and be empty there, because a missing
  // folder is a failure and not an empty list.
  std::filesystem::create_directories(standards.File("folder"));
  for (const std::string& file : GetParam().files) AddStandardFile("folder/" + file);
  // The old entry must be gone afterwards, which shows that the list is replaced and not appended
  // to.
  ZorListValZorUnicodeString names{"stale"};
  EXPECT_EQ(S_OK, ZorDbsServices::GetXmlFilesNames("folder", GetParam().keepExtension, names));
  EXPECT_EQ(GetParam().names, Texts(names));
  EXPECT_TRUE(checks.Reports().empty());
}

// Duplicates are judged on the name as it is listed. A.xml and A.XML both become A without the
// extension, but stay two names with it, A.XML first because capital X sorts before small x. Such
// pairs need a file system that tells case apart. ISOxml is left out for want of the dot. 10 comes
// before 9 because the first bytes decide, and the name starting with byte c3 follows all the
// plain letters.
INSTANTIATE_TEST_SUITE_P(
    Folders, ZorXmlFilesNames,
    ::testing::Values(
        XmlListing{{"A.xml", "b.XML", "c.txt"}, 0, {"A", "b"}},
        XmlListing{{"A.xml", "b.XML", "c.txt"}, 1, {"A.xml", "b.XML"}},
        // The extension's case makes two files of one standard: it is listed once.
        XmlListing{{"A.xml", "A.XML", "b.xml"}, 0, {"A", "b"}},
        XmlListing{{"A.xml", "A.XML", "b.xml"}, 1, {"A.XML", "A.xml", "b.xml"}},
        XmlListing{{"ISO.xml.bak", "notes.xmlx", "ISOxml", "ISO.xml"}, 0, {"ISO"}},
        // Names too short for the extension are skipped; ".xml" alone names no standard.
        XmlListing{{"x", "ab", "xml", ".xml", "a.xml", "Z.Xml"}, 0, {"Z", "a"}},
        XmlListing{{"x", "ab", "xml", ".xml", "a.xml", "Z.Xml"}, 1, {".xml", "Z.Xml", "a.xml"}},
        // The platform string's order: bytes, so digits before capitals before small letters.
        XmlListing{{"b.xml", "B.xml", "a.xml", "10.xml", "9.xml", "\xc3\x89tat.xml"},
                   0,
                   {"10", "9", "B", "a", "b", "\xc3\x89tat"}},
        XmlListing{{"readme.txt"}, 0, {}}, XmlListing{{}, 1, {}}));

TEST_F(ZorScriptFunctionsTest, XmlFilesNamesOfAMissingFolderFailAndListNothing) {
  AddStandardFile("drafting/ISO.xml");
  ZorListValZorUnicodeString names{"stale"};
  EXPECT_EQ(E_FAIL, ZorDbsServices::GetXmlFilesNames("absent", 0, names));
  EXPECT_TRUE(names.IsEmpty());
  EXPECT_TRUE(checks.Reports().empty());

  // The failed call above emptied the list, so it needs an entry again to show that the next
  // failure clears it too.
  names.Append("stale");
  // Fails like the absent folder, but also leaves a check report, which a folder that is merely
  // missing does not.
  EXPECT_EQ(E_FAIL, ZorDbsServices::GetXmlFilesNames("../drafting", 0, names));
  EXPECT_TRUE(names.IsEmpty());
  EXPECT_EQ(std::vector<std::string>{"standard folder name refused: \"../drafting\""},
            checks.Texts());
}

// --- ZorDbsServices::SortFontNames
// ----------------------------------------------------------------

TEST(ZorSortFontNames, OrdersByThePlatformStringAndNullsFirst) {
  struct Case {
    const char* a;  // null for a null pointer
    const char* b;
    int result;
  } cases[] = {{"Arial", "Courier", -1}, {"Courier", "Arial", 1}, {"Arial", "Arial", 0},
               {"arial", "Arial", 1},    {"", "A", -1},           {nullptr, "A", -1},
               {"A", nullptr, -1},       {nullptr, nullptr, -1}};
  for (const Case& c : cases) {
    // Both strings exist in every case, and a null entry is passed on as a null pointer instead of
    // their address. This keeps the empty text and null apart as different inputs.
    ZorUnicodeString a(c.a ? c.a : ""), b(c.b ? c.b : "");
    EXPECT_EQ(c.result, ZorDbsServices::SortFontNames(c.a ? &a : nullptr, c.b ? &b : nullptr))
        << (c.a ? c.a : "null") << " " << (c.b ? c.b : "null");
  }
}

// --- the standard lists
// ---------------------------------------------------------------------------

typedef ZorScriptFunctionsTest ZorScriptStandards;

TEST_F(ZorScriptStandards, ListTheDraftingAndGenerativeParameterStandards) {
  // The two functions read different folders, so neither list may show names of the other. The
  // file with the capital extension counts and the text file does not.
  for (const char* file :
       {"drafting/ISO.xml", "drafting/ANSI.XML", "drafting/notes.txt",
        "generativeparameters/Sheetmetal.xml", "generativeparameters/Default.xml"})
    AddStandardFile(file);
  EXPECT_EQ(JsonList({"ANSI", "ISO"}), Eval("GetListOfDraftingStdForJSFile([])"));
  EXPECT_EQ(JsonList({"Default", "Sheetmetal"}), Eval("GetListOfGenParamStdForJSFile([])"));
  // Parameters are not used.
  EXPECT_EQ(JsonList({"ANSI", "ISO"}), Eval("GetListOfDraftingStdForJSFile(['x', 1], 2)"));
}

// ZorDbsServices answers a missing folder with E_FAIL, but a script sees just an empty array, and
// nothing is reported.
TEST_F(ZorScriptStandards, AMissingFolderGivesAnEmptyArray) {
  EXPECT_EQ("[]", Eval("GetListOfDraftingStdForJSFile([])"));
  EXPECT_EQ("[]", Eval("GetListOfGenParamStdForJSFile([])"));
  EXPECT_TRUE(checks.Reports().empty());
}

// Pairs a script function with the settings repository whose "standard" attribute supplies the
// extra entry of its list.
struct CurrentStandardList {
  const char* function;
  const char* repository;
};

class ZorScriptCurrentStandard : public ZorScriptFunctionsTest,
                                 public ::testing::WithParamInterface<CurrentStandardList> {
 protected:
  void SetStandard(const char* iStandard) {
    ZorSysSettingRepository* pSysRep =
        ZorSysSettingRepository::GetRepository(GetParam().repository);
    // A fatal check in a helper leaves only the helper. The test body goes on, and its next list
    // comparison then runs with the old setting.
    ASSERT_NE(nullptr, pSysRep);
    ZorUnicodeString standard(iStandard);
    ASSERT_EQ(1, pSysRep->WriteAttr("standard", &standard));
  }
  // Calls the script function anew each time, so a standard written just before is expected in the
  // result.
  std::string List() { return Eval(std::string(GetParam().function) + "([])"); }
};

TEST_P(ZorScriptCurrentStandard, ComesLastUnlessItIsListedAlready) {
  AddStandardFile("drafting/ISO.xml");
  AddStandardFile("drafting/ANSI.xml");
  // No file named JIS exists, so the entry can come only from the setting. Each later write
  // replaces the one before, which is why JIS is gone from the next list.
  SetStandard("JIS");
  EXPECT_EQ(JsonList({"ANSI", "ISO", "JIS"}), List());
  SetStandard("AAA");  // appended after the sorted names, not sorted in
  EXPECT_EQ(JsonList({"ANSI", "ISO", "AAA"}), List());
  SetStandard("ISO");
  EXPECT_EQ(JsonList({"ANSI", "ISO"}), List());
  SetStandard("iso");  // another text than ISO
  EXPECT_EQ(JsonList({"ANSI", "ISO", "iso"}), List());
  // An empty setting is still an entry: the list ends with an empty text and does not stop at the
  // two files.
  SetStandard("");
  EXPECT_EQ(JsonList({"ANSI", "ISO", ""}), List());
}

TEST_P(ZorScriptCurrentStandard, WithoutAFolderOnlyTheCurrentStandardIsListed) {
  // Must come before the first SetStandard, since it reads the value that holds when nothing has
  // been written. It also relies on no setting being carried over from another test.
  EXPECT_EQ(JsonList({"ISO"}), List());  // the declared default
  SetStandard("JIS");
  EXPECT_EQ(JsonList({"JIS"}), List());
  SetStandard("");
  EXPECT_EQ(JsonList({""}), List());
}

// Both tests run for each of the three pairs. The functions share the drafting folder and differ
// in the repository they take the current standard from.
INSTANTIATE_TEST_SUITE_P(
    Applications, ZorScriptCurrentStandard,
    ::testing::Values(CurrentStandardList{"GetListOfDraftingDrwStdForJSFile", "DraftingOptions"},
                      CurrentStandardList{"GetListOfDraftingLayoutStdForJSFile",
                                          "ZorPavToolsOptions"},
                      CurrentStandardList{"GetListOfDraftingTolStdForJSFile", "ZorTPSEditor"}));

// --- fonts
// ----------------------------------------------------------------------------------------

typedef ZorScriptFunctionsTest ZorScriptFonts;

TEST_F(ZorScriptFonts, OutlineFacesGiveTheirFamilyAndBitmapFacesTheirFileName) {
  // Eleven faces shrink to seven names. The ending _Italic is dropped only for flags 0, 1, so
  // Sans_Italic becomes Sans and merges with Sans.font, while Serif_Italic with 1, 1 and
  // Mono_Italic with 0, 0 keep theirs. Zeta Regular is listed as Alpha, since the family counts
  // and not the face name.
  ZorFontCatalogueOverride fonts({
      ZorFontFace::Outline("DejaVu Sans Bold", "DejaVu Sans"),
      ZorFontFace::Outline("DejaVu Sans", "DejaVu Sans"),  // the same family once
      ZorFontFace::Outline("Zeta Regular", "Alpha"),
      ZorFontFace::Outline("Nameless", ""),           // no family: left out
      ZorFontFace::Bitmap("Sans_Italic.font", 0, 1),  // italic only: its family's name
      ZorFontFace::Bitmap("Serif_Italic.font", 1, 1), ZorFontFace::Bitmap("Mono_Italic.font", 0, 0),
      ZorFontFace::Bitmap("Fixed.font", 0, 0), ZorFontFace::Bitmap("Fixed_Bold.font", 1, 0),
      ZorFontFace::Bitmap("Sans.font", 0, 0),  // the same name as the italic face
      ZorFontFace::Bitmap(".font", 0, 0),      // empty once ".font" is gone: left out
  });
  EXPECT_EQ(JsonList({"Alpha", "DejaVu Sans", "Fixed", "Fixed_Bold", "Mono_Italic", "Sans",
                      "Serif_Italic"}),
            Eval("GetListOfAvailableFontsForJSFile([])"));
  EXPECT_TRUE(checks.Reports().empty());
}

TEST_F(ZorScriptFonts, AnEmptyCatalogueGivesAnEmptyArray) {
  // An empty override is not the same as having none, in which case the machine's own fonts would
  // be listed.
  ZorFontCatalogueOverride none({});
  EXPECT_EQ("[]", Eval("GetListOfAvailableFontsForJSFile([])"));
}

TEST_F(ZorScriptFonts, RecordingOrReplayingListsTheThreeTestFonts) {
  // Gives the catalogue a font that is not among the test fonts, so a list read from it would be
  // noticed.
  ZorFontCatalogueOverride fonts({ZorFontFace::Outline("Gothic", "Gothic")});
  const std::string testFonts = JsonList({"TestFont1", "TestFont2", "TestFont3"});
  {
    // The inner block ends this mode before the next one is set.
    ZorRecordOverride replay(ZorRecordOverride::Replay);
    EXPECT_EQ(testFonts, Eval("GetListOfAvailableFontsForJSFile([])"));
  }
  {
    ZorRecordOverride capture(ZorRecordOverride::Capture);
    EXPECT_EQ(testFonts, Eval("GetListOfAvailableFontsForJSFile([])"));
  }
  {
    // Hides Gothic behind an empty catalogue to show that the three names do not depend on any
    // font being present.
    ZorFontCatalogueOverride none({});
    ZorRecordOverride replay(ZorRecordOverride::Replay);
    EXPECT_EQ(testFonts, Eval("GetListOfAvailableFontsForJSFile([])"));
  }
  // With the inner overrides gone, the outer catalogue is in force again and is read normally.
  EXPECT_EQ(JsonList({"Gothic"}), Eval("GetListOfAvailableFontsForJSFile([])"));
}

// Runs without an override and so needs DejaVu Sans installed on the machine. Comparing neighbours
// with a strict less-than proves both the order and the absence of duplicates, as two equal names
// would fail it.
TEST_F(ZorScriptFonts, TheMachineFontsAreListedSortedAndOnce) {
  EXPECT_EQ("true",
            Eval("(function () { var f = GetListOfAvailableFontsForJSFile([]);"
                 "  if (f.length === 0 || f.indexOf('DejaVu Sans') < 0) return false;"
                 "  for (var i = 1; i < f.length; i++) if (!(f[i - 1] < f[i])) return false;"
                 "  return true; })()"));
}

}  // namespace

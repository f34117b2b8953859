// Each concrete chooser, made by name as a page makes it, keeps its choice under its own keys of
// its own repository and offers its own static names, PLM type and filters. One row per chooser:
// a key or a repository given to the wrong chooser shows as a value in the wrong place.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ZorPLMChooserFixture.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSettingInfo.h"
#include "ZorSettingRepository.h"

namespace {

// The rows of kChoosers fill this by position, and most fields are plain strings, so two swapped
// keys still compile. Keep the order of the fields and of the rows in step.
struct ChooserCase {
  const char* className;
  const char* repository;
  const char* nameKey;
  const char* addKey;
  const char* removeKey;
  const char* countKey;
  const char* namesKey;
  const char* idsKey;
  const char* isPLMKey;    // null: always a reference, nothing stored
  bool draftingStandards;  // else the single name ""
  // Row in the static names: 1 is "JIS" after "ISO", and 0 is the single empty name.
  int defaultIndex;
  const char* objectType;
  // True if the objects offered are narrowed by the two drafting attribute pairs, false if the
  // type alone decides.
  bool draftingRepresentationFilters;
};

// The first three choosers share their list keys but have different repositories, while the last
// three share one repository and differ in their keys. Either kind of mix-up therefore lands in a
// place that another row checks.
const ChooserCase kChoosers[] = {
    {"ZorDftTemplateStandardsVID", "DraftingTemplateOptions", "standard", "StandardPLMAdd",
     "StandardPLMRemove", "NumOfStandardPLM", "StandardPLM", "StandardPLMID", "IsStandardPLM", true,
     1, "DIFStandardRep", false},
    {"ZorDifWemStandardsVID", "ZorTPSEditor", "standard_PLM", "StandardPLMAdd", "StandardPLMRemove",
     "NumOfStandardPLM", "StandardPLM", "StandardPLMID", "IsStandardPLM", true, 1, "DIFStandardRep",
     false},
    {"ZorVusSheetPLMStandardsVID", "PLMEditorColor", "standard", "StandardPLMAdd",
     "StandardPLMRemove", "NumOfStandardPLM", "StandardPLM", "StandardPLMID", "IsStandardPLM", true,
     1, "DIFStandardRep", false},
    {"ZorDrwFrameTemplateVID", "DraftingOptions", "FrameTemplate", "FrameTemplateAdd",
     "FrameTemplateRemove", "NumOfFrameTemplates", "FrameTemplates", "FrameTemplateIDs", nullptr,
     false, 0, "OskRepReference", true},
    {"ZorDrwRevisionTableTemplateVID", "DraftingOptions", "RevisionTableTemplate",
     "RevisionTableTemplateAdd", "RevisionTableTemplateRemove", "NumOfRevisionTableTemplates",
     "RevisionTableTemplates", "RevisionTableTemplateIDs", nullptr, false, 0, "OskRepReference",
     true},
    {"ZorDrwTitleBlockTemplateVID", "DraftingOptions", "TitleBlockTemplate",
     "TitleBlockTemplateAdd", "TitleBlockTemplateRemove", "NumOfTitleBlockTemplates",
     "TitleBlockTemplates", "TitleBlockTemplateIDs", nullptr, false, 0, "OskRepReference", true},
};

class ZorPLMChooserFamily : public ZorPLMChooserTest,
                            public ::testing::WithParamInterface<ChooserCase> {};

// Reads a property by name through the introspection adapter. A failed read is recorded as a test
// failure, and the function still returns.
std::string Text(ZorDbsSheetPLMStandardsVID* ipChooser, const char* iProperty) {
  ZorSYPValue value;
  EXPECT_EQ(S_OK, ipChooser->GetIntrospectableAdapter()->GetPropertyValue(iProperty, value));
  return value.ToString().Std();
}

TEST_P(ZorPLMChooserFamily, KeepsItsChoiceUnderItsOwnKeys) {
  const ChooserCase& c = GetParam();
  ZorDbsSheetPLMStandardsVID_var page = Open(c.className);
  ASSERT_TRUE(page);
  EXPECT_EQ(c.nameKey, Text(page, "RepresentationSetting"));
  EXPECT_EQ(c.addKey, Text(page, "RepresentationPLMAddSetting"));
  EXPECT_EQ(c.removeKey, Text(page, "RepresentationPLMRemoveSetting"));
  // Compared by address, which relies on GetRepository() giving the same object each time for the
  // same name.
  EXPECT_EQ(ZorSettingRepository::GetRepository(c.repository, 0, 1, nullptr),
            page->GetSettingRepository());

  EXPECT_EQ(S_OK, page->SetSysRepresentationName("Chosen"));
  // Written through the page but read from the repository by its raw key. A getter and a setter
  // that shared the same wrong key would agree with each other and still fail here.
  EXPECT_EQ("Chosen", StoredText(c.repository, c.nameKey));
  EXPECT_EQ(S_OK, page->SetSysRepresentationPLMList({"First", "Second"}));
  // Names and identifiers share one count key, so both lists are given two entries and the count
  // stays right for either array.
  EXPECT_EQ(S_OK, page->SetSysRepresentationPLMIDList({"T/1/A", "T/2/A"}));
  EXPECT_EQ((std::vector<std::string>{"First", "Second"}),
            StoredList(c.repository, c.countKey, c.namesKey));
  EXPECT_EQ((std::vector<std::string>{"T/1/A", "T/2/A"}),
            StoredList(c.repository, c.countKey, c.idsKey));
  const unsigned char off = 0;
  EXPECT_EQ(S_OK, page->SetSysRepresentationPLMAdd(off));
  EXPECT_EQ(0, StoredInt(c.repository, c.addKey));
  EXPECT_EQ(S_OK, page->SetSysRepresentationPLMRemove(off));
  EXPECT_EQ(0, StoredInt(c.repository, c.removeKey));

  const unsigned char on = 1;
  // Starts at 7, neither 0 nor 1, so the getter has to write the value for the last check to pass.
  unsigned char isPLM = 7;
  if (c.isPLMKey) {
    EXPECT_EQ(S_OK, page->SetSysIsRepresentationPLM(on));
    EXPECT_EQ(1, StoredInt(c.repository, c.isPLMKey));
    EXPECT_EQ(S_OK, page->GetSysIsRepresentationPLM(isPLM));
  } else {
    // A chooser with no static alternative has no flag to store: setting it and asking for its
    // information are refused, yet the getter succeeds and answers 1.
    EXPECT_EQ(E_NOTIMPL, page->SetSysIsRepresentationPLM(on));
    ZorSettingInfo info;
    EXPECT_EQ(E_NOTIMPL, page->GetSysIsRepresentationPLMInfo(info));
    EXPECT_EQ(S_OK, page->GetSysIsRepresentationPLM(isPLM));
  }
  EXPECT_EQ(1, isPLM);
  // None of the calls above, the refused ones included, may trip an internal check.
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_P(ZorPLMChooserFamily, OffersItsOwnNamesTypeAndFilters) {
  const ChooserCase& c = GetParam();
  ZorDbsSheetPLMStandardsVID_var page = Open(c.className);
  ASSERT_TRUE(page);
  EXPECT_EQ(c.defaultIndex, page->GetDefaultIndex());

  ZorTempDir standards;
  std::filesystem::create_directories(standards.File("drafting"));
  for (const char* file : {"ISO.xml", "JIS.xml"})
    ZorWriteFile(standards.File(std::string("drafting/") + file), "<Standard/>");
  // Set after the page is opened, so the directory has to be read when the names are asked for.
  // The files give their names without the extension.
  setenv("ZOR_STANDARDS_DIR", standards.Path().c_str(), 1);
  // A leftover entry, here and in the filters below, shows that the call replaces the list and
  // does not append to it.
  ZorListValZorUnicodeString names = {"stale"};
  page->GetStaticListOfTypedFolder(names);
  unsetenv("ZOR_STANDARDS_DIR");
  // Choosers of templates ignore the directory and offer one empty name.
  const ZorListValZorUnicodeString expectedNames = c.draftingStandards
                                                       ? ZorListValZorUnicodeString{"ISO", "JIS"}
                                                       : ZorListValZorUnicodeString{""};
  EXPECT_EQ(expectedNames, names);

  ZorListValZorString types;
  ZorListValZorListValZorUnicodeString filters;
  filters.Append({"stale", "entry"});
  EXPECT_EQ(S_OK, page->GetTemplateKnowledgeTypes(types, filters));
  EXPECT_EQ(ZorListValZorString{c.objectType}, types);
  ZorListValZorListValZorUnicodeString expected;
  if (c.draftingRepresentationFilters) {
    // The order counts too, as the lists are compared entry by entry.
    expected.Append({"V_discipline", "Drafting"});
    expected.Append({"V_usage", "DraftingRepresentation"});
  }
  EXPECT_EQ(expected, filters);
}

INSTANTIATE_TEST_SUITE_P(Choosers, ZorPLMChooserFamily, ::testing::ValuesIn(kChoosers),
                         [](const ::testing::TestParamInfo<ChooserCase>& iCase) {
                           // Test names must be unique and free of blanks and punctuation, which
                           // these class names are; a failure then tells which chooser it
                           // concerns.
                           return std::string(iCase.param.className);
                         });

}  // namespace

// The combo and the selection index rule of the representation choosers, and the typed setting
// accessors behind them.

#include <gtest/gtest.h>

#include <filesystem>

#include "ZorDbsPLMSettingAccessors.h"
#include "ZorDftTemplateStandardsVID.h"
#include "ZorPLMChooserFixture.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorStdServices.h"
#include "ZorSysSettingRepository.h"
#include "ZorVidImageAndLabelData.h"

namespace {

// Drives standards and template chooser pages, and checks how stored settings become combo rows, a
// selected row and flags, and how a changed selection goes back into the settings. Most tests
// first put a count, names, identifiers, a current name and a flag into the repository and only
// then open a page, because opening is when the page reads its lists. Later tests call the page's
// accessors directly and compare both the return code and the texts gathered in checks. Opening a
// page can itself report, so checks is cleared before a step whose reports are compared exactly.
// Two parameterised suites run the index rule and the mapping of return codes over tables.
class ZorPLMChooserSelection : public ZorPLMChooserTest {
 protected:
  // Stores references of the drafting template standards chooser directly.
  void StoreStandards(const std::vector<std::string>& iNames, const std::vector<std::string>& iIDs,
                      const std::string& iCurrent, int iIsPLM) {
    ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository(kRep);
    // The count comes from the names alone, and both lists are read with it, so a shorter iIDs
    // would leave an identifier list that reads short.
    unsigned int count = static_cast<unsigned int>(iNames.size());
    // A failed ASSERT leaves only this helper; the calling test goes on with whatever was stored
    // so far.
    ASSERT_EQ(1, rep->WriteAttr("NumOfStandardPLM", &count, 1));
    std::vector<ZorUnicodeString> names(iNames.begin(), iNames.end());
    std::vector<ZorUnicodeString> ids(iIDs.begin(), iIDs.end());
    // An empty list is stored as the count 0 alone, since data() of an empty vector may be null.
    if (!names.empty()) {
      ASSERT_EQ(1, rep->WriteAttr("StandardPLM", names.data(), static_cast<int>(names.size())));
    }
    if (!ids.empty()) {
      ASSERT_EQ(1, rep->WriteAttr("StandardPLMID", ids.data(), static_cast<int>(ids.size())));
    }
    // Holds a static name when iIsPLM is 0 and an identifier otherwise; the reference's display
    // name is never the stored choice.
    WriteText(kRep, "standard", iCurrent);
    ASSERT_EQ(1, rep->WriteAttr("IsStandardPLM", &iIsPLM, 1));
  }
  static constexpr const char* kRep = "DraftingTemplateOptions";
};

// The shipped standards are ANSI.xml, ISO.xml and JIS.xml: ANSI.xml is no "ANSI-ASME" file.
TEST_F(ZorPLMChooserSelection, TheComboListsStaticNamesWithFolderImagesThenReferences) {
  StoreStandards({"Company ISO"}, {"DIFStandardRep/STD-ISO/A"}, "ISO", 0);
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDftTemplateStandardsVID");
  ZorVidCtlComboBox* combo = Combo(page);
  // The reference shows its name, "Company ISO", and not its identifier.
  EXPECT_EQ((std::vector<std::string>{"ISO", "JIS", "Company ISO"}), ZorLabels(combo));
  std::vector<std::string> images;
  for (int i = 0; i < 3; ++i) {
    ZorBaseUnknown_var item = combo->GetItems()->GetAt(i);
    auto* data = dynamic_cast<ZorVidImageAndLabelData*>(item.Get());
    ASSERT_TRUE(data);
    images.push_back(data->GetImageName().Std());
    // The tooltip repeats the label for static rows and references alike.
    EXPECT_EQ(data->GetLabel(), data->GetToolTip());
  }
  EXPECT_EQ((std::vector<std::string>{"I_D3M_Folder", "I_D3M_Folder", "I_D3M_Database"}), images);
  // "ISO" with the flag 0 is looked up among the static names, where it is the first.
  EXPECT_EQ(0, combo->GetSelectedRow());
}

TEST_F(ZorPLMChooserSelection, StaticListOfStandardsFollowsTheStandardFiles) {
  ZorTempDir standards;
  std::filesystem::create_directories(standards.File("drafting"));
  // Six files, four of them accepted: DIN.xml is no known standard, and iso.xml fails because the
  // match is case-sensitive.
  for (const char* file : {"ANSI-ASME.xml", "ISO", "ISO.xml", "JIS.xml", "DIN.xml", "iso.xml"})
    ZorWriteFile(standards.File(std::string("drafting/") + file), "<Standard/>");
  // Must be set before the page opens, as the list is built then. It is removed right after, so
  // that later tests in this process see the shipped standards again; the rows already built stay
  // as they are.
  setenv("ZOR_STANDARDS_DIR", standards.Path().c_str(), 1);
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorVusSheetPLMStandardsVID");
  unsetenv("ZOR_STANDARDS_DIR");
  // Sorted by file name; both "ISO" and "ISO.xml" count; other names are skipped.
  EXPECT_EQ((std::vector<std::string>{"ANSI-ASME", "ISO", "ISO", "JIS"}), ZorLabels(Combo(page)));
}

// The stored IsPLM flag alone says which list the current name is looked up in.
struct IndexCase {
  // Becomes the end of the generated test name, so it must be unique and hold letters, digits or
  // underscores only.
  const char* name;
  // The text stored under "standard": a static name or a reference's identifier.
  const char* current;
  int isPLM;
  // The expected combo row, or -1 when the name is not in the list that was searched.
  int index;
};

class ZorPLMChooserIndexRule : public ZorPLMChooserSelection,
                               public ::testing::WithParamInterface<IndexCase> {};

// References follow the static names, so a reference's row is the number of static names plus its
// own position. With ISO and JIS in front, KEY-2 at position 1 lands on row 2 + 1 = 3.
TEST_P(ZorPLMChooserIndexRule, FindsTheCurrentNameInTheListTheFlagNames) {
  // A reference named like a static name has its own entry.
  StoreStandards({"ISO", "Company"}, {"KEY-1", "KEY-2"}, GetParam().current, GetParam().isPLM);
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDftTemplateStandardsVID");
  EXPECT_EQ((std::vector<std::string>{"ISO", "JIS", "ISO", "Company"}), ZorLabels(Combo(page)));
  EXPECT_EQ(GetParam().index, page->GetSelectedRepresentationIndex());
  // The combo must show the same row that the page computes, including -1 for no selection.
  EXPECT_EQ(GetParam().index, Combo(page)->GetSelectedRow());
}

// "ISO" with the flag set gives -1 although two rows carry that label: the search then runs over
// the identifiers KEY-1 and KEY-2 only. In the same way KEY-1 with the flag 0 is searched among
// ISO and JIS and is not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZorPLMChooserIndexRule,
    ::testing::Values(IndexCase{"StaticName", "JIS", 0, 1}, IndexCase{"Reference", "KEY-2", 1, 3},
                      IndexCase{"ReferenceNamedLikeAStaticName", "KEY-1", 1, 2},
                      IndexCase{"StaticNameWithTheFlagSet", "ISO", 1, -1},
                      IndexCase{"ReferenceWithTheFlagCleared", "KEY-1", 0, -1},
                      IndexCase{"FlagOfTwoReadsAsSet", "KEY-2", 2, 3},
                      IndexCase{"Unknown", "DIN", 0, -1}),
    [](const ::testing::TestParamInfo<IndexCase>& i) { return std::string(i.param.name); });

TEST_F(ZorPLMChooserSelection, ChoosingAnEntryStoresItsNameOrItsIdentifierAndTheFlag) {
  // Gives the rows ISO (0), JIS (1) and the reference ISO (2), so a label alone could not tell row
  // 0 from row 2.
  StoreStandards({"ISO"}, {"KEY-1"}, "ISO", 0);
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDftTemplateStandardsVID");
  int removeNotices = 0, indexNotices = 0;
  // Each comparison adds 1 or 0, so the two counters separate the notices by property name.
  page->GetIntrospectableAdapter()->AddPropertyListener([&](ZorBaseUnknown&, const char* iName) {
    removeNotices += std::string(iName) == "RemovePLMEnableFlag";
    indexNotices += std::string(iName) == "SelectedRepresentationIndex";
  });
  page->SetSelectedRepresentationIndex(2);  // the reference named "ISO"
  EXPECT_EQ("KEY-1", StoredText(kRep, "standard"));
  EXPECT_EQ(1, StoredInt(kRep, "IsStandardPLM"));
  // A reference is chosen and the lock flag still has its initial 1, so Remove is enabled; the
  // static name chosen next turns it off.
  EXPECT_EQ(1, page->GetRemovePLMEnableFlag());
  page->SetSelectedRepresentationIndex(1);
  EXPECT_EQ("JIS", StoredText(kRep, "standard"));
  EXPECT_EQ(0, StoredInt(kRep, "IsStandardPLM"));
  EXPECT_EQ(0, page->GetRemovePLMEnableFlag());
  // One notice for each of the two changes of selection.
  EXPECT_EQ(2, removeNotices);
  // The current entry again writes nothing, but still tells the Remove button.
  indexNotices = removeNotices = 0;
  WriteText(kRep, "standard", "JIS");
  page->SetSelectedRepresentationIndex(1);
  EXPECT_EQ(0, indexNotices);
  EXPECT_EQ(1, removeNotices);
  // Outside the entries: ignored without a report.
  checks.Clear();
  // The rows run from 0 to 2, so 3 is the first index past the end, and -1 is the value that
  // stands for no selection.
  page->SetSelectedRepresentationIndex(3);
  page->SetSelectedRepresentationIndex(-1);
  EXPECT_EQ("JIS", StoredText(kRep, "standard"));
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorPLMChooserSelection, RemovePLMEnableFlagNeedsTheLockFlagToBeExactlyOne) {
  StoreStandards({"Company"}, {"KEY-1"}, "KEY-1", 1);
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDftTemplateStandardsVID");
  EXPECT_EQ(1, page->GetRemovePLMEnableFlag());
  // The chosen reference stays the same, so only the lock flag can turn Remove off. 16 is non-zero
  // and still does not count as set.
  page->SetRemovePLMLockAssocEnableFlag(16);
  EXPECT_EQ(0, page->GetRemovePLMEnableFlag());
  page->SetRemovePLMLockAssocEnableFlag(0);
  EXPECT_EQ(0, page->GetRemovePLMEnableFlag());
}

TEST_F(ZorPLMChooserSelection, UnequalStoredListsAreEmptiedInMemoryOnly) {
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository(kRep);
  unsigned int count = 2;
  ZorUnicodeString names[2] = {"A", "B"};
  ZorUnicodeString ids[1] = {"KEY-A"};
  ASSERT_EQ(1, rep->WriteAttr("NumOfStandardPLM", &count, 1));
  ASSERT_EQ(1, rep->WriteAttr("StandardPLM", names, 2));
  // One identifier under a count of 2: the read returns fewer elements than it asked for, which is
  // a failure and not a shorter list.
  ASSERT_EQ(1, rep->WriteAttr("StandardPLMID", ids, 1));
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDftTemplateStandardsVID");
  // The identifier list reads short: reported, and the combo lists the static names only.
  EXPECT_TRUE(checks.Contains("Read fails: unexpected return code"));
  // Names and identifiers belong together by position, so neither A nor B is listed, although the
  // names alone read well.
  EXPECT_EQ((std::vector<std::string>{"ISO", "JIS"}), ZorLabels(Combo(page)));
  // The repository still holds both names; the page dropped only its own copy.
  EXPECT_EQ((std::vector<std::string>{"A", "B"}),
            StoredList(kRep, "NumOfStandardPLM", "StandardPLM"));
}

TEST_F(ZorPLMChooserSelection, TheBaseClassIsInertAndWriteOnlyPropertiesReportWhenRead) {
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDbsSheetPLMStandardsVID");
  ZorUnicodeString name = "kept";
  // The base class clears the output before it refuses, unlike an accessor that fails for want of
  // a repository, which leaves it as it was.
  EXPECT_EQ(E_NOTIMPL, page->GetSysRepresentationName(name));
  EXPECT_EQ("", name.Std());
  ZorListValZorUnicodeString list;
  EXPECT_EQ(E_NOTIMPL, page->SetSysRepresentationPLMList(list));
  checks.Clear();
  ZorSYPValue value;
  // Reading a write-only property still returns S_OK. The failure shows only as a report, and the
  // value is a default: a null object here, 1 for the lock flag below.
  EXPECT_EQ(S_OK, page->GetIntrospectableAdapter()->GetPropertyValue("Representations", value));
  EXPECT_EQ(nullptr, value.ToObject());
  EXPECT_EQ(S_OK, page->GetIntrospectableAdapter()->GetPropertyValue("RemovePLMLockAssocEnableFlag",
                                                                     value));
  EXPECT_EQ(1, value.ToInt());
  // One report for each of the two reads.
  EXPECT_EQ(2u, checks.Reports().size());
  // Reading the three setting names through the properties.
  ZorDbsSheetPLMStandardsVID_var frames = Open("ZorDrwFrameTemplateVID");
  EXPECT_EQ(S_OK, frames->GetIntrospectableAdapter()->GetPropertyValue(
                      "RepresentationPLMAddSetting", value));
  // The property gives the key under which the setting is stored, not the setting's value.
  EXPECT_EQ("FrameTemplateAdd", value.ToUnicodeString().Std());
}

// ---- the accessor scheme ---------------------------------------------------------------------

struct CodeCase {
  // What the repository call returned: the number of elements handled, or a negative failure code.
  int code;
  // Chooses between the read and the write wording of the report.
  bool read;
  const char* report;
};

// MapResult needs neither a page nor a repository, so this suite does without the chooser fixture
// and makes its own capture.
class ZorPLMAccessorCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ZorPLMAccessorCodes, EachFailureCodeHasItsReport) {
  ZorCheckCapture checks;
  // The expected count is 1, which no code in the table equals, so each row takes a failure path.
  EXPECT_EQ(E_UNEXPECTED,
            ZorDbsPLMSettingAccessors::MapResult(GetParam().code, 1, GetParam().read));
  EXPECT_EQ(std::vector<std::string>{GetParam().report}, checks.Texts());
}

// The texts are compared whole. The row for a write returning 2 has no "Write fails: " in front,
// unlike the matching read rows.
INSTANTIATE_TEST_SUITE_P(
    Table, ZorPLMAccessorCodes,
    ::testing::Values(CodeCase{-1, true, "Read fails"}, CodeCase{-1, false, "Write fails"},
                      CodeCase{-2, true, "Read fails on checking error"},
                      CodeCase{-2, false, "Write fails on checking error"},
                      CodeCase{-3, true, "Read fails: undeclared attribute"},
                      CodeCase{-3, false, "Write fails: undeclared attribute"},
                      CodeCase{0, true, "Read fails: unexpected return code"},
                      CodeCase{2, false, "unexpected return code"},
                      CodeCase{-7, true, "Read fails: unexpected return code"}));

// The parameterised tests run under the prefix "Table/", so this plain test can share their suite
// name.
TEST(ZorPLMAccessorCodes, TheExpectedCountIsSuccess) {
  ZorCheckCapture checks;
  // Success means exactly the expected count, not just a positive code; 2 where 1 was expected is
  // a failure in the table above.
  EXPECT_EQ(S_OK, ZorDbsPLMSettingAccessors::MapResult(3, 3, true));
  EXPECT_TRUE(checks.Texts().empty());
}

using ZorPLMAccessors = ZorPLMChooserSelection;

TEST_F(ZorPLMAccessors, ListsShareOneCountAndAnEmptyListIsTheCountAlone) {
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDftTemplateStandardsVID");
  ZorListValZorUnicodeString names = {"A", "B", "C"};
  ZorListValZorUnicodeString ids = {"K1", "K2"};
  ASSERT_EQ(S_OK, page->SetSysRepresentationPLMList(names));
  ASSERT_EQ(S_OK, page->SetSysRepresentationPLMIDList(ids));
  // The identifiers' write set the shared count to 2; the names read back as their first two.
  ZorListValZorUnicodeString read;
  // Asking for 2 of the 3 stored names succeeds, as a longer array is no error; only a shorter one
  // is.
  EXPECT_EQ(S_OK, page->GetSysRepresentationPLMList(read));
  EXPECT_EQ((ZorListValZorUnicodeString{"A", "B"}), read);
  // Count 3 with an identifier array of two: a short array, reported, the list unchanged.
  ZorListValZorUnicodeString bigger = {"A", "B", "C"};
  // Raises the shared count to 3 again, while the identifier array still holds K1 and K2.
  ASSERT_EQ(S_OK, page->SetSysRepresentationPLMList(bigger));
  checks.Clear();
  read = {"unchanged"};
  EXPECT_EQ(E_UNEXPECTED, page->GetSysRepresentationPLMIDList(read));
  EXPECT_EQ((ZorListValZorUnicodeString{"unchanged"}), read);
  EXPECT_EQ(std::vector<std::string>{"Read fails: unexpected return code"}, checks.Texts());
  // An empty list writes the count 0 alone; the old elements stay under the array key.
  ASSERT_EQ(S_OK, page->SetSysRepresentationPLMList(ZorListValZorUnicodeString()));
  // K1 and K2 are still stored, but the count 0 written through the names empties this list too.
  EXPECT_EQ(S_OK, page->GetSysRepresentationPLMIDList(read));
  EXPECT_TRUE(read.IsEmpty());
  ZorUnicodeString stored[3];
  EXPECT_EQ(3, ZorSysSettingRepository::GetRepository(kRep)->ReadAttr("StandardPLM", stored, 3));
}

// A stored count no repository can hold is a damaged setting: a failed check, for both lists,
// and nothing is read or allocated for it.
TEST_F(ZorPLMAccessors, CountBeyondTheMaximumIsAFailedCheck) {
  // The first value just passes the limit. The other two would turn negative as signed 32-bit
  // numbers, the last into -1, and so would slip past a signed upper bound.
  const unsigned int counts[] = {static_cast<unsigned int>(ZorSettingMaxCount) + 1, 0x80000000u,
                                 0xffffffffu};
  for (unsigned int count : counts) {
    SCOPED_TRACE(count);
    ASSERT_EQ(
        1, ZorSysSettingRepository::GetRepository(kRep)->WriteAttr("NumOfStandardPLM", &count, 1));
    // Each round needs a new page, because the reads during opening are part of what is checked.
    ZorDbsSheetPLMStandardsVID_var page = Open("ZorDftTemplateStandardsVID");
    // Opening read both lists: each check failed, and the combo lists the static names only.
    EXPECT_EQ(std::vector<std::string>(2, "Read fails on checking error"), checks.Texts());
    EXPECT_EQ((std::vector<std::string>{"ISO", "JIS"}), ZorLabels(Combo(page)));
    // Drops the two reports from opening, so that the next comparison counts the two direct calls
    // alone.
    checks.Clear();
    ZorListValZorUnicodeString read = {"unchanged"};
    EXPECT_EQ(E_UNEXPECTED, page->GetSysRepresentationPLMList(read));
    EXPECT_EQ(E_UNEXPECTED, page->GetSysRepresentationPLMIDList(read));
    EXPECT_EQ((ZorListValZorUnicodeString{"unchanged"}), read);
    EXPECT_EQ(std::vector<std::string>(2, "Read fails on checking error"), checks.Texts());
    checks.Clear();
  }
}

TEST_F(ZorPLMAccessors, FlagsReadAnyNonZeroAsTrueAndWriteOneOrZero) {
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDftTemplateStandardsVID");
  int two = 2;
  // Stored past the accessor, which could only write 0 or 1.
  ASSERT_EQ(1, ZorSysSettingRepository::GetRepository(kRep)->WriteAttr("StandardPLMAdd", &two, 1));
  unsigned char flag = 0;
  EXPECT_EQ(S_OK, page->GetSysRepresentationPLMAdd(flag));
  EXPECT_EQ(1, flag);
  const unsigned char seven = 7;
  EXPECT_EQ(S_OK, page->SetSysRepresentationPLMAdd(seven));
  EXPECT_EQ(1, StoredInt(kRep, "StandardPLMAdd"));
  // The template choosers have no IsPLM setting: always 1, and nothing to write.
  ZorDbsSheetPLMStandardsVID_var frames = Open("ZorDrwFrameTemplateVID");
  // Reset, so that the 1 below must come from the call and not from the earlier read.
  flag = 0;
  EXPECT_EQ(S_OK, frames->GetSysIsRepresentationPLM(flag));
  EXPECT_EQ(1, flag);
  EXPECT_EQ(E_NOTIMPL, frames->SetSysIsRepresentationPLM(flag));
}

TEST_F(ZorPLMAccessors, AWriteOfAnotherTypeAndALockedKeyAreReported) {
  // The frame template key declared as text refuses an int by its type.
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository("DraftingOptions");
  int one = 1;
  EXPECT_EQ(-3, rep->WriteAttr("FrameTemplate", &one, 1));
  LockKeys(kRep, {"standard"});
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDftTemplateStandardsVID");
  // Leaves only the report of the write below to compare.
  checks.Clear();
  // A locked key comes out as plain "Write fails", the text the table gives for the code -1.
  EXPECT_EQ(E_UNEXPECTED, page->SetSysRepresentationName("JIS"));
  EXPECT_EQ(std::vector<std::string>{"Write fails"}, checks.Texts());
}

// A chooser whose repository does not exist.
const ZorDbsPLMChooserDescriptor kNoRepository = {
    "ZorNoRepositoryChooser",
    "NoSuchRepository",
    "N",
    "A",
    "R",
    "C",
    "L",
    "I",
    nullptr,
    ZorDbsPLMChooserDescriptor::StaticNames::NoTemplate,
    0,
    "OskRepReference",
    nullptr,
    nullptr};
class ZorNoRepositoryChooser : public ZorDbsSheetPLMStandardsVID {
 public:
  // Init runs in this constructor's body, where virtual calls already reach this class's
  // overrides; during the base constructor they would not.
  ZorNoRepositoryChooser() : ZorDbsSheetPLMStandardsVID(kNoRepository) { Init(); }
  // Fails without a report of its own, so it adds nothing to the texts compared below.
  HRESULT GetSysIsRepresentationPLM(unsigned char&) override { return E_FAIL; }
};

TEST_F(ZorPLMAccessors, WithoutARepositoryEveryAccessorReportsAndFails) {
  // Built directly, since Open makes a chooser from a class name.
  ZorDbsSheetPLMStandardsVID_var page = ZorAdopt(new ZorNoRepositoryChooser());
  // Init stops at its first info: no list is read and no style sheet is set.
  EXPECT_TRUE(checks.Contains("_pDbsSysRep"));
  EXPECT_EQ("", page->GetStyleSheet().Std());
  checks.Clear();
  ZorUnicodeString name = "kept";
  ZorListValZorUnicodeString list = {"kept"};
  // 7 is neither 0 nor 1, so a flag written by the failing accessor would show.
  unsigned char flag = 7;
  EXPECT_EQ(E_FAIL, page->GetSysRepresentationName(name));
  EXPECT_EQ(E_FAIL, page->GetSysRepresentationPLMIDList(list));
  EXPECT_EQ(E_FAIL, page->SetSysRepresentationPLMList(list));
  EXPECT_EQ(E_FAIL, page->GetSysRepresentationPLMRemove(flag));
  EXPECT_EQ("kept", name.Std());
  EXPECT_EQ(7, flag);
  // Four calls with one report each: a setter reports in the same way as a getter.
  EXPECT_EQ(std::vector<std::string>(4, "_pDbsSysRep"), checks.Texts());
}

}  // namespace

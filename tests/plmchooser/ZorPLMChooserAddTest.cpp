// Adding references: the chooser's scope, the unique key and maturity gates in their order,
// duplicates, and what a refused write leaves behind.

#include <gtest/gtest.h>
#include <stdlib.h>

#include "ZorDrwFrameTemplateVID.h"
#include "ZorPLMChooserFixture.h"
#include "ZorSysSettingRepository.h"

namespace {

// ZorDftTemplateStandardsVID keeps its list and its current choice in this repository. Tests on
// other choosers spell out their own repository.
constexpr const char* kStdRep = "DraftingTemplateOptions";

class ZorPLMChooserAdd : public ZorPLMChooserTest {
 protected:
  // The value is written but not saved to disk by WriteText(), so a test that calls Reload()
  // afterwards calls this again.
  void Connect(const char* iProvider) {
    WriteText("PLMConnection", "ConnectedProvider", iProvider);
  }
  // Gives the names only; the matching keys are in the parallel array StandardPLMID.
  std::vector<std::string> StoredStandards() {
    return StoredList(kStdRep, "NumOfStandardPLM", "StandardPLM");
  }
};

TEST_F(ZorPLMChooserAdd, TheChooserIsScopedToTheChoosersTypeAndAttributes) {
  AddTemplate("A3 frame", "FRM-A3");
  AddStandard("Company ISO", "STD-ISO");
  ZorDbsSheetPLMStandardsVID_var frames = Open("ZorDrwFrameTemplateVID");
  ZorPLMObjectChooser* chooser = PressAdd(frames);
  ASSERT_TRUE(chooser);
  EXPECT_EQ("ZorDbsSettingPLMRepresentationChooser", chooser->GetName().Std());
  ZorCommand* command = nullptr;
  ASSERT_EQ(S_OK, chooser->GetCommand(command));
  EXPECT_EQ(frames->AsCommand(), command->GetFather()) << "the control is the command's father";
  EXPECT_EQ(std::vector<std::string>{"OskRepReference"}, chooser->GetScope().types);
  EXPECT_EQ((ZorPLMAttributes{{"V_discipline", "Drafting"}, {"V_usage", "DraftingRepresentation"}}),
            chooser->GetScope().attributes);
  // The standard is in the same store, so seeing the frame alone shows that the scope is applied
  // to the query and not just recorded.
  EXPECT_EQ(std::vector<std::string>{"A3 frame"}, Aliases(chooser));
  // A second Add while the chooser is shown opens no other.
  PressAdd(frames);
  EXPECT_EQ(1u, ZorPLMObjectChooser::Running().size());
  // Ended before the next page presses Add: PressAdd() returns the last running chooser, so one
  // left over could pass for the new one.
  ASSERT_EQ(S_OK, chooser->Cancel());

  ZorDbsSheetPLMStandardsVID_var standards = Open("ZorVusSheetPLMStandardsVID");
  chooser = PressAdd(standards);
  ASSERT_TRUE(chooser);
  EXPECT_EQ(std::vector<std::string>{"DIFStandardRep"}, chooser->GetScope().types);
  EXPECT_TRUE(chooser->GetScope().attributes.empty()) << "no attribute scope is set";
  EXPECT_EQ(std::vector<std::string>{"Company ISO"}, Aliases(chooser));
}

// A chooser whose filter entries are not (name, value) pairs never opens the chooser.
class ZorOddFilterChooser : public ZorDrwFrameTemplateVID {
 public:
  explicit ZorOddFilterChooser(ZorListValZorUnicodeString iEntry) : _entry(std::move(iEntry)) {}
  // The valid pairs of the base class come first and the odd entry goes after them, so a size
  // check on the first entry alone would not catch it.
  HRESULT GetTemplateKnowledgeType(ZorString& oTypeName,
                                   ZorListValZorListValZorUnicodeString& oAttributes) override {
    ZorDrwFrameTemplateVID::GetTemplateKnowledgeType(oTypeName, oAttributes);
    oAttributes.Append(_entry);
    return S_OK;
  }

 private:
  ZorListValZorUnicodeString _entry;
};

TEST_F(ZorPLMChooserAdd, AnAttributeEntryOfTheWrongSizeStopsTheOpening) {
  // One string and three strings lie on either side of the required two, so a test for "at least
  // two" or "at most two" would fail here.
  for (const ZorListValZorUnicodeString& entry :
       {ZorListValZorUnicodeString{"V_usage"},
        ZorListValZorUnicodeString{"V_usage", "DraftingRepresentation", "extra"}}) {
    // Built directly, since Open() creates pages by class name from the dictionary. The action is
    // then called without a button, because no EnsureTemplate() is done here.
    ZorDbsSheetPLMStandardsVID_var page = ZorAdopt(new ZorOddFilterChooser(entry));
    checks.Clear();
    page->Action_AddPLM(nullptr, nullptr);
    // The failed check is matched by its text, so rewording that condition in the chooser makes
    // this test fail.
    EXPECT_TRUE(checks.Contains("iNbAttr == lAttributes.Size()")) << entry.Size();
    EXPECT_TRUE(ZorPLMObjectChooser::Running().empty());
  }
}

TEST_F(ZorPLMChooserAdd, ObjectsWithoutAUniqueKeyDrawOneWarningEachAndTheOthersAreAdded) {
  AddTemplate("No key 1", "");
  AddTemplate("No key 2", "");
  const std::string a3 = AddTemplate("A3 frame", "FRM-A3");
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDrwFrameTemplateVID");
  // The chooser handles the picks in its own alias order, so "A3 frame" comes first and the two
  // objects without a key follow. Two warnings show that one refusal does not end the loop.
  PickAndAccept(PressAdd(page), {"No key 1", "A3 frame", "No key 2"});
  const std::pair<std::string, std::string> warning = {
      "Invalid Selection", "The selected object has no unique key and cannot be referenced."};
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{warning, warning}), WarningBoxes());
  // PickAndAccept() has already ended the chooser, so the dialogs still visible are the warning
  // boxes, which the cast to ZorVidFraMessageBox relies on.
  for (ZorVidFraDialog* box : ZorVidFraDialog::VisibleDialogs()) {
    EXPECT_EQ(page->AsCommand(), box->GetParentCommand());
    EXPECT_EQ(ZorVidFraDialog::ButtonClose, box->GetStandardButtons());
    EXPECT_EQ(ZorVidFraDialog::ButtonClose, box->GetEscapeButton());
    EXPECT_EQ(1, box->GetModal());
    EXPECT_EQ(ZorVidFraMessageBox::IconWarning,
              dynamic_cast<ZorVidFraMessageBox*>(box)->GetActionIcon());
  }
  // What is stored is the unique key text that AddTemplate() returned, not the alias.
  EXPECT_EQ(std::vector<std::string>{a3},
            StoredList("DraftingOptions", "NumOfFrameTemplates", "FrameTemplateIDs"));
}

TEST_F(ZorPLMChooserAdd, AStoredReferenceIsSkippedByKeyOrByPhysicalIdentifier) {
  const std::string a3 = AddTemplate("A3 frame", "FRM-A3");
  AddTemplate("A4 frame", "FRM-A4");
  ZorPLMObjectRecord a4;
  std::string error;
  // AddTemplate() returns just the key, so the record is read back to get its physical identifier.
  // The key is made of the type, the external identifier and a last part, "A", that the fixture
  // does not set.
  ASSERT_EQ(ZorPLMStatus::Ok, store->Find("OskRepReference/FRM-A4/A", a4, error));
  // An older entry may hold the physical identifier in hexadecimal.
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository("DraftingOptions");
  unsigned int two = 2;
  // Entry 0 can match "A3 frame" only by key and entry 1 "A4 frame" only by physical identifier.
  // The stored names differ from the aliases, so a comparison by name would find no duplicate and
  // would append both.
  ZorUnicodeString names[2] = {"A3", "A4 (old)"}, ids[2] = {ZorUnicodeString(a3), a4.physicalId};
  // WriteAttr answers 1 for success even when it writes two values, while ReadAttr, as
  // StoredList() uses it, answers the number of values read.
  ASSERT_EQ(1, rep->WriteAttr("NumOfFrameTemplates", &two, 1));
  ASSERT_EQ(1, rep->WriteAttr("FrameTemplates", names, 2));
  ASSERT_EQ(1, rep->WriteAttr("FrameTemplateIDs", ids, 2));
  // A current choice is set beforehand to show that an acceptance which adds nothing leaves it
  // alone.
  WriteText("DraftingOptions", "FrameTemplate", a3);
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDrwFrameTemplateVID");
  PickAndAccept(PressAdd(page), {"A4 frame", "A3 frame"});
  EXPECT_EQ((std::vector<std::string>{"A3", "A4 (old)"}),
            StoredList("DraftingOptions", "NumOfFrameTemplates", "FrameTemplates"));
  EXPECT_EQ(a3, StoredText("DraftingOptions", "FrameTemplate"));
  // Duplicates are skipped silently, unlike a missing key or a refused maturity. The test of the
  // gate order below builds on this difference.
  EXPECT_TRUE(WarningBoxes().empty());
}

// The maturity policy of the drafting template standards, by connection and variable.
struct MaturityCase {
  const char* name;
  const char* provider;  // connected to
  // Null leaves the variable unset. An empty string does set it, and that is enough to bring the
  // check back on TST.
  const char* variable;  // Zor_CheckMaturityEvenIfTST_LA, or null
  // The expected outcome: true if just the exact value RELEASED may pass, false if all five picks
  // of the first test are stored.
  bool checked;
};

class ZorPLMMaturityPolicy : public ZorPLMChooserAdd,
                             public ::testing::WithParamInterface<MaturityCase> {};

TEST_P(ZorPLMMaturityPolicy, UnreleasedStandardsAreRefusedWhereTheCheckApplies) {
  Connect(GetParam().provider);
  // Set for the rest of the test; TearDown() removes it, so it does not leak into the next case.
  if (GetParam().variable) setenv("Zor_CheckMaturityEvenIfTST_LA", GetParam().variable, 1);
  const std::string released = AddStandard("Released", "S-1", "RELEASED");
  const std::string inWork = AddStandard("In work", "S-2", "IN_WORK");
  // This one and the next differ from RELEASED by letter case and by one trailing blank. Both are
  // refused where the check applies, so the comparison is exact, with no trimming or folding.
  const std::string mixedCase = AddStandard("Mixed case", "S-3", "Released");
  const std::string spaced = AddStandard("Spaced", "S-4", "RELEASED ");
  // An empty maturity makes AddObject() leave the attribute out altogether, so this covers a
  // missing attribute and not an empty value.
  const std::string none = AddStandard("No maturity", "S-5", "");
  for (const char* className : {"ZorDftTemplateStandardsVID", "ZorDifWemStandardsVID"}) {
    SCOPED_TRACE(className);
    Reload();
    // Written again because Reload() comes after the first Connect(), whose value was never saved.
    Connect(GetParam().provider);
    ZorDbsSheetPLMStandardsVID_var page = Open(className);
    PickAndAccept(PressAdd(page), {"Released", "In work", "Mixed case", "Spaced", "No maturity"});
    ZorListValZorUnicodeString ids;
    // Read through the page because the two classes keep their lists in different repositories.
    ASSERT_EQ(S_OK, page->GetSysRepresentationPLMIDList(ids));
    std::vector<std::string> stored;
    for (const auto& id : ids) stored.push_back(id.Std());
    if (GetParam().checked) {
      EXPECT_EQ(std::vector<std::string>{released}, stored);
      const std::pair<std::string, std::string> warning = {
          "Invalid Maturity",
          "Only released standards can be added. The selected standard is not in the RELEASED "
          "state."};
      // Five picks less the released one leave four refusals, each with its own box.
      EXPECT_EQ((std::vector<std::pair<std::string, std::string>>(4, warning)), WarningBoxes());
    } else {
      // In the chooser's order, by alias.
      EXPECT_EQ((std::vector<std::string>{inWork, mixedCase, none, released, spaced}), stored);
      EXPECT_TRUE(WarningBoxes().empty());
    }
    // Boxes left open would still be visible for the second class, which would then count eight
    // warnings in place of four.
    CloseAllDialogs();
  }
}

// The rows say each object's maturity and mark, before any pick, what OK would refuse.
TEST_P(ZorPLMMaturityPolicy, RowsShowTheMaturityAndMarkWhatWouldBeRefused) {
  Connect(GetParam().provider);
  if (GetParam().variable) setenv("Zor_CheckMaturityEvenIfTST_LA", GetParam().variable, 1);
  const std::string released = AddStandard("Released", "S-1", "RELEASED");
  const std::string inWork = AddStandard("In work", "S-2", "IN_WORK");
  const std::string none = AddStandard("No maturity", "S-5", "");
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDftTemplateStandardsVID");
  ZorPLMObjectChooser* chooser = PressAdd(page);
  ASSERT_NE(nullptr, chooser);
  std::vector<std::string> rows;
  ZorVidMdlStandardList* model = chooser->GetListView()->GetSourceModel();
  // The labels are read from the list's model, so no row has to be selected and no acceptance
  // takes place.
  for (int r = 0; r < model->GetRowCount(); ++r)
    rows.push_back(model->GetValue(ZorVidMdlIndex(r, 0)).ToUnicodeString().Std());
  // Where the check is off the suffix is empty, so an unreleased row still shows its maturity but
  // carries no mark.
  const std::string refused = GetParam().checked ? ", refused: not in the RELEASED state" : "";
  // Rows come in alias order, with two blanks between the alias and the key in brackets. The
  // released row has no suffix in any case.
  EXPECT_EQ((std::vector<std::string>{"In work  (" + inWork + "), maturity IN_WORK" + refused,
                                      "No maturity  (" + none + "), no maturity" + refused,
                                      "Released  (" + released + "), maturity RELEASED"}),
            rows);
}

// The check is off in one case of the five: connected to TST with the variable unset. The values
// "no" and "" both turn it on, since its presence counts and not its content.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZorPLMMaturityPolicy,
    ::testing::Values(MaturityCase{"NotConnected", "", nullptr, true},
                      MaturityCase{"ConnectedElsewhere", "PROD", nullptr, true},
                      MaturityCase{"ConnectedToTST", "TST", nullptr, false},
                      MaturityCase{"ConnectedToTSTWithTheVariable", "TST", "no", true},
                      MaturityCase{"ConnectedToTSTWithAnEmptyVariable", "TST", "", true}),
    [](const ::testing::TestParamInfo<MaturityCase>& i) { return std::string(i.param.name); });

// Nothing here connects to TST, which is what lifts the check for the drafting template standards.
// Unreleased objects get in because of the chooser's class alone.
TEST_F(ZorPLMChooserAdd, OtherChoosersNeverCheckMaturity) {
  AddStandard("In work", "S-2", "IN_WORK");
  AddTemplate("Draft frame", "FRM-D", "IN_WORK");
  ZorDbsSheetPLMStandardsVID_var vus = Open("ZorVusSheetPLMStandardsVID");
  PickAndAccept(PressAdd(vus), {"In work"});
  ZorDbsSheetPLMStandardsVID_var frames = Open("ZorDrwFrameTemplateVID");
  PickAndAccept(PressAdd(frames), {"Draft frame"});
  EXPECT_TRUE(WarningBoxes().empty());
  EXPECT_EQ(std::vector<std::string>{"In work"},
            StoredList("PLMEditorColor", "NumOfStandardPLM", "StandardPLM"));
  EXPECT_EQ(std::vector<std::string>{"Draft frame"},
            StoredList("DraftingOptions", "NumOfFrameTemplates", "FrameTemplates"));
}

TEST_F(ZorPLMChooserAdd, TheMaturityGateRunsBeforeTheDuplicateTest) {
  Connect("TST");
  const std::string inWork = AddStandard("In work", "S-2", "IN_WORK");
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDftTemplateStandardsVID");
  PickAndAccept(PressAdd(page), {"In work"});  // accepted on TST without the variable
  // Asserted because the second half means something only if the object is already stored.
  ASSERT_EQ(std::vector<std::string>{"In work"}, StoredStandards());
  setenv("Zor_CheckMaturityEvenIfTST_LA", "1", 1);  // read anew at each acceptance
  // The object is now both a duplicate and unreleased. Were the duplicate test first, it would be
  // skipped without a word; the single warning shows that maturity is looked at first.
  PickAndAccept(PressAdd(page), {"In work"});
  EXPECT_EQ(1u, WarningBoxes().size()) << "the stored, unreleased object draws the warning";
  EXPECT_EQ(std::vector<std::string>{"In work"}, StoredStandards());
}

TEST_F(ZorPLMChooserAdd, PickingSeveralNewStandardsAppendsThemAndMakesTheFirstCurrent) {
  const std::string a = AddStandard("A standard", "S-A");
  const std::string b = AddStandard("B standard", "S-B");
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDftTemplateStandardsVID");
  // Appended in the chooser's order, whatever order the rows were selected in.
  PickAndAccept(PressAdd(page), {"B standard", "A standard"});
  EXPECT_EQ((std::vector<std::string>{"A standard", "B standard"}), StoredStandards());
  // For a reference the setting holds its key and the flag is 1. For a static name, such as "JIS"
  // further down, it holds the name itself and the flag is 0.
  EXPECT_EQ(a, StoredText(kStdRep, "standard"));
  EXPECT_EQ(1, StoredInt(kStdRep, "IsStandardPLM"));
  EXPECT_EQ((std::vector<std::string>{"ISO", "JIS", "A standard", "B standard"}),
            ZorLabels(Combo(page)));
  // The static names come first, so a reference's row is their number plus its position in the
  // stored list: 2 + 0 = 2 for "A standard".
  EXPECT_EQ(2, Combo(page)->GetSelectedRow());
  // Removing it selects the default entry, "JIS", and clears the flag.
  Button(page, "RemovePLMButton")->Press();
  EXPECT_EQ("JIS", StoredText(kStdRep, "standard"));
  EXPECT_EQ(0, StoredInt(kStdRep, "IsStandardPLM"));
  EXPECT_EQ(1, Combo(page)->GetSelectedRow());
  EXPECT_EQ(std::vector<std::string>{"B standard"}, StoredStandards());
  // The name and the key have to leave their arrays at the same position; otherwise "B standard"
  // would be paired with the key of "A standard".
  EXPECT_EQ(std::vector<std::string>{b}, StoredList(kStdRep, "NumOfStandardPLM", "StandardPLMID"));
}

TEST_F(ZorPLMChooserAdd, RemoveWithoutAReferenceChosenReportsAndChangesNothing) {
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDftTemplateStandardsVID");
  checks.Clear();
  // Called directly and not through the button, so the check is reached whether or not the button
  // is enabled while the static name "ISO" is current.
  page->Action_RemovePLM(nullptr, nullptr);
  EXPECT_EQ(std::vector<std::string>{"idx>0"}, checks.Texts());
  EXPECT_EQ("ISO", StoredText(kStdRep, "standard"));
}

// A default entry beyond the combo: the removed reference must still not stay current.
TEST_F(ZorPLMChooserAdd, RemovingWhenTheDefaultEntryIsBeyondTheComboLeavesNoChoice) {
  // With no ISO or JIS file in this directory, the default index 1 has no row to point at once the
  // reference is gone.
  ZorTempDir noStandards;
  setenv("ZOR_STANDARDS_DIR", noStandards.Path().c_str(), 1);
  const std::string key = AddStandard("Only", "S-1");
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDftTemplateStandardsVID");
  PickAndAccept(PressAdd(page), {"Only"});
  ASSERT_EQ(key, StoredText(kStdRep, "standard"));
  Button(page, "RemovePLMButton")->Press();
  // Kept set until after the removal, because the static names are looked up when they are asked
  // for and not once at start.
  unsetenv("ZOR_STANDARDS_DIR");
  EXPECT_TRUE(StoredStandards().empty());
  // Choice, flag and selection are all cleared. If the key stayed here, the page would go on using
  // a reference that is no longer in its list.
  EXPECT_EQ("", StoredText(kStdRep, "standard"));
  EXPECT_EQ(0, StoredInt(kStdRep, "IsStandardPLM"));
  EXPECT_EQ(-1, Combo(page)->GetSelectedRow());
}

// ---- refused writes -------------------------------------------------------------------------

struct RefusalCase {
  const char* name;
  // Keys locked before the page opens. An empty list is the control case, in which every write
  // succeeds.
  std::vector<const char*> locked;
  // Tells whether both picks reach the two arrays; if not, both are expected to be empty.
  bool listsStored;
  // Tells whether the first pick becomes the current choice.
  bool currentStored;
};

class ZorPLMRefusedWrites : public ZorPLMChooserAdd,
                            public ::testing::WithParamInterface<RefusalCase> {};

// Whatever key refuses, the page shows what is stored, names and identifiers stay paired, and
// the current choice is a stored entry.
TEST_P(ZorPLMRefusedWrites, AddAndRemoveKeepWhatIsShownAndWhatIsStoredTogether) {
  const std::string a3 = AddTemplate("A3 frame", "FRM-A3");
  const std::string a4 = AddTemplate("A4 frame", "FRM-A4");
  // Done before Open() because LockKeys() reloads the settings, and the page has to find the locks
  // in place.
  LockKeys("DraftingOptions", GetParam().locked);
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDrwFrameTemplateVID");
  // The chooser's one lock is on its current choice: locked, it offers no Add at all.
  const bool choiceLocked =
      GetParam().locked.size() == 1 && std::string(GetParam().locked[0]) == "FrameTemplate";
  if (choiceLocked) {
    EXPECT_EQ(0, Button(page, "AddPLMButton")->GetEnabled());
    EXPECT_EQ(0, Combo(page)->GetEnabled());
    EXPECT_EQ(0, Button(page, "RemovePLMButton")->GetEnabled());
    return;
  }
  // Holds after an add and after a removal, whatever was refused. A failed ASSERT leaves only this
  // lambda, and the test goes on.
  auto expectConsistent = [&]() {
    const auto names = StoredList("DraftingOptions", "NumOfFrameTemplates", "FrameTemplates");
    const auto ids = StoredList("DraftingOptions", "NumOfFrameTemplates", "FrameTemplateIDs");
    ASSERT_EQ(names.size(), ids.size());
    std::vector<std::string> shown = ZorLabels(Combo(page));
    // Row 0 is the chooser's one static name, "", so reference i is at row i + 1: two stored names
    // make three rows.
    ASSERT_EQ(names.size() + 1, shown.size());
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(names[i], shown[i + 1]);
      EXPECT_EQ(names[i] == "A3 frame" ? a3 : a4, ids[i]) << names[i];
    }
    const std::string current = StoredText("DraftingOptions", "FrameTemplate");
    const int index = Combo(page)->GetSelectedRow();
    // An empty choice means that nothing is selected. It is not taken as a pick of row 0, although
    // that row's label is empty too.
    if (current.empty()) {
      EXPECT_EQ(-1, index);
    } else {
      ASSERT_GE(index, 1) << current;
      // Takes the static row off again: row 2 stands for ids[1].
      EXPECT_EQ(current, ids[static_cast<size_t>(index - 1)]);
    }
  };
  PickAndAccept(PressAdd(page), {"A3 frame", "A4 frame"});
  expectConsistent();
  // The three list keys are written as a whole or not at all: one refused key leaves no entries,
  // not names without identifiers or a count without names.
  EXPECT_EQ(GetParam().listsStored ? 2u : 0u,
            StoredList("DraftingOptions", "NumOfFrameTemplates", "FrameTemplateIDs").size());
  // The first pick in alias order becomes current. When the lists are refused it must not, as it
  // would name an entry that is not stored.
  EXPECT_EQ(GetParam().currentStored ? a3 : "", StoredText("DraftingOptions", "FrameTemplate"));
  // Asked of the page, since after a refused add there may be no reference to remove.
  if (page->GetRemovePLMEnableFlag()) {
    Button(page, "RemovePLMButton")->Press();
    expectConsistent();
  }
}

// Each case locks at most one key, so a failing case names the key whose refusal is badly handled.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZorPLMRefusedWrites,
    ::testing::Values(RefusalCase{"Nothing", {}, true, true},
                      RefusalCase{"TheNames", {"FrameTemplates"}, false, false},
                      RefusalCase{"TheIdentifiers", {"FrameTemplateIDs"}, false, false},
                      RefusalCase{"TheCount", {"NumOfFrameTemplates"}, false, false},
                      RefusalCase{"TheCurrentChoice", {"FrameTemplate"}, true, false}),
    [](const ::testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.name); });

TEST_F(ZorPLMChooserAdd, ALockedChoiceRefusesTheUsersPickAndTheComboShowsTheStoredOne) {
  LockKeys(kStdRep, {"standard"});
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDftTemplateStandardsVID");
  ZorVidCtlComboBox* combo = Combo(page);
  ASSERT_EQ(0, combo->GetSelectedRow());
  // Setting the row on the control runs the same path as a pick by hand: the page tries to store
  // "JIS", is refused, and puts the combo back from row 1 to row 0.
  combo->SetSelectedRow(1);  // the user picks "JIS"
  EXPECT_EQ("ISO", StoredText(kStdRep, "standard"));
  EXPECT_EQ(0, combo->GetSelectedRow());
  // The page's own index has to go back as well, or its next action would work on "JIS" while the
  // combo shows "ISO".
  EXPECT_EQ(0, page->GetSelectedRepresentationIndex());
}

}  // namespace

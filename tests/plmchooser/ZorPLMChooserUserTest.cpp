// The frame template chooser as a person uses it: Add, pick in the PLM chooser, accept, see the
// choice again in a new process, Remove.

#include <gtest/gtest.h>

#include <fstream>

#include "ZorPLMChooserFixture.h"
#include "ZorPostgresTestServer.h"
#include "ZorSysSettingRepository.h"

namespace {

using ZorPLMChooserUser = ZorPLMChooserTest;

// Runs the page, its chooser and the settings repository together, with a fixture supplying the
// store and the helpers. The tests point the chooser at a PLM store, open one of the page's
// template variants, press Add and end the chooser by accepting or cancelling. They then compare
// the stored name and ID lists, the stored current choice and the combo. The two lists run in
// parallel, while the combo puts an empty row in front, so reference n stands at row n + 1. Tests
// that change ZOR_PLM_DATABASE do so before pressing Add.
TEST_F(ZorPLMChooserUser, AddTwoTemplatesSeeThemInANewProcessThenRemoveTheSelectedOne) {
  const std::string a3 = AddTemplate("A3 frame", "FRM-A3");
  const std::string a4 = AddTemplate("A4 frame", "FRM-A4");
  AddTemplate("A0 frame", "FRM-A0");
  AddStandard("Company ISO", "STD-ISO");  // another type: not offered
  // The shared-store test gives its frame this same type, so the type alone cannot keep this
  // object out of the offer; the V_discipline and V_usage values make the difference.
  AddObject("OskRepReference", "Part model", "PRT-1", "RELEASED",
            {{"V_discipline", "Mechanical"}, {"V_usage", "3DPart"}});  // not a drafting template

  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDrwFrameTemplateVID");
  ZorVidCtlComboBox* combo = Combo(page);
  ASSERT_TRUE(combo);
  // With no reference stored the combo still has one row, the empty default entry, and there is
  // nothing for Remove to act on.
  EXPECT_EQ(std::vector<std::string>{""}, ZorLabels(combo));
  EXPECT_EQ(0, Button(page, "RemovePLMButton")->GetEnabled());

  ZorPLMObjectChooser* chooser = PressAdd(page);
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser, page->GetPLMObjectChooser());
  // The templates were added in the order A3, A4, A0, so the expected order is by alias and not by
  // insertion.
  EXPECT_EQ((std::vector<std::string>{"A0 frame", "A3 frame", "A4 frame"}), Aliases(chooser));
  PickAndAccept(chooser, {"A3 frame", "A4 frame"});

  // Accepting ends the chooser: the page gives it up and the running list is empty, so the local
  // pointer is not used after this point.
  EXPECT_EQ(nullptr, page->GetPLMObjectChooser());
  EXPECT_TRUE(ZorPLMObjectChooser::Running().empty());
  EXPECT_EQ((std::vector<std::string>{"A3 frame", "A4 frame"}),
            StoredList("DraftingOptions", "NumOfFrameTemplates", "FrameTemplates"));
  EXPECT_EQ((std::vector<std::string>{a3, a4}),
            StoredList("DraftingOptions", "NumOfFrameTemplates", "FrameTemplateIDs"));
  // The current choice is stored as an ID, not as a name. Nothing was chosen before, and the first
  // of the two accepted templates becomes the choice.
  EXPECT_EQ(a3, StoredText("DraftingOptions", "FrameTemplate"));
  EXPECT_EQ((std::vector<std::string>{"", "A3 frame", "A4 frame"}), ZorLabels(combo));
  // The first reference has index 0 in the stored lists; the empty row in front moves it to row 1.
  EXPECT_EQ(1, combo->GetSelectedRow());
  EXPECT_EQ(1, Button(page, "RemovePLMButton")->GetEnabled());

  // Saving is the host's business; a new process then shows the same choice.
  ASSERT_EQ(S_OK, ZorSysSettingRepository::GetRepository("DraftingOptions")->SaveRepository());
  // The second process shares nothing with this one but the settings directory, so the rows it
  // prints must come from the saved files. Its error output is merged into the captured text, so a
  // failure message shows it too.
  ZorCommandResult shown = ZorRunCommand("ZOR_SETTINGS_DIR=" + ZorShellQuoted(userDir.Path()) +
                                         " " + ZorShellQuoted(ZOR_TEST_HOST_PATH) +
                                         " show ZorDrwFrameTemplateVID --tree 2>&1");
  EXPECT_EQ(0, shown.status) << shown.out;
  EXPECT_NE(std::string::npos, shown.out.find("selected=1 rows=[\"\", \"A3 frame\", \"A4 frame\"]"))
      << shown.out;

  // The user picks the second reference, then removes it.
  combo->SetSelectedRow(2);
  // Row 2 is reference index 1, hence the A4 key. Selecting a row writes the setting at once, with
  // no separate apply step.
  EXPECT_EQ(a4, StoredText("DraftingOptions", "FrameTemplate"));
  Button(page, "RemovePLMButton")->Press();
  EXPECT_EQ((std::vector<std::string>{"A3 frame"}),
            StoredList("DraftingOptions", "NumOfFrameTemplates", "FrameTemplates"));
  // Removal has to take the same index out of both lists; otherwise a name would stand beside
  // another template's ID.
  EXPECT_EQ((std::vector<std::string>{a3}),
            StoredList("DraftingOptions", "NumOfFrameTemplates", "FrameTemplateIDs"));
  // The default entry, "no template", is the choice now; the template choosers always look the
  // choice up among the references, so the combo shows no selection for it.
  EXPECT_EQ("", StoredText("DraftingOptions", "FrameTemplate"));
  EXPECT_EQ((std::vector<std::string>{"", "A3 frame"}), ZorLabels(combo));
  // Row 0 exists and its label is empty too, so the empty text checked next cannot tell "row 0
  // selected" from "no selection". Only the -1 does.
  EXPECT_EQ(-1, combo->GetSelectedRow());
  EXPECT_EQ("", combo->GetSelectedText().Std());
  EXPECT_EQ(0, Button(page, "RemovePLMButton")->GetEnabled());
}

TEST_F(ZorPLMChooserUser, CancelWritesNothingAndEndsTheChooser) {
  AddTemplate("A3 frame", "FRM-A3");
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDrwTitleBlockTemplateVID");
  ZorPLMObjectChooser* chooser = PressAdd(page);
  ASSERT_TRUE(chooser);
  // An object is selected before cancelling, so there is a pick to discard; without it this would
  // only repeat the case of an empty selection.
  ASSERT_EQ(S_OK, chooser->SetSelection({0}));
  EXPECT_EQ("1 objects of the PLM database",
            dynamic_cast<ZorVidCtlLabel*>(
                chooser->GetDialog()->RetrieveSypNamedObject("PLMObjectChooserStatus"))
                ->GetText()
                .Std());
  // Cancels through the dialog's own button, which shows that closing the dialog also ends the
  // chooser and makes the page give it up.
  ASSERT_EQ(S_OK, chooser->GetDialog()->PressButton(ZorVidFraDialog::ButtonCancel));
  EXPECT_EQ(nullptr, page->GetPLMObjectChooser());
  EXPECT_TRUE(ZorPLMObjectChooser::Running().empty());
  EXPECT_TRUE(
      StoredList("DraftingOptions", "NumOfTitleBlockTemplates", "TitleBlockTemplates").empty());
  EXPECT_EQ("", StoredText("DraftingOptions", "TitleBlockTemplate"));
  EXPECT_EQ(std::vector<std::string>{""}, ZorLabels(Combo(page)));
}

TEST_F(ZorPLMChooserUser, AcceptingNothingWritesNothing) {
  AddTemplate("A3 frame", "FRM-A3");
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDrwRevisionTableTemplateVID");
  ZorPLMObjectChooser* chooser = PressAdd(page);
  ASSERT_TRUE(chooser);
  // Accepting with no selection is not an error: it returns S_OK and ends the chooser, but adds no
  // reference.
  ASSERT_EQ(S_OK, chooser->Accept());
  EXPECT_EQ(nullptr, page->GetPLMObjectChooser());
  EXPECT_TRUE(StoredList("DraftingOptions", "NumOfRevisionTableTemplates", "RevisionTableTemplates")
                  .empty());
}

// A name or value holding quotes, semicolons and SQL keywords comes back unchanged, from the
// store through the chooser into the settings and the combo.
TEST_F(ZorPLMChooserUser, HostileNamesReachTheSettingsUnchanged) {
  // The alias holds both kinds of quote, a semicolon and an SQL comment mark; the external ID
  // below closes a single-quoted literal. Text pasted into a statement would therefore break it or
  // change its meaning.
  const std::string alias = "Frame \"A3\"; DROP TABLE plm_object; -- it's";
  const std::string key = AddTemplate(alias, "FRM'; DELETE FROM plm_attribute; --");
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDrwFrameTemplateVID");
  PickAndAccept(PressAdd(page), {alias});
  EXPECT_EQ(std::vector<std::string>{alias},
            StoredList("DraftingOptions", "NumOfFrameTemplates", "FrameTemplates"));
  EXPECT_EQ(std::vector<std::string>{key},
            StoredList("DraftingOptions", "NumOfFrameTemplates", "FrameTemplateIDs"));
  EXPECT_EQ((std::vector<std::string>{"", alias}), ZorLabels(Combo(page)));
}

// A store that cannot be read is reported; the chooser shows no object and the page goes on.
TEST_F(ZorPLMChooserUser, ADamagedOrMissingStoreShowsNoObjectAndKeepsThePage) {
  struct Case {
    const char* name;
    std::string location;
    std::string reason;
  };
  // The file has content on purpose: SQLite accepts an empty file as an empty database, so only
  // wrong bytes bring out the error.
  ZorWriteFile(userDir.File("garbage.sqlite"), std::string(8192, 'g'));
  const Case cases[] = {
      {"not a database", userDir.File("garbage.sqlite"), "file is not a database"},
      {"missing", userDir.File("none.sqlite"), "no such PLM database"},
      {"server down", "postgresql://zor:pw@127.0.0.1:1/plm", "127.0.0.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setenv("ZOR_PLM_DATABASE", c.location.c_str(), 1);
    // Cleared for each case, so a report left by the previous location cannot satisfy the check
    // below.
    checks.Clear();
    ZorDbsSheetPLMStandardsVID_var page = Open("ZorDrwFrameTemplateVID");
    ZorPLMObjectChooser* chooser = PressAdd(page);
    ASSERT_TRUE(chooser);
    EXPECT_TRUE(chooser->ShownObjects().empty());
    EXPECT_NE(std::string::npos, chooser->Problem().find(c.reason)) << chooser->Problem();
    EXPECT_TRUE(checks.ContainsSubstring("PLM object chooser: ")) << c.name;
    EXPECT_EQ(std::string::npos, chooser->Problem().find(":pw@")) << "no password shown";
    // Even with no object to offer, accepting succeeds and the combo keeps its single empty row.
    ASSERT_EQ(S_OK, chooser->Accept());
    EXPECT_EQ(std::vector<std::string>{""}, ZorLabels(Combo(page)));
  }
  // Trying to open the damaged file must leave its bytes as they were, neither repaired nor
  // replaced by a new database.
  EXPECT_EQ(std::string(8192, 'g'), ZorReadFile(userDir.File("garbage.sqlite")));
}

// Before the administrator's first add or seed, the settings directory has no store: the chooser
// offers nothing and reports nothing, and still makes no store.
TEST_F(ZorPLMChooserUser, ANewSettingsDirectoryOffersNoObjectWithoutAnError) {
  unsetenv("ZOR_PLM_DATABASE");
  const std::string fallback = ZorPLMStore::DefaultLocation();
  ASSERT_EQ(userDir.File("PLMObjects.sqlite"), fallback);
  checks.Clear();
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDrwFrameTemplateVID");
  ZorPLMObjectChooser* chooser = PressAdd(page);
  ASSERT_TRUE(chooser);
  EXPECT_TRUE(chooser->ShownObjects().empty());
  EXPECT_EQ("", chooser->Problem());
  EXPECT_FALSE(checks.ContainsSubstring("PLM object chooser: "));
  EXPECT_EQ("No object of the PLM database fits.",
            dynamic_cast<ZorVidCtlLabel*>(
                chooser->GetDialog()->RetrieveSypNamedObject("PLMObjectChooserStatus"))
                ->GetText()
                .Std());
  ASSERT_EQ(S_OK, chooser->Accept());
  EXPECT_FALSE(std::ifstream(fallback).good());
}

}  // namespace

namespace {

// A site's shared store: the administrator fills it once, and every seat's chooser offers it.
TEST_F(ZorPLMChooserUser, TheChooserOffersTheObjectsOfASharedPostgresStore) {
  ZorPostgresTestServer* server = ZorPostgresTestServer::Shared();
  if (!server)
    GTEST_SKIP() << "no PostgreSQL server for the tests: " << ZorPostgresTestServer::Problem();
  const std::string location = server->NewDatabase();
  std::string error;
  std::unique_ptr<ZorPLMStore> shared = ZorPLMStore::Open(location, ZorPLMOpenMode::Create, error);
  ASSERT_TRUE(shared) << error;
  ZorPLMObjectRecord frame;
  frame.type = "OskRepReference";
  frame.alias = "Site A1 frame";
  frame.externalId = "SITE-A1";
  frame.attributes = {{"V_discipline", "Drafting"}, {"V_usage", "DraftingRepresentation"}};
  ASSERT_EQ(ZorPLMStatus::Ok, shared->Add(frame, error)) << error;

  setenv("ZOR_PLM_DATABASE", location.c_str(), 1);
  ZorDbsSheetPLMStandardsVID_var page = Open("ZorDrwFrameTemplateVID");
  ZorPLMObjectChooser* chooser = PressAdd(page);
  ASSERT_TRUE(chooser);
  EXPECT_EQ(std::vector<std::string>{"Site A1 frame"}, Aliases(chooser));
  PickAndAccept(chooser, {"Site A1 frame"});
  EXPECT_EQ(std::vector<std::string>{"OskRepReference/SITE-A1/A"},
            StoredList("DraftingOptions", "NumOfFrameTemplates", "FrameTemplateIDs"));

  // A login the server refuses: reported, no object shown, the password never shown.
  const std::string refused = server->Location("postgres", "not-the-password");
  setenv("ZOR_PLM_DATABASE", refused.c_str(), 1);
  chooser = PressAdd(page);
  ASSERT_TRUE(chooser);
  EXPECT_TRUE(chooser->ShownObjects().empty());
  EXPECT_NE(std::string::npos, chooser->Problem().find("password authentication failed"))
      << chooser->Problem();
  EXPECT_EQ(std::string::npos, chooser->Problem().find("not-the-password"));
  ASSERT_EQ(S_OK, chooser->Cancel());
}

}  // namespace

// The option page's opener button: one manage dialog at a time, closed and destroyed on
// acceptance or cancellation, and what a new process then finds in the store. Also the panel
// and the button as zorhost shows them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "ZorCustomListDialogFixture.h"
#include "ZorDbsCustomListsUsedToSortTablesButtonVID.h"
#include "ZorVidCtlLineEditor.h"

namespace {

// Started again by the read-back test as a new process: finds each title of the variable in
// the saved settings, as another module of the application does, prints it and ends before
// any test runs.
const bool kReadBackChild = [] {
  const char* titles = getenv("ZOR_TEST_READ_BACK_TITLES");
  if (!titles) return false;
  std::stringstream ss(titles);
  for (std::string title; std::getline(ss, title, '|');) {
    ZorDbsTableSortCustomList* list = nullptr;
    if (S_OK != ZorDbsTableSortCustomListToolbox::GetCustomList(title.c_str(), &list)) {
      std::printf("%s: not found\n", title.c_str());
      continue;
    }
    std::printf("%s:", title.c_str());
    for (const ZorUnicodeString& value : list->_lstValues) std::printf(" %s", value.Std().c_str());
    std::printf("\n");
    list->Release();
  }
  std::fflush(stdout);
  _exit(0);
}();

std::string ThisExecutable() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

class ZorCustomListOpener : public ZorCustomListDialogTest {
 protected:
  void SetUp() override {
    ZorCustomListDialogTest::SetUp();
    // As a page makes it: by class name, its template built.
    button = ZorAdopt(dynamic_cast<ZorDbsCustomListsUsedToSortTablesButtonVID*>(
        ZorClassDictionary::Instance().Create("ZorDbsCustomListsUsedToSortTablesButtonVID")));
    ASSERT_TRUE(button);
    ASSERT_EQ(S_OK, button->EnsureTemplate());
  }
  void TearDown() override {
    if (button && button->GetOpenDialog())
      button->GetOpenDialog()->PressButton(ZorVidFraDialog::ButtonCancel);
    button = nullptr;
    ZorCustomListDialogTest::TearDown();
  }

  // A user's click on the page's button; then the fixture works on the dialog it opened.
  void Press() {
    auto* face =
        dynamic_cast<ZorVidCtlButton*>(button->RetrieveSypNamedObject("CustomListsButton"));
    ASSERT_NE(nullptr, face);
    face->Press();
    dialog = button->GetOpenDialog();
    panel =
        dialog ? dynamic_cast<ZorDbsManageCustomListVID*>(dialog->GetApplicativeWidget()) : nullptr;
  }

  ZorDbsCustomListsUsedToSortTablesButtonVID_var button;
};

TEST_F(ZorCustomListOpener, PressOpensOneDialogWithoutTicksAndASecondPressOnlyReports) {
  Store({{"Sizes", {"S"}}});
  Press();
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(panel);
  EXPECT_EQ(1, dialog->GetVisible());
  EXPECT_EQ(ZorVidFraDialog::LifeCycleOwnerEnds, dialog->GetLifeCycle());
  EXPECT_EQ(button.Get(), ZorVidCtlCommand::ControlOf(dialog->GetParentCommand()));
  EXPECT_EQ((std::vector<std::string>{"Sizes"}), Titles());
  EXPECT_EQ(0, Item(0)->GetCheckButtonVisibleFlag());
  EXPECT_TRUE(checks.Reports().empty()) << checks.Texts()[0];

  ZorVidFraDialog* first = dialog.Get();
  Press();
  EXPECT_EQ(first, button->GetOpenDialog());
  EXPECT_EQ((std::vector<std::string>{"!_pFraDialog"}), checks.Texts());
  EXPECT_EQ(1u, ZorVidFraDialog::VisibleDialogs().size());
}

// Done the way a user does it: press, add three lists and fill them, OK. The dialog goes, and
// the lists are in "DraftingOptions"; once the host saved the settings, a new process finds them
// by title.
TEST_F(ZorCustomListOpener, AcceptedListsAreStoredAndReadBackByANewProcess) {
  Press();
  ASSERT_TRUE(panel);
  AddList("Sizes", "S\nM\nL");
  AddList("Colours", "red\n\nblue\n");
  AddList("Grades", "A");
  ZorVidFraDialog_WR gone = dialog.Get();
  dialog = nullptr;
  ASSERT_EQ(S_OK, gone.Get()->PressButton(ZorVidFraDialog::ButtonOK));
  EXPECT_EQ(nullptr, button->GetOpenDialog());
  EXPECT_EQ(0, gone.Get()->GetVisible());
  ZorVidCtl::ProcessDelayedDestructions();
  EXPECT_EQ(nullptr, gone.Get()) << "destroyed at the idle point";
  EXPECT_TRUE(checks.Reports().empty()) << checks.Texts()[0];

  // The storage format: the key list, then per list its count and its title and values.
  const std::vector<std::string> keys = StoredKeys();
  ASSERT_EQ(3u, keys.size());
  const char* const titles[] = {"Sizes", "Colours", "Grades"};
  const unsigned counts[] = {3, 2, 1};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(0u, keys[i].find("CustomList_")) << keys[i];
    unsigned count = 0;
    EXPECT_EQ(1, Rep().ReadSetting((keys[i] + "_Size").c_str(), &count, 1));
    EXPECT_EQ(counts[i], count);
    ZorUnicodeString title;
    EXPECT_EQ(1, Rep().ReadSetting(keys[i].c_str(), &title, 1));
    EXPECT_EQ(titles[i], title.Std());
  }

  ASSERT_EQ(S_OK, Rep().SaveRepository());  // the host's part, with the other options
  ZorCommandResult child = ZorRunCommand("ZOR_TEST_READ_BACK_TITLES='Sizes|Colours|Grades|Other' " +
                                         ZorShellQuoted(ThisExecutable()) + " 2>/dev/null");
  EXPECT_EQ(0, child.status);
  EXPECT_EQ("Sizes: S M L\nColours: red blue\nGrades: A\nOther: not found\n", child.out);
}

// Above the button, the page shows the stored lists as they are: on opening, after an accepted
// dialog (not after a cancelled one), and after a change made behind the page.
TEST_F(ZorCustomListOpener, SummaryAboveTheButtonShowsTheStoredLists) {
  auto shown = [&] {
    auto* field =
        dynamic_cast<ZorVidCtlLineEditor*>(button->RetrieveSypNamedObject("CustomListsSummary"));
    EXPECT_NE(nullptr, field);
    return field ? field->GetText().Std() : std::string();
  };
  EXPECT_EQ("No custom list yet. Use Custom Lists... to create one.", shown());
  auto* field =
      dynamic_cast<ZorVidCtlLineEditor*>(button->RetrieveSypNamedObject("CustomListsSummary"));
  ASSERT_NE(nullptr, field);
  EXPECT_EQ(1, field->GetReadOnly()) << "the lists are edited in the dialog only";
  EXPECT_EQ(S_FALSE, field->SetEditText("typed")) << "a read-only field takes no typing";
  EXPECT_EQ("Custom lists used to sort tables:", field->GetToolTip().Std());

  Press();
  AddList("Sizes", "S\n\nM\nL");
  AddList("Grades", "A");
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
  EXPECT_EQ("Sizes: S, M, L\nGrades: A", shown());

  Press();
  AddList("Unsaved", "u");
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonCancel));
  EXPECT_EQ("Sizes: S, M, L\nGrades: A", shown());

  // Written behind the page, as a reset or another module does.
  Store({{"Colours", {"red", "blue"}}});
  EXPECT_EQ("Colours: red, blue", shown());
  EXPECT_EQ(shown(), button->GetCustomListsSummary().Std());
  EXPECT_TRUE(checks.Reports().empty()) << checks.Texts()[0];
}

TEST_F(ZorCustomListOpener, AfterCancelANewDialogShowsTheStoreWithoutTheEdits) {
  Store({{"Sizes", {"S"}}});
  Press();
  Set("SelectedCustomListTitle", "Changed");
  AddList("Unsaved", "u");
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonCancel));
  EXPECT_EQ(nullptr, button->GetOpenDialog());
  EXPECT_EQ(0, dialog->GetVisible());
  dialog = nullptr;
  ZorVidCtl::ProcessDelayedDestructions();
  EXPECT_TRUE(ZorVidFraDialog::VisibleDialogs().empty());

  Press();
  ASSERT_TRUE(panel);
  EXPECT_EQ((std::vector<std::string>{"Sizes"}), Titles());
  EXPECT_TRUE(checks.Reports().empty()) << checks.Texts()[0];
}

TEST_F(ZorCustomListOpener, InvalidListsKeepTheDialogOpenAndFurtherPressesRefused) {
  Press();
  AddList("", "");
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
  ASSERT_NE(nullptr, Warning());
  EXPECT_EQ(1, dialog->GetVisible());
  EXPECT_EQ(dialog.Get(), button->GetOpenDialog());
  Press();
  EXPECT_EQ((std::vector<std::string>{"!_pFraDialog"}), checks.Texts());
  EXPECT_TRUE(Stored().empty());
}

// A button gone while its dialog is open: the dialog stays usable and, accepted, ends itself.
TEST_F(ZorCustomListOpener, ButtonDestroyedWhileItsDialogIsOpen) {
  Press();
  ASSERT_TRUE(dialog);
  button = nullptr;
  EXPECT_EQ(nullptr, dialog->GetParentCommand()) << "the button's command went with it";
  AddList("Sizes", "S");
  ZorVidFraDialog_WR gone = dialog.Get();
  dialog = nullptr;
  checks.Clear();
  ASSERT_EQ(S_OK, gone.Get()->PressButton(ZorVidFraDialog::ButtonOK));
  EXPECT_TRUE(checks.Reports().empty()) << checks.Texts()[0];
  EXPECT_EQ((std::vector<StoredList>{{"Sizes", {"S"}}}), Stored());
  EXPECT_EQ(0, gone.Get()->GetVisible());
  ZorVidCtl::ProcessDelayedDestructions();
  EXPECT_EQ(nullptr, gone.Get());
}

struct HostRun {
  int status;
  std::string out;
};

HostRun Show(const std::string& iClass) {
  ZorCommandResult r =
      ZorRunCommand(ZorShellQuoted(ZOR_TEST_HOST_PATH) + " show " + iClass + " --tree 2>/dev/null");
  return {r.status, r.out};
}

TEST_F(ZorCustomListOpener, HostShowsTheButton) {
  HostRun run = Show("ZorDbsCustomListsUsedToSortTablesButtonVID");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(
      "ZorDbsCustomListsUsedToSortTablesButtonVID visible=1 enabled=1\n"
      "  ZorVidLayGrid \"CustomListsGrid\" visible=1 enabled=1\n"
      "    ZorVidCtlTextEditor \"CustomListsSummary\" visible=1 enabled=1 text=\"No custom list "
      "yet. "
      "Use Custom Lists... to create one.\" binds Text<-CustomListsSummary\n"
      "    ZorVidLayGrid \"CustomListsButtonGrid\" visible=1 enabled=1\n"
      "      ZorVidCtlButton \"CustomListsButton\" visible=1 enabled=1 checked=0 text=\"Custom "
      "Lists...\" binds Enabled<-CustomListsLock.AssocWidgetEnableFlag\n"
      "      ZorDbsLockButtonVID \"CustomListsLock\" visible=0 enabled=0 checked=0 "
      "icon=\"CheckHighLock.bmp\" binds SettingRepository<-SettingRepository "
      "SettingKeys<-SettingKeys\n",
      run.out);
}

// Three stored lists, three rows built from the row template: tick box (hidden without a
// preference key), title, lock button bound to the list's key, remove button.
TEST_F(ZorCustomListOpener, HostShowsThePanelWithOneRowPerStoredList) {
  Store({{"Sizes", {"S"}}, {"Colours", {"red"}}, {"Grades", {"A"}}});
  ASSERT_EQ(S_OK, Rep().SaveRepository());
  HostRun run = Show("ZorDbsManageCustomListVID");
  EXPECT_EQ(0, run.status) << run.out;
  const std::string rowIndent = "        ";
  size_t at = 0;
  for (const char* title : {"Sizes", "Colours", "Grades"}) {
    at = run.out.find("      ZorVidGPColorSquare \"RowBackground\"", at);
    ASSERT_NE(std::string::npos, at) << title << "\n" << run.out;
    const size_t end = run.out.find("      ZorVidGPColorSquare", at + 1);
    const std::string row = run.out.substr(at, end == std::string::npos ? end : end - at);
    for (const std::string& line :
         {std::string("ZorVidCtlCheckButton \"TickBox\" visible=0 enabled=1 checked=1 binds "
                      "CheckState<->CheckState Visible<-CheckButtonVisibleFlag\n"),
          "ZorVidCtlLabel \"ListTitle\" visible=1 enabled=1 text=\"" + std::string(title) +
              "\" binds Text<-CustomListTitle\n",
          std::string("ZorDbsLockButtonVID \"LockButton\" visible=0 enabled=0 checked=0 "
                      "icon=\"CheckHighLock.bmp\" binds SettingKey<-SettingKey "
                      "AssocWidgetEnableFlag->AssocWidgetEnableFlag\n"),
          std::string("ZorVidCtlButton \"RemoveButton\" visible=1 enabled=1 checked=0 "
                      "text=\"Remove\" binds Enabled<-LockButton.AssocWidgetEnableFlag\n")})
      EXPECT_NE(std::string::npos, row.find(rowIndent + "  " + line)) << line << "\n" << row;
    at = end;
  }
  EXPECT_EQ(std::string::npos, at) << "three rows, no more";
}

}  // namespace

// The manage custom lists dialog as a user drives it: rows built from the store, adding with a
// generated title, editing through the panel's properties, removing from a row, validation, and
// what acceptance and cancellation write.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>

#include "ZorCustomListDialogFixture.h"
#include "ZorMsgCatalog.h"
#include "ZorSysPreferenceRepository.h"
#include "ZorVidCtlButton.h"
#include "ZorVidCtlCheckButton.h"
#include "ZorVidCtlLineEditor.h"
#include "ZorVidGPColorSquare.h"

namespace {

class ZorManageCustomLists : public ZorCustomListDialogTest {};

TEST_F(ZorManageCustomLists, DialogIsModalWithOkAndCancelAroundTheNamedPanel) {
  ZorCommand_var command = ZorAdopt(new ZorCommand(nullptr, "Options"));
  ZorVidFraDialog_var d = ZorAdopt(ZorDbsManageCustomListVID::CreateCustomListDialog(command));
  ASSERT_TRUE(d);
  EXPECT_EQ("ManageCustomListDialog", d->GetName().Std());
  EXPECT_EQ(command.Get(), d->GetParentCommand());
  EXPECT_EQ(0, d->GetCloseButtonFlag());
  EXPECT_EQ(18, d->GetStandardButtons());
  EXPECT_EQ(2, d->GetDefaultButton());
  EXPECT_EQ(16, d->GetEscapeButton());
  EXPECT_EQ(0, d->GetCompact());
  EXPECT_EQ(1, d->GetResizable());
  EXPECT_EQ(1, d->GetModal());
  EXPECT_EQ(0, d->GetVisible());
  EXPECT_EQ("Custom Lists Used to Sort Tables", d->GetTitle().Std());
  ZorVidCtl* content = d->GetApplicativeWidget();
  ASSERT_NE(nullptr, content);
  EXPECT_EQ(1, content->IsA("ZorDbsManageCustomListVID"));
  EXPECT_EQ("ManageCustomListPanel", content->GetName().Std());
  EXPECT_EQ(0, content->GetChildCount()) << "empty until it is built";
  EXPECT_TRUE(checks.Reports().empty()) << checks.Texts()[0];
}

TEST_F(ZorManageCustomLists, EmptyStoreGivesAnEmptyViewAndReadOnlyEditors) {
  Open();
  EXPECT_EQ(S_OK, built);
  EXPECT_EQ(0, RowCount());
  EXPECT_EQ(0, ListView().GetSelectionModel()->GetSelectedCount());
  EXPECT_EQ(1, Get("ReadOnlyFlagOfEditors").ToInt());
  EXPECT_EQ("", GetText("SelectedCustomListTitle"));
  EXPECT_EQ(3, ListView().GetToolTipType());
  auto* editor = dynamic_cast<ZorVidCtlLineEditor*>(panel->RetrieveSypNamedObject("ValuesEditor"));
  ASSERT_NE(nullptr, editor);
  EXPECT_EQ(1, editor->GetReadOnly());
  EXPECT_TRUE(checks.Reports().empty()) << checks.Texts()[0];
}

TEST_F(ZorManageCustomLists, RowsFollowTheStoreAndTheFirstIsSelected) {
  Store({{"Sizes", {"S", "M", "L"}}, {"Colours", {"red", "blue"}}, {"Grades", {"A"}}});
  Open();
  EXPECT_EQ(S_OK, built);
  EXPECT_EQ((std::vector<std::string>{"Sizes", "Colours", "Grades"}), Titles());
  EXPECT_EQ(1, ListView().GetSelectionModel()->IsSelected(ZorVidMdlIndex(0, 0)));
  EXPECT_EQ("Sizes", GetText("SelectedCustomListTitle"));
  EXPECT_EQ("S\nM\nL", GetText("SelectedCustomList"));
  EXPECT_EQ(0, Get("ReadOnlyFlagOfEditors").ToInt());
  // The editors show the selection; the rows alternate their background, starting with row 0.
  auto* values = dynamic_cast<ZorVidCtlLineEditor*>(panel->RetrieveSypNamedObject("ValuesEditor"));
  EXPECT_EQ("S\nM\nL", values->GetText().Std());
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(r % 2 == 0 ? 1 : 0, Item(r)->GetBackgroundFlag()) << r;
    auto* background = dynamic_cast<ZorVidGPColorSquare*>(ListView().GetRowWidget(r));
    ASSERT_NE(nullptr, background) << r;
    EXPECT_EQ(Item(r)->GetBackgroundColor(), background->GetBackgroundColor());
    // Without a preference key no row shows its tick box.
    EXPECT_EQ(0, RowChild(r, "TickBox")->GetVisible()) << r;
    EXPECT_EQ(Item(r)->GetSettingKey(), ZorString("K" + std::to_string(r + 1)));
  }
  EXPECT_NE(Item(0)->GetBackgroundColor(), Item(1)->GetBackgroundColor());
  EXPECT_EQ(ZorVidColor(0.1f, 150, 1, 2), Item(0)->GetBackgroundColor());
  EXPECT_EQ(ZorVidColor(0.0f, 150, 1, 2), Item(1)->GetBackgroundColor());

  Select({2});
  EXPECT_EQ("Grades", GetText("SelectedCustomListTitle"));
  EXPECT_EQ("A", values->GetText().Std());
  EXPECT_TRUE(checks.Reports().empty()) << checks.Texts()[0];
}

TEST_F(ZorManageCustomLists, NoOrSeveralSelectedRowsLeaveThePropertiesEmptyAndUnwritable) {
  Store({{"Sizes", {"S"}}, {"Colours", {"red"}}});
  Open();
  for (const std::vector<int>& rows : {std::vector<int>{}, std::vector<int>{0, 1}}) {
    Select(rows);
    EXPECT_EQ("", GetText("SelectedCustomListTitle"));
    EXPECT_EQ("", GetText("SelectedCustomList"));
    EXPECT_EQ(1, Get("ReadOnlyFlagOfEditors").ToInt());
    Set("SelectedCustomListTitle", "Renamed");
    Set("SelectedCustomList", "x\ny");
  }
  EXPECT_EQ((std::vector<std::string>{"Sizes", "Colours"}), Titles());
  Select({0});
  EXPECT_EQ("S", GetText("SelectedCustomList"));
}

TEST_F(ZorManageCustomLists, TicksShowAndFollowThePreferencesOfTheKey) {
  Store({{"Sizes", {"S"}}, {"Colours", {"red"}}, {"Grades", {"A"}}});
  ASSERT_EQ(S_OK,
            ZorDbsTableSortCustomListToolbox::SaveCustomListPreferences("DrwBOM_", {"Grades"}));
  Open("DrwBOM_");
  EXPECT_EQ(S_OK, built);
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(1, Item(r)->GetCheckButtonVisibleFlag());
    EXPECT_EQ(r == 2 ? 1 : 0, Item(r)->GetCheckState()) << r;
    auto* tick = dynamic_cast<ZorVidCtlCheckButton*>(RowChild(r, "TickBox"));
    ASSERT_NE(nullptr, tick);
    EXPECT_EQ(1, tick->GetVisible());
    EXPECT_EQ(Item(r)->GetCheckState(), tick->GetCheckState());
  }
  // A click on a tick box ticks the list.
  dynamic_cast<ZorVidCtlCheckButton*>(RowChild(0, "TickBox"))->Press();
  EXPECT_EQ(1, Item(0)->GetCheckState());
}

// The first free number wins: titles are never reused while taken, and are found again once
// free.
TEST_F(ZorManageCustomLists, AddedListsTakeTheFirstFreeGeneratedTitle) {
  Open();
  for (int i = 0; i < 3; ++i) AddList("", "v");
  EXPECT_EQ((std::vector<std::string>{"Custom list 1", "Custom list 2", "Custom list 3"}),
            Titles());
  // The new row is selected and scrolled to.
  EXPECT_EQ(1, ListView().GetSelectionModel()->GetSelectedCount());
  EXPECT_EQ(1, ListView().GetSelectionModel()->IsSelected(ZorVidMdlIndex(2, 0)));
  EXPECT_EQ(2, ListView().GetDisplayedRow());
  EXPECT_EQ("Custom list 3", GetText("SelectedCustomListTitle"));

  Select({1});
  Set("SelectedCustomListTitle", "Sizes");
  AddList("", "v");
  EXPECT_EQ("Custom list 2", Titles().back());
  // With prefix1 and prefix3 taken, the next is prefix2; then prefix4.
  AddList("", "v");
  EXPECT_EQ("Custom list 4", Titles().back());

  // Each added list has its content key, and joins the stored set only once accepted.
  unsigned size = 0;
  for (int r = 0; r < RowCount(); ++r) {
    ZorUnicodeString content;
    EXPECT_EQ(1, Rep().ReadSetting(Item(r)->GetSettingKey(), &content, 1));
    EXPECT_EQ(-3, Rep().ReadSetting(Item(r)->GetSettingKey() + "_Size", &size, 1));
  }
  EXPECT_TRUE(StoredKeys().empty());
}

// The scroll area shows at most five rows of 38: it grows with each added row up to 190, stays
// there, and follows removals back below six rows.
TEST_F(ZorManageCustomLists, ScrollAreaAsksForOneRowHeightPerRowUpToFive) {
  Open();
  EXPECT_EQ(0.0f, ScrollAreaHeight());
  const float growing[] = {38, 76, 114, 152, 190, 190, 190};
  for (float expected : growing) {
    AddList("", "v");
    EXPECT_EQ(expected, ScrollAreaHeight()) << RowCount() << " rows";
  }
  // Removing with the row's own button, from the last row up.
  const float shrinking[] = {190, 190, 152, 114, 76, 38, 0};
  for (float expected : shrinking) {
    auto* remove = dynamic_cast<ZorVidCtlButton*>(RowChild(RowCount() - 1, "RemoveButton"));
    ASSERT_NE(nullptr, remove);
    remove->Press();
    ZorVidCtl::ProcessDelayedDestructions();
    EXPECT_EQ(expected, ScrollAreaHeight()) << RowCount() << " rows";
  }
  EXPECT_EQ(0, RowCount());
  EXPECT_EQ(280.0f,
            dynamic_cast<ZorVidCtlScrollableArea*>(panel->RetrieveSypNamedObject("scrollArea"))
                ->GetRequestedMinimumDimension()
                .x)
      << "the width stays as the sheet asks";
}

TEST_F(ZorManageCustomLists, RemovingARowWritesNothingUntilAccepted) {
  Store({{"Sizes", {"S"}}, {"Colours", {"red"}}, {"Grades", {"A"}}});
  Open();
  dynamic_cast<ZorVidCtlButton*>(RowChild(1, "RemoveButton"))->Press();
  ZorVidCtl::ProcessDelayedDestructions();
  EXPECT_EQ((std::vector<std::string>{"Sizes", "Grades"}), Titles());
  EXPECT_EQ(3u, Stored().size());
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
  EXPECT_EQ((std::vector<StoredList>{{"Sizes", {"S"}}, {"Grades", {"A"}}}), Stored());
  EXPECT_EQ((std::vector<std::string>{"K1", "K3"}), StoredKeys());
}

struct ValidationCase {
  const char* name;
  std::vector<StoredList> lists;         // entered in the dialog, in row order
  const char* message;                   // every fault, one per line
  std::map<int, std::string> rowFaults;  // the stored list is row 0
};

void PrintTo(const ValidationCase& iCase, std::ostream* ioOut) {
  *ioOut << iCase.name;
}

class ZorCustomListValidation : public ZorCustomListDialogTest,
                                public ::testing::WithParamInterface<ValidationCase> {};

// An invalid set is never saved: the warning box names every fault, each row at fault tells its
// own, and the dialog stays open, without an event, for the user to correct the lists.
TEST_P(ZorCustomListValidation, EveryFaultIsShownAndNothingIsSaved) {
  Store({{"Stored", {"x"}}});
  Open();
  for (const StoredList& l : GetParam().lists) {
    std::string values;
    for (const std::string& v : l.values) values += (values.empty() ? "" : "\n") + v;
    AddList("", values);
    Set("SelectedCustomListTitle", l.title);
  }
  checks.Clear();
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));

  ZorVidFraMessageBox* box = Warning();
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(GetParam().message, box->GetInformativeText().Std());
  EXPECT_EQ("Custom Lists", box->GetTitle().Std());
  EXPECT_EQ(4, box->GetActionIcon());
  EXPECT_EQ(32, box->GetStandardButtons());
  EXPECT_EQ(32, box->GetEscapeButton());
  EXPECT_EQ(1, box->GetModal());
  EXPECT_EQ(1, box->GetAutoClose());
  EXPECT_EQ(0, box->GetCompact());
  EXPECT_EQ(panel, ZorVidCtlCommand::ControlOf(box->GetParentCommand()));
  EXPECT_EQ(1, dialog->GetVisible());
  EXPECT_EQ(0, accepted);
  EXPECT_EQ((std::vector<StoredList>{{"Stored", {"x"}}}), Stored());
  EXPECT_TRUE(checks.Reports().empty()) << checks.Texts()[0];
  // Each row at fault shows its own faults beside it, and no other row shows any.
  for (int r = 0; r < RowCount(); ++r) {
    auto fault = GetParam().rowFaults.find(r);
    const std::string expected = fault != GetParam().rowFaults.end() ? fault->second : "";
    EXPECT_EQ(expected, Item(r)->GetFaultText().Std()) << "row " << r;
    EXPECT_EQ(expected.empty() ? 0 : 1, Item(r)->GetFaultVisibleFlag()) << "row " << r;
    auto* label = dynamic_cast<ZorVidCtlLabel*>(RowChild(r, "FaultLabel"));
    ASSERT_NE(nullptr, label) << "row " << r;
    EXPECT_EQ(expected, label->GetText().Std()) << "row " << r;
    EXPECT_EQ(expected.empty() ? 0 : 1, label->GetVisible()) << "row " << r;
  }

  // Corrected, the same dialog is accepted.
  CloseWarnings();
  for (int r = 1; r < RowCount(); ++r) {
    Select({r});
    Set("SelectedCustomListTitle", "List " + std::to_string(r));
    Set("SelectedCustomList", "v");
  }
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
  EXPECT_EQ(nullptr, Warning());
  EXPECT_EQ(1, accepted);
  for (int r = 0; r < RowCount(); ++r) EXPECT_EQ("", Item(r)->GetFaultText().Std()) << r;
}

const char kEmptyTitle[] = "A custom list has no title. Give every list a title.";
const char kSameStored[] =
    "Several custom lists are titled \"Stored\". Give each list its own title.";
const char kSameLowerB[] = "Several custom lists are titled \"b\". Give each list its own title.";
const char kSameUpperB[] = "Several custom lists are titled \"B\". Give each list its own title.";

std::string NoValue(const std::string& iTitle) {
  return "The custom list \"" + iTitle + "\" has no value. Enter at least one value, one per line.";
}

std::string Lines(std::initializer_list<std::string> iLines) {
  std::string text;
  for (const std::string& line : iLines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

const std::string kEveryRule = Lines({kEmptyTitle, kSameStored, NoValue("Stored"), NoValue("B")});
const std::string kSameAndEmpty = Lines({kSameStored, NoValue("Empty")});
const std::string kBothDuplicates = Lines({kSameLowerB, kSameUpperB});
const std::string kBlank = NoValue("Blank");
const std::string kNone = NoValue("None");

INSTANTIATE_TEST_SUITE_P(
    Rules, ZorCustomListValidation,
    ::testing::Values(
        ValidationCase{"EmptyTitle", {{"A", {"a"}}, {"", {"b"}}}, kEmptyTitle, {{2, kEmptyTitle}}},
        // Rule by rule: the empty title, then the title given twice, then each list without a
        // value; a row at fault twice tells both.
        ValidationCase{"EveryRuleAtOnce",
                       {{"Stored", {""}}, {"", {"b"}}, {"B", {""}}},
                       kEveryRule.c_str(),
                       {{0, kSameStored},
                        {1, Lines({kSameStored, NoValue("Stored")})},
                        {2, kEmptyTitle},
                        {3, NoValue("B")}}},
        ValidationCase{"SameTitle",
                       {{"B", {"b"}}, {"Stored", {"y"}}},
                       kSameStored,
                       {{0, kSameStored}, {2, kSameStored}}},
        // Each title given twice, in the order of its first row; compared exactly.
        ValidationCase{"EachDuplicatedTitleIsNamed",
                       {{"b", {"1"}}, {"B", {"2"}}, {"B", {"3"}}, {"b", {"4"}}},
                       kBothDuplicates.c_str(),
                       {{1, kSameLowerB}, {2, kSameUpperB}, {3, kSameUpperB}, {4, kSameLowerB}}},
        ValidationCase{"SameTitleAndEmptyList",
                       {{"Empty", {""}}, {"Stored", {"y"}}},
                       kSameAndEmpty.c_str(),
                       {{0, kSameStored}, {1, NoValue("Empty")}, {2, kSameStored}}},
        // Only line feeds: every value is empty.
        ValidationCase{"OnlyLineFeeds", {{"Blank", {"", "", ""}}}, kBlank.c_str(), {{1, kBlank}}},
        ValidationCase{"NoValue", {{"Full", {"a"}}, {"None", {""}}}, kNone.c_str(), {{2, kNone}}}),
    [](const ::testing::TestParamInfo<ValidationCase>& i) { return std::string(i.param.name); });

// A fault told at OK goes from its row as soon as it is mended, on every row it concerned, and a
// row keeps what is left of its faults; a row that was right stays quiet until the next OK.
TEST_F(ZorManageCustomLists, FaultsGoFromTheirRowsOnceMended) {
  Store({{"Stored", {"x"}}});
  Open();
  AddList("Stored", "");  // row 1: a title given twice, and no value
  AddList("Other", "o");  // row 2
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
  CloseWarnings();
  EXPECT_EQ(kSameStored, Item(0)->GetFaultText().Std());
  EXPECT_EQ(Lines({kSameStored, NoValue("Stored")}), Item(1)->GetFaultText().Std());

  // An edit that mends nothing leaves the faults as they are.
  Select({1});
  Set("SelectedCustomList", "\n");
  EXPECT_EQ(kSameStored, Item(0)->GetFaultText().Std());
  // Renaming mends the title on both rows; the missing value stays, under the new title.
  Set("SelectedCustomListTitle", "Fresh");
  EXPECT_EQ("", Item(0)->GetFaultText().Std());
  EXPECT_EQ(0, RowChild(0, "FaultLabel")->GetVisible());
  EXPECT_EQ(NoValue("Fresh"), Item(1)->GetFaultText().Std());
  // A new fault on a row that was right is told at the next OK, not while typing.
  Select({2});
  Set("SelectedCustomList", "");
  EXPECT_EQ("", Item(2)->GetFaultText().Std());
  Set("SelectedCustomList", "o");
  Select({1});
  Set("SelectedCustomList", "f");
  EXPECT_EQ("", Item(1)->GetFaultText().Std());
  EXPECT_EQ(0, RowChild(1, "FaultLabel")->GetVisible());
  EXPECT_TRUE(checks.Reports().empty()) << checks.Texts()[0];
}

TEST_F(ZorManageCustomLists, RemovingOneOfTwoListsOfATitleMendsTheOther) {
  Store({{"Stored", {"x"}}});
  Open();
  AddList("Stored", "y");
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
  CloseWarnings();
  ASSERT_EQ(kSameStored, Item(0)->GetFaultText().Std());
  dynamic_cast<ZorVidCtlButton*>(RowChild(1, "RemoveButton"))->Press();
  ZorVidCtl::ProcessDelayedDestructions();
  ASSERT_EQ(1, RowCount());
  EXPECT_EQ("", Item(0)->GetFaultText().Std());
}

// The title and values fields, and their labels, are disabled while no single list is selected.
TEST_F(ZorManageCustomLists, EditorsAreDisabledWhileNoListIsSelected) {
  Open();
  const char* kFields[] = {"TitleEditor", "ValuesEditor", "TitleLabel", "ValuesLabel"};
  auto expectEnabled = [&](int iEnabled, const char* iWhen) {
    EXPECT_EQ(iEnabled, Get("EditorsEnableFlag").ToInt()) << iWhen;
    for (const char* field : kFields)
      EXPECT_EQ(iEnabled, panel->RetrieveSypNamedObject(field)->GetEnabled()) << field << iWhen;
  };
  expectEnabled(0, " with no list");
  AddList("A", "a");
  expectEnabled(1, " with the new list selected");
  AddList("B", "b");
  Select({0, 1});
  expectEnabled(0, " with two selected");
  Select({1});
  expectEnabled(1, " with one selected");
  dynamic_cast<ZorVidCtlButton*>(RowChild(1, "RemoveButton"))->Press();
  ZorVidCtl::ProcessDelayedDestructions();
  dynamic_cast<ZorVidCtlButton*>(RowChild(0, "RemoveButton"))->Press();
  ZorVidCtl::ProcessDelayedDestructions();
  expectEnabled(0, " once every list is removed");
  EXPECT_TRUE(checks.Reports().empty()) << checks.Texts()[0];
}

TEST_F(ZorManageCustomLists, AcceptedListsAreStoredWithoutEmptyValuesAndNotSavedToDisk) {
  Open();
  AddList("Sizes", "S\n\nM\nL\n");
  AddList("Colours", "red\nblue");
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
  EXPECT_EQ(1, accepted);
  EXPECT_EQ(0, cancelled);
  EXPECT_EQ((std::vector<StoredList>{{"Sizes", {"S", "M", "L"}}, {"Colours", {"red", "blue"}}}),
            Stored());
  // In the storage format: the count key counts the values, the content has the title first.
  const std::vector<std::string> keys = StoredKeys();
  ASSERT_EQ(2u, keys.size());
  unsigned size = 0;
  EXPECT_EQ(1, Rep().ReadSetting((keys[0] + "_Size").c_str(), &size, 1));
  EXPECT_EQ(3u, size);
  ZorUnicodeString content[4];
  EXPECT_EQ(4, Rep().ReadSetting(keys[0].c_str(), content, 4));
  EXPECT_EQ("Sizes", content[0].Std());
  EXPECT_EQ("L", content[3].Std());
  // Without a preference key: no preference, and saving the settings is the host's.
  unsigned nb = 0;
  EXPECT_EQ(-3, ZorSysPreferenceRepository::GetPreferenceRepository("TableSortCustomLists")
                    ->ReadPreference("NbCustomLists", &nb, 1));
  EXPECT_FALSE(FileExists(userDir.File("DraftingOptions.json")));
  EXPECT_TRUE(checks.Reports().empty()) << checks.Texts()[0];
}

TEST_F(ZorManageCustomLists, WithAPreferenceKeyTheTicksAndBothRepositoriesAreSaved) {
  Store({{"Sizes", {"S"}}});
  Open("DrwBOM_");
  AddList("Colours", "red");
  AddList("Grades", "A");
  // Untick the new "Grades" list.
  dynamic_cast<ZorVidCtlCheckButton*>(RowChild(2, "TickBox"))->Press();
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
  EXPECT_EQ(1, accepted);

  Reload();  // what is on disk
  EXPECT_EQ(3u, Stored().size());
  ZorListValZorUnicodeString ticked;
  ASSERT_EQ(S_OK,
            ZorDbsTableSortCustomListToolbox::RetrieveCustomListPreferences("DrwBOM_", ticked));
  // "Sizes" was not ticked before; added lists start ticked.
  EXPECT_EQ((ZorListValZorUnicodeString{"Colours"}), ticked);
  // Ticks never stored under the key: told once, and the lists show all the same.
  EXPECT_EQ((std::vector<std::string>{
                "1 == pPrefRep->ReadPreference(iPrefix + \"NbCustomLists\", &nbTitles, 1)"}),
            checks.Texts());
}

TEST_F(ZorManageCustomLists, CancelSavesNothingAndRaisesTheCancelEvent) {
  Store({{"Sizes", {"S"}}});
  Open("DrwBOM_");
  Set("SelectedCustomListTitle", "Changed");
  AddList("New", "n");
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonCancel));
  EXPECT_EQ(1, cancelled);
  EXPECT_EQ(0, accepted);
  EXPECT_EQ((std::vector<StoredList>{{"Sizes", {"S"}}}), Stored());
  EXPECT_EQ((std::vector<std::string>{"K1"}), StoredKeys());
  unsigned nb = 0;
  EXPECT_EQ(-3, ZorSysPreferenceRepository::GetPreferenceRepository("TableSortCustomLists")
                    ->ReadPreference("DrwBOM_NbCustomLists", &nb, 1));
}

TEST_F(ZorManageCustomLists, EditingTheSelectionChangesOnlyThatList) {
  Store({{"Sizes", {"S", "M"}}, {"Colours", {"red"}}});
  Open();
  Select({1});
  auto* title = dynamic_cast<ZorVidCtlLineEditor*>(panel->RetrieveSypNamedObject("TitleEditor"));
  // Typed and committed in the editor, as a user does.
  ASSERT_EQ(S_OK, title->SetEditText("Shades"));
  ASSERT_EQ(S_OK, title->Commit());
  EXPECT_EQ("Shades", Item(1)->GetCustomListTitle().Std());
  EXPECT_EQ("Shades", dynamic_cast<ZorVidCtlLabel*>(RowChild(1, "ListTitle"))->GetText().Std());
  Set("SelectedCustomList", "a\n\nb");
  EXPECT_EQ("a\n\nb", GetText("SelectedCustomList"));
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
  EXPECT_EQ((std::vector<StoredList>{{"Sizes", {"S", "M"}}, {"Shades", {"a", "b"}}}), Stored());
  EXPECT_EQ((std::vector<std::string>{"K1", "K2"}), StoredKeys());
}

}  // namespace

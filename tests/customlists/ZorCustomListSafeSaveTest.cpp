// What the manage custom lists dialog must never do: lose or change a stored list the user did
// not remove or edit, whatever it could not load, show or write, or report a failed save as a
// success.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "ZorCustomListDialogFixture.h"
#include "ZorMsgCatalog.h"
#include "ZorSYPStyleSheet.h"
#include "ZorSettingEnvironment.h"
#include "ZorVidCtlLineEditor.h"

namespace {

class ZorCustomListSafeSave : public ZorCustomListDialogTest {
 protected:
  // Writes a list's keys as a damaged file might hold them.
  static void WriteRaw(const char* iKey, const unsigned* ipSize,
                       std::vector<std::string> iContent) {
    if (ipSize) {
      ASSERT_EQ(1, Rep().WriteSetting((std::string(iKey) + "_Size").c_str(), ipSize, 1));
    }
    std::vector<ZorUnicodeString> content(iContent.begin(), iContent.end());
    ASSERT_EQ(1, Rep().WriteSetting(iKey, content.data(), static_cast<int>(content.size())));
  }
  static void WriteKeys(std::vector<std::string> iKeys) {
    unsigned n = static_cast<unsigned>(iKeys.size());
    std::vector<ZorString> keys(iKeys.begin(), iKeys.end());
    ASSERT_EQ(1, Rep().WriteSetting("CustomListUUID_Size", &n, 1));
    if (n > 0) {
      ASSERT_EQ(1, Rep().WriteSetting("CustomListUUID", keys.data(), static_cast<int>(n)));
    }
  }
  static std::vector<std::string> Content(const char* iKey, int iCount = 10) {
    std::vector<ZorUnicodeString> buffer(static_cast<size_t>(iCount));
    const int n = Rep().ReadSetting(iKey, buffer.data(), iCount);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(buffer[static_cast<size_t>(i)].Std());
    return out;
  }
  static unsigned Size(const char* iKey) {
    unsigned n = 12345;
    Rep().ReadSetting((std::string(iKey) + "_Size").c_str(), &n, 1);
    return n;
  }

  // Stores the lists at administrator level 0, locking the keys of those named, then reads
  // everything again as a user.
  void StoreAsAdministrator(const std::vector<StoredList>& iLists,
                            std::vector<std::string> iLockedKeys) {
    AddAdminLevel();
    ZorSettingEnvironment::SetAdminLevel(0);
    Store(iLists);
    for (const std::string& key : iLockedKeys) {
      ZorSettingInfo info;
      ASSERT_EQ(S_OK, Rep().GetInfo(key.c_str(), &info)) << key;
      ASSERT_EQ(S_OK, info.Lock()) << key;
    }
    ASSERT_EQ(S_OK, Rep().SaveRepository());
    ZorSettingEnvironment::SetAdminLevel(-1);
    Reload();
  }

  // A failed acceptance: reported, the dialog stays open, no event.
  void ExpectRefusedAcceptance() {
    checks.Clear();
    ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
    EXPECT_EQ(0, accepted);
    EXPECT_EQ(1, dialog->GetVisible());
    EXPECT_EQ(nullptr, Warning());
    EXPECT_TRUE(checks.Contains("SUCCEEDED(SavePreferencesAndSettings())")) << checks.Texts()[0];
  }
};

// A list whose count key is missing cannot be shown; it stays stored, in its place. A count
// beyond the stored values shows the values there are.
TEST_F(ZorCustomListSafeSave, ListsThatCannotBeLoadedAreReportedAndKept) {
  const unsigned one = 1, five = 5;
  WriteRaw("K1", &one, {"First", "a"});
  WriteRaw("Ghost", nullptr, {"Ghost list", "g"});
  WriteRaw("K3", &five, {"Short", "b", "c"});
  WriteRaw("K4", &one, {"Last", "d"});
  WriteKeys({"K1", "Ghost", "K3", "K4"});

  Open();
  EXPECT_EQ(S_OK, built);
  EXPECT_EQ((std::vector<std::string>{"First", "Short", "Last"}), Titles());
  EXPECT_TRUE(checks.Contains("custom list \"Ghost\" could not be loaded; it is kept"));
  Select({1});
  EXPECT_EQ("b\nc", GetText("SelectedCustomList"));
  EXPECT_TRUE(checks.Contains("custom list \"K3\" holds 2 of its 5 values"));

  // Remove "Last", add one, accept: only "Last" leaves, the ghost keeps its place.
  dynamic_cast<ZorVidCtlButton*>(RowChild(2, "RemoveButton"))->Press();
  AddList("New", "n");
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
  EXPECT_EQ(1, accepted);
  const std::vector<std::string> keys = StoredKeys();
  ASSERT_EQ(4u, keys.size());
  EXPECT_EQ((std::vector<std::string>{"K1", "Ghost", "K3"}),
            std::vector<std::string>(keys.begin(), keys.begin() + 3));
  EXPECT_EQ((std::vector<std::string>{"Ghost list", "g"}), Content("Ghost"));
  EXPECT_EQ(12345u, Size("Ghost")) << "still without a count key";
  EXPECT_EQ((std::vector<std::string>{"First", "a"}), Content("K1"));
  // The short list keeps its values; its count now matches them.
  EXPECT_EQ((std::vector<std::string>{"Short", "b", "c"}), Content("K3"));
  EXPECT_EQ(2u, Size("K3"));
  EXPECT_EQ((std::vector<StoredList>{{"First", {"a"}}, {"Short", {"b", "c"}}, {"New", {"n"}}}),
            Stored());
}

// A stored set that cannot be read at all is never replaced by the dialog's empty one.
TEST_F(ZorCustomListSafeSave, UnreadableStoredSetIsNeverOverwritten) {
  Store({{"Sizes", {"S"}}});
  unsigned huge = 4000000000u;
  ASSERT_EQ(1, Rep().WriteSetting("CustomListUUID_Size", &huge, 1));
  Open();
  EXPECT_EQ(E_FAIL, built);
  EXPECT_EQ(0, RowCount());
  AddList("New", "n");
  ExpectRefusedAcceptance();
  EXPECT_TRUE(checks.Contains("_bStoredSetLoaded"));
  unsigned count = 0;
  EXPECT_EQ(1, Rep().ReadSetting("CustomListUUID_Size", &count, 1));
  EXPECT_EQ(huge, count);
  EXPECT_EQ((std::vector<std::string>{"Sizes", "S"}), Content("K1"));
  // Cancel still ends it.
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonCancel));
  EXPECT_EQ(1, cancelled);
}

// Whoever never stored anything gets an empty dialog and saves what they add.
TEST_F(ZorCustomListSafeSave, UserWhoNeverStoredAnythingStartsEmptyAndSaves) {
  Open("DrwBOM_");
  EXPECT_EQ(S_OK, built);
  EXPECT_EQ(0, RowCount());
  AddList("Sizes", "S\nM");
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
  EXPECT_EQ(1, accepted);
  Reload();
  EXPECT_EQ((std::vector<StoredList>{{"Sizes", {"S", "M"}}}), Stored());
}

// The panel's sheet without one of its children: the rows still hold every list, so accepting
// loses none.
TEST_F(ZorCustomListSafeSave, SheetMissingAChildLosesNoList) {
  const struct {
    const char* missing;
    const char* sheet;
    HRESULT built;
    const char* report;
  } cases[] = {
      {"scrollArea",
       "<StyleSheet><Style Name=\"Default\"><Grid><ListView Name=\"ListOfCustomLists\" "
       "SelectionChanged=\"CB_OnSelectionChange\"/><Button Name=\"AddButton\" "
       "Click=\"CB_AddNewCustomList\"/></Grid></Style></StyleSheet>",
       S_OK, "pScrollArea"},
      {"ListOfCustomLists",
       "<StyleSheet><Style Name=\"Default\"><Grid><ScrollableArea Name=\"scrollArea\"/><Button "
       "Name=\"AddButton\" Click=\"CB_AddNewCustomList\"/></Grid></Style></StyleSheet>",
       E_FAIL, "pListView"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    ZorTempDir resources;
    ASSERT_EQ(0, mkdir((resources.Path() + "/stylesheets").c_str(), 0755));
    ZorWriteFile(resources.File("stylesheets/ZorDbsManageCustomListVID.sypstyle"), c.sheet);
    setenv("ZOR_RESOURCE_PATH", resources.Path().c_str(), 1);
    ZorSYPStyleSheet::ClearCache();
    Store({{"Sizes", {"S"}}, {"Colours", {"red"}}});
    Open();
    EXPECT_EQ(c.built, built);
    EXPECT_TRUE(checks.Contains(c.report)) << checks.Texts()[0];
    ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
    EXPECT_EQ(1, accepted);
    EXPECT_EQ((std::vector<StoredList>{{"Sizes", {"S"}}, {"Colours", {"red"}}}), Stored());
    unsetenv("ZOR_RESOURCE_PATH");
    ZorSYPStyleSheet::ClearCache();
    dialog = nullptr;
    accepted = 0;
    checks.Clear();
  }
}

// A list an administrator locked shows read-only and cannot be removed; it stays stored as it
// is while the user's own lists are saved around it.
TEST_F(ZorCustomListSafeSave, ListLockedByAnAdministratorIsKeptUnchanged) {
  StoreAsAdministrator({{"Sizes", {"S", "M"}}, {"Colours", {"red"}}}, {"K1", "K1_Size"});
  Open();
  ASSERT_EQ((std::vector<std::string>{"Sizes", "Colours"}), Titles());
  EXPECT_EQ(0, Item(0)->GetAssocWidgetEnableFlag());
  EXPECT_EQ(1, Item(1)->GetAssocWidgetEnableFlag());
  EXPECT_EQ(1, Get("ReadOnlyFlagOfEditors").ToInt()) << "the locked list is selected";
  EXPECT_EQ(0, RowChild(0, "RemoveButton")->GetEnabled());
  EXPECT_EQ(1, RowChild(1, "RemoveButton")->GetEnabled());
  auto* values = dynamic_cast<ZorVidCtlLineEditor*>(panel->RetrieveSypNamedObject("ValuesEditor"));
  EXPECT_EQ(1, values->GetReadOnly());
  // Written anyway, as a script might: refused, and the editor shows the list again.
  Set("SelectedCustomList", "X");
  Set("SelectedCustomListTitle", "Renamed");
  EXPECT_EQ("S\nM", GetText("SelectedCustomList"));
  EXPECT_EQ("Sizes", GetText("SelectedCustomListTitle"));
  EXPECT_EQ("S\nM", values->GetText().Std());

  Select({1});
  EXPECT_EQ(0, Get("ReadOnlyFlagOfEditors").ToInt());
  EXPECT_EQ(0, values->GetReadOnly());
  Set("SelectedCustomList", "red\ngreen");
  AddList("Grades", "A\nB");
  checks.Clear();
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
  EXPECT_EQ(1, accepted);
  EXPECT_TRUE(checks.Reports().empty()) << checks.Texts()[0];
  EXPECT_EQ((std::vector<StoredList>{
                {"Sizes", {"S", "M"}}, {"Colours", {"red", "green"}}, {"Grades", {"A", "B"}}}),
            Stored());
  EXPECT_EQ(3u, StoredKeys().size());
  EXPECT_EQ("K1", StoredKeys()[0]);
}

// Opened and accepted without a change, the dialog writes nothing: lists an administrator gave
// stay the administrator's, and the administrator's later changes show.
TEST_F(ZorCustomListSafeSave, UntouchedSetIsNotWrittenAgain) {
  StoreAsAdministrator({{"Sizes", {"S", "M"}}}, {});
  Open("DrwBOM_");
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
  EXPECT_EQ(1, accepted);
  dialog = nullptr;

  ZorSettingEnvironment::SetAdminLevel(0);
  Store({{"Sizes", {"S", "M", "L"}}});
  ASSERT_EQ(S_OK, Rep().SaveRepository());
  ZorSettingEnvironment::SetAdminLevel(-1);
  Reload();
  EXPECT_EQ((std::vector<StoredList>{{"Sizes", {"S", "M", "L"}}}), Stored());
}

// A change to a locked list that reached the list anyway cannot be written: the whole save is
// refused before anything is written.
TEST_F(ZorCustomListSafeSave, ChangedLockedListRefusesTheSave) {
  StoreAsAdministrator({{"Sizes", {"S"}}, {"Colours", {"red"}}}, {"K2", "K2_Size"});
  Open();
  ZorDbsTableSortCustomList_var locked = ZorAdopt(Item(1)->GetList());
  locked->_lstValues.Append("blue");
  Select({0});
  Set("SelectedCustomList", "S\nXL");
  ExpectRefusedAcceptance();
  EXPECT_TRUE(checks.Contains(
      "custom list \"Colours\" is locked by an administrator; its changes cannot be saved"));
  EXPECT_EQ((std::vector<StoredList>{{"Sizes", {"S"}}, {"Colours", {"red"}}}), Stored());
}

// An administrator who locked the set itself: nothing the user changes can be saved, and the
// failure is reported, not shown as a success.
TEST_F(ZorCustomListSafeSave, LockedSetRefusesTheSave) {
  StoreAsAdministrator({{"Sizes", {"S"}}}, {"CustomListUUID_Size", "CustomListUUID"});
  Open();
  AddList("Colours", "red");
  ExpectRefusedAcceptance();
  EXPECT_TRUE(checks.Contains("the custom lists are locked by an administrator; nothing is saved"));
  EXPECT_EQ((std::vector<StoredList>{{"Sizes", {"S"}}}), Stored());
}

// With a preference key the dialog saves the settings itself; a file that cannot be written
// keeps the dialog open.
TEST_F(ZorCustomListSafeSave, SettingsThatCannotBeSavedKeepTheDialogOpen) {
  ASSERT_EQ(0, mkdir(userDir.File("DraftingOptions.json").c_str(), 0755));
  Reload();
  Open("DrwBOM_");
  AddList("Sizes", "S");
  ExpectRefusedAcceptance();
  EXPECT_TRUE(checks.Contains("SUCCEEDED(pSetRep->SaveRepository(nullptr))"));
}

TEST_F(ZorCustomListSafeSave, VeryLongTitlesAndValuesRoundTrip) {
  const std::string title(100000, 'T');
  const std::string value(100000, 'v');
  Store({{title, {value, "b"}}});
  Open();
  EXPECT_EQ(title, GetText("SelectedCustomListTitle"));
  EXPECT_EQ(value + "\nb", GetText("SelectedCustomList"));
  AddList(title + "2", value + "\n" + value);
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
  EXPECT_EQ(1, accepted);
  EXPECT_EQ((std::vector<StoredList>{{title, {value, "b"}}, {title + "2", {value, value}}}),
            Stored());
  // The same long title twice is named in the warning, whole.
  AddList(title, "x");
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
  ASSERT_NE(nullptr, Warning());
  EXPECT_NE(std::string::npos, Warning()->GetInformativeText().Std().find("\"" + title + "\""));
}

TEST_F(ZorCustomListSafeSave, TenThousandStoredListsOpenAndSaveWhole) {
  std::vector<StoredList> lists;
  for (int i = 0; i < 10000; ++i) lists.push_back({"List " + std::to_string(i), {"a", "b"}});
  Store(lists);
  checks.Clear();
  Open();
  EXPECT_EQ(S_OK, built);
  EXPECT_EQ(10000, RowCount());
  EXPECT_EQ(190.0f, ScrollAreaHeight());
  AddList("", "n");
  EXPECT_EQ("Custom list 1", Titles().back());
  ASSERT_EQ(S_OK, dialog->PressButton(ZorVidFraDialog::ButtonOK));
  EXPECT_EQ(1, accepted);
  EXPECT_TRUE(checks.Reports().empty()) << checks.Texts()[0];
  const std::vector<StoredList> stored = Stored();
  ASSERT_EQ(10001u, stored.size());
  EXPECT_EQ(lists[9999], stored[9999]);
}

}  // namespace

/*
 * Drives the dialog through its named widgets and bound properties, and seeds or reads the
 * settings beside it, so that a test can compare the two. Open sets the panel that the row,
 * property and button helpers work through, so it comes first, unless a derived fixture sets the
 * panel itself. The store helpers need no dialog: lists go through the toolbox, while the keys are
 * read straight from the repository.
 */
#pragma once

// The manage custom lists dialog as its callers open it, and the store as other modules read it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>
#include <string>
#include <vector>

#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbsManageCustomListVID.h"
#include "ZorDbsTableSortCustomListItem.h"
#include "ZorDbsTableSortCustomListToolbox.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSettingRepository.h"
#include "ZorTestEnvironment.h"
#include "ZorVidCtlButton.h"
#include "ZorVidCtlCommand.h"
#include "ZorVidCtlLabel.h"
#include "ZorVidCtlListView.h"
#include "ZorVidCtlScrollableArea.h"
#include "ZorVidFraDialog.h"
#include "ZorVidFraMessageBox.h"

// A list as the store holds it: title and values.
struct StoredList {
  std::string title;
  std::vector<std::string> values;
  // The order of the values counts: the same values in another order make a different list.
  friend bool operator==(const StoredList& a, const StoredList& b) {
    return a.title == b.title && a.values == b.values;
  }
  // GoogleTest prints lists with this when a comparison fails. Texts are cut to 40 bytes, so two
  // unequal lists can print alike.
  friend std::ostream& operator<<(std::ostream& o, const StoredList& l) {
    o << "{" << l.title.substr(0, 40) << ":";
    for (const std::string& v : l.values) o << " " << v.substr(0, 40);
    return o << "}";
  }
};

class ZorCustomListDialogTest : public ZorSettingsTest {
 protected:
  void SetUp() override {
    // A static local is set once per process, so the module is registered by the first test only.
    static const bool registered =
        ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo()) > 0;
    (void)registered;
    ZorSettingsTest::SetUp();
    ZorVidCtl::ProcessDelayedDestructions();
  }
  void TearDown() override {
    // Warnings are closed while the dialog is still held, and the panel pointer is dropped with
    // the dialog. Delayed destructions then run before the base fixture is torn down.
    CloseWarnings();
    dialog = nullptr;
    panel = nullptr;
    ZorVidCtl::ProcessDelayedDestructions();
    ZorSettingsTest::TearDown();
  }

  static bool FileExists(const std::string& iPath) {
    struct stat st;
    return stat(iPath.c_str(), &st) == 0;
  }

  static ZorSettingRepository& Rep() {
    return *ZorSettingRepository::GetRepository("DraftingOptions");
  }

  // Stores the lists with the keys K1, K2, ... as the toolbox does.
  static void Store(const std::vector<StoredList>& iLists) {
    ZorListValZorBaseUnknown_var lists;
    int n = 0;
    for (const StoredList& l : iLists) {
      ZorDbsTableSortCustomList_var list = ZorAdopt(new ZorDbsTableSortCustomList);
      list->_sSettingKey = "K" + std::to_string(++n);
      list->_sName = l.title;
      for (const std::string& v : l.values) list->_lstValues.Append(v);
      lists.Append(list.Get());
    }
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(S_OK, ZorDbsTableSortCustomListToolbox::SaveCustomLists(lists));
  }

  static std::vector<StoredList> Stored() {
    ZorListValZorBaseUnknown_var lists;
    // A function that returns a value cannot use ASSERT, so after a failure the test goes on with
    // whatever lists came back.
    EXPECT_EQ(S_OK, ZorDbsTableSortCustomListToolbox::RetrieveCustomLists(lists));
    std::vector<StoredList> out;
    for (const ZorBaseUnknown_var& element : lists) {
      auto* list = static_cast<ZorDbsTableSortCustomList*>(element.Get());
      StoredList l{list->_sName.Std(), {}};
      for (const ZorUnicodeString& v : list->_lstValues) l.values.push_back(v.Std());
      out.push_back(l);
    }
    return out;
  }

  static std::vector<std::string> StoredKeys() {
    unsigned n = 0;
    // The count is read first because it sizes the buffer: for three lists n is 3 and three keys
    // are read. With n at 0 the second read is skipped.
    EXPECT_EQ(1, Rep().ReadSetting("CustomListUUID_Size", &n, 1));
    std::vector<ZorString> keys(n);
    if (n > 0) Rep().ReadSetting("CustomListUUID", keys.data(), static_cast<int>(n));
    std::vector<std::string> out;
    for (const ZorString& k : keys) out.push_back(k.Std());
    return out;
  }

  // Opens the dialog as a caller does: create, take the panel, optionally give the preference
  // key, build, subscribe, show.
  void Open(const char* iPreferenceKey = "") {
    // If an ASSERT here fails, only Open ends, and on a first call the build result still holds
    // E_FAIL.
    dialog = ZorAdopt(ZorDbsManageCustomListVID::CreateCustomListDialog(nullptr));
    ASSERT_TRUE(dialog);
    panel = dynamic_cast<ZorDbsManageCustomListVID*>(dialog->GetApplicativeWidget());
    ASSERT_TRUE(panel);
    if (*iPreferenceKey) panel->SetPreferenceKey(iPreferenceKey);
    // The result is kept, not asserted, so that a test can check it for itself.
    built = panel->BuildFromPreferencesAndSettings();
    // The handlers only count. They are added before the dialog shows, and the counters are not
    // reset here, so a second Open in one test adds to them.
    panel->AddHandler(
        ZorDbsManageCustomListVID::AcceptBtnPressed(),
        ZorSYPEventHandler([this](ZorBaseUnknown*, ZorSYPEventArgs*) { ++accepted; }));
    panel->AddHandler(
        ZorDbsManageCustomListVID::CancelBtnPressed(),
        ZorSYPEventHandler([this](ZorBaseUnknown*, ZorSYPEventArgs*) { ++cancelled; }));
    dialog->Show();
  }

  ZorVidCtlListView& ListView() {
    auto* view =
        dynamic_cast<ZorVidCtlListView*>(panel->RetrieveSypNamedObject("ListOfCustomLists"));
    EXPECT_NE(nullptr, view);
    return *view;
  }
  int RowCount() { return ListView().GetSourceModel()->GetRowCount(); }
  ZorDbsTableSortCustomListItem* Item(int iRow) {
    return static_cast<ZorDbsTableSortCustomListItem*>(
        ListView().GetSourceModel()->GetElement(ZorVidMdlIndex(iRow, 0)));
  }
  ZorVidCtl* RowChild(int iRow, const char* iName) {
    ZorVidCtl* row = ListView().GetRowWidget(iRow);
    return row ? row->RetrieveSypNamedObject(iName) : nullptr;
  }
  std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (int r = 0; r < RowCount(); ++r) titles.push_back(Item(r)->GetCustomListTitle().Std());
    return titles;
  }
  // Each row becomes an index in column 0, so {0, 2} selects (0, 0) and (2, 0) in place of the
  // former selection.
  void Select(std::vector<int> iRows) {
    ZorVidMdlIndexList indexes;
    for (int r : iRows) indexes.push_back(ZorVidMdlIndex(r, 0));
    ListView().GetSelectionModel()->Select(indexes, ZorVidMdlSelectionModel::ReplaceSelection);
  }

  // The panel's properties, as the page's editors bind them.
  ZorSYPValue Get(const char* iProperty) {
    ZorSYPValue value;
    EXPECT_EQ(S_OK, ZorSYPIntrospection::GetProperty(panel, iProperty, value)) << iProperty;
    return value;
  }
  std::string GetText(const char* iProperty) { return Get(iProperty).ToUnicodeString().Std(); }
  void Set(const char* iProperty, const std::string& iText) {
    EXPECT_EQ(S_OK, ZorSYPIntrospection::SetProperty(panel, iProperty,
                                                     ZorSYPValue(ZorUnicodeString(iText))));
  }
  // What a user does: press Add, then type the title and the values of the new list.
  void AddList(const std::string& iTitle, const std::string& iValues) {
    // The properties set below act on the selected list, so Add must come first to make the new
    // list the selected one. Values are given one to a line, and blank lines are not stored:
    // "red\n\nblue\n" ends up as two values.
    auto* add = dynamic_cast<ZorVidCtlButton*>(panel->RetrieveSypNamedObject("AddButton"));
    ASSERT_NE(nullptr, add);
    add->Press();
    // An empty title is not set at all, whereas the values are set even when empty.
    if (!iTitle.empty()) Set("SelectedCustomListTitle", iTitle);
    Set("SelectedCustomList", iValues);
  }
  float ScrollAreaHeight() {
    auto* area =
        dynamic_cast<ZorVidCtlScrollableArea*>(panel->RetrieveSypNamedObject("scrollArea"));
    // The -1 tells a missing area from a real height.
    return area ? area->GetRequestedMinimumDimension().y : -1;
  }

  // The warning box of the panel, if shown.
  static ZorVidFraMessageBox* Warning() {
    // Searches all visible dialogs by name, not through the panel, so it also works when no panel
    // is set.
    for (ZorVidFraDialog* d : ZorVidFraDialog::VisibleDialogs())
      if (d->GetName() == "ZorDbcManageCustomListMsg") return dynamic_cast<ZorVidFraMessageBox*>(d);
    return nullptr;
  }
  static void CloseWarnings() {
    while (ZorVidFraMessageBox* box = Warning()) box->PressButton(ZorVidFraDialog::ButtonClose);
    // Runs after the loop, which ends only once no visible box of that name is left.
    ZorVidCtl::ProcessDelayedDestructions();
  }

  ZorVidFraDialog_var dialog;
  // A plain pointer that keeps nothing alive; use it only while the dialog exists.
  ZorDbsManageCustomListVID* panel = nullptr;  // the dialog's content
  HRESULT built = E_FAIL;
  int accepted = 0;
  int cancelled = 0;
};

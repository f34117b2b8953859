#pragma once

// The panel of the manage custom lists dialog: the stored custom lists in a list view, one row
// each, with editors for the title and the values (one per line) of the selected list, a button
// that adds a list and, on each row, one that removes it. When a caller gives a preference key,
// each row also shows a tick box, and the ticked lists are remembered for that caller.
//
// Nothing is written before acceptance but the content key of each added list. On acceptance
// the lists are checked (no empty title, no title given twice, no list without a value); a valid
// set is saved and AcceptBtnPressed raised, an invalid one is explained in a warning box that
// names every fault and, beside each list at fault, by the faults of that list until they are
// mended; the dialog stays open. Cancelling raises CancelBtnPressed and
// saves nothing. The dialog never closes itself: whoever opened it closes it on either event.
//
// Saving keeps what the dialog did not show: a stored list it could not load and a list an
// administrator locked stay stored as they are, in their place; only removed lists leave the set.
//
// A caller opens the dialog with CreateCustomListDialog, takes the panel as the dialog's
// applicative widget, optionally calls SetPreferenceKey, then BuildFromPreferencesAndSettings,
// subscribes to the two events and shows the dialog. Created by class name (by a page, or by
// zorhost show), the panel is built at once, without a preference key.

#include <unordered_map>
#include <vector>

#include "ZorDbsDialogExport.h"
#include "ZorDbsTableSortCustomList.h"
#include "ZorLists.h"
#include "ZorSYPEvent.h"
#include "ZorVidCtl.h"

class ZorCommand;
class ZorDbsTableSortCustomListItem;
class ZorSettingRepository;
class ZorVidCtlListView;
class ZorVidFraDialog;
class ZorVidMdlStandardList;

class ZOR_DBS_EXPORT ZorDbsManageCustomListVID : public ZorVidCtl {
  ZorDeclareClass;

 public:
  // Empty, without a style: BuildFromPreferencesAndSettings selects it and fills the rows.
  ZorDbsManageCustomListVID();
  ~ZorDbsManageCustomListVID() override;

  // Raised on the panel once an accepted set is saved, and when the user cancels: one event each.
  static ZorSYPEvent* AcceptBtnPressed();
  static ZorSYPEvent* CancelBtnPressed();

  // A modal dialog (OK and Cancel) around a new, still empty panel, not yet shown; the caller
  // holds its one reference. Null when the dialog cannot be made.
  static ZorVidFraDialog* CreateCustomListDialog(ZorCommand* ipParentCommand);

  // The prefix of the preference keys under which ticked lists are remembered; to be set before
  // BuildFromPreferencesAndSettings. Empty (the default): no tick boxes, no preferences.
  void SetPreferenceKey(const ZorString& iPreferenceKey);
  // Selects the panel's style, loads the stored lists and the ticked titles and makes one row
  // per list, the first one selected. E_FAIL when the stored lists cannot be read: the panel
  // then saves nothing.
  HRESULT BuildFromPreferencesAndSettings();

  // True when no single row is selected or the selected list may not be edited.
  int GetReadOnlyFlagOfEditors() const;
  // True when a single row is selected: without one the editors have nothing to show.
  int GetEditorsEnableFlag() const;
  // The selected list's title and values (one per line); empty without a single selected row.
  // The setters change the selected list and announce the property on every call, whether or
  // not the text changed; without a selected row, or on a locked one, they change nothing.
  ZorUnicodeString GetSelectedCustomListTitle() const;
  void SetSelectedCustomListTitle(const ZorUnicodeString& iTitle);
  ZorUnicodeString GetSelectedCustomList() const;
  void SetSelectedCustomList(const ZorUnicodeString& iValues);

  // Handlers of the panel's template: a change of the selected rows, the Add button.
  void CB_OnSelectionChange(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
  void CB_AddNewCustomList(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
  // Handlers called by the rows: a row's remove button, a change of a row's lock.
  void CB_RemoveItem(ZorDbsTableSortCustomListItem* ipItem);
  void CB_LockStateChanged(ZorDbsTableSortCustomListItem* ipItem);

  // ZorVidCtl:
  ZorString GetResourceFilename(int iLevel) const override;
  // Fetches the list view and gives it its row template and the model.
  void TemplateDataUpdated() override;

 private:
  void CB_AcceptBtnPress(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
  void CB_CancelBtnPress(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
  HRESULT AddItemInList(ZorDbsTableSortCustomList* ipCustomList, int iTicked);
  // The text of each row at fault: the messages of its faults, one per line.
  using RowFaults = std::unordered_map<ZorDbsTableSortCustomListItem*, ZorUnicodeString>;
  // S_FALSE when a rule fails, with every fault in the message (one per line) and on its rows.
  HRESULT AreCustomListsValid(ZorUnicodeString& oMessage, RowFaults& oFaults);
  // Gives each row its text of iFaults (none when absent); iOnlyShown: only rows showing one.
  void ShowFaults(const RowFaults& iFaults, bool iOnlyShown);
  // After an edit: the rows that show a fault show what is left of it.
  void RecheckShownFaults();
  void DispatchEditorFlags();
  HRESULT SavePreferencesAndSettings();
  HRESULT GetSelectedCustomListItem(ZorDbsTableSortCustomListItem** iopItem) const;
  static ZorUnicodeString EncodeListIntoString(const ZorListValZorUnicodeString& iValues);
  static void DecodeStringIntoList(const ZorUnicodeString& iText,
                                   ZorListValZorUnicodeString& oValues);

  // The single selected row's item, or null.
  ZorVar<ZorDbsTableSortCustomListItem> SelectedItem() const;
  void RequestScrollAreaHeight(int iNbRows);
  void RaisePanelEvent(ZorSYPEvent* ipEvent);
  void ShowWarning(const ZorUnicodeString& iMessage);
  HRESULT SaveLists(ZorSettingRepository* ipSetRep, ZorListValZorUnicodeString& oTickedTitles);

  // The template's "ListOfCustomLists"; not owned, and weak since a new style drops it.
  ZorWeakRef<ZorVidCtlListView> _pListView;
  ZorVidMdlStandardList* _pVidMdl;  // owned: one row per list, its item in column 0
  ZorString _sPreferenceKey;
  // The stored set as it was loaded: whether it could be read at all, and its keys in stored
  // order, each with whether its list could be loaded, so that saving keeps those it could not.
  struct StoredKey {
    ZorString key;
    bool loaded;
  };
  bool _bStoredSetLoaded;
  std::vector<StoredKey> _lStoredKeys;
};
ZorDeclareReferences(ZorDbsManageCustomListVID);

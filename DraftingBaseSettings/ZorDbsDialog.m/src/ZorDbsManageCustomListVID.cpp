// The manage custom lists panel and its dialog.
//
//   1. Dialog and life of the panel
//   2. Building the rows from the store
//   3. Selection-driven properties
//   4. Adding, removing, lock changes
//   5. Acceptance: validation and saving

#include "ZorDbsManageCustomListVID.h"

#include <algorithm>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "ZorCheck.h"
#include "ZorDbsTableSortCustomListItem.h"
#include "ZorDbsTableSortCustomListToolbox.h"
#include "ZorMsgCatalog.h"
#include "ZorSYP.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSettingRepository.h"
#include "ZorVidCtlListView.h"
#include "ZorVidCtlScrollableArea.h"
#include "ZorVidFraDialog.h"
#include "ZorVidFraMessageBox.h"
#include "ZorVidMdlSelectionModel.h"
#include "ZorVidMdlStandardList.h"

ZorImplementClass(ZorDbsManageCustomListVID, ZorVidCtl, "DraftingBaseSettings");

namespace {

const char kCatalog[] = "ZorDbsManageCustomListVID";
const char kStyleSheet[] = "ZorDbsManageCustomListVID.sypstyle";
const char kRowStyleSheet[] = "ZorDbsTableSortCustomListItem.sypstyle";
const char kRowTemplate[] = "ZorDbsTableSortCustomListItem";
const char kRepositoryName[] = "DraftingOptions";
const char kKeyListCount[] = "CustomListUUID_Size";
const char kKeyList[] = "CustomListUUID";
const char kSizeSuffix[] = "_Size";
// The scroll area grows by one row height per row up to this many rows, then scrolls.
const int kVisibleRows = 5;
const float kRowHeight = 38.0f;

ZorUnicodeString Message(const char* iKey, const ZorUnicodeString* ipParam = nullptr) {
  return ZorMsgCatalog::BuildMessage(kCatalog, iKey, ipParam, ipParam ? 1 : 0, "");
}

// The row's item, or null when the row holds something else.
ZorDbsTableSortCustomListItem* ItemAt(ZorVidMdlStandardList& iModel, int iRow) {
  ZorBaseUnknown* element = iModel.GetElement(ZorVidMdlIndex(iRow, 0));
  if (!element || !element->IsAKindOf("ZorDbsTableSortCustomListItem")) return nullptr;
  return static_cast<ZorDbsTableSortCustomListItem*>(element);
}

// The list of a row's item, read without the reports of GetList: callers report the row.
ZorDbsTableSortCustomList_var ListOf(ZorDbsTableSortCustomListItem* ipItem) {
  if (!ipItem) return nullptr;
  ZorDbsTableSortCustomList* list = ipItem->GetList();
  return ZorAdopt(list);
}

bool HasValue(const ZorListValZorUnicodeString& iValues) {
  for (const ZorUnicodeString& value : iValues)
    if (!value.IsEmpty()) return true;
  return false;
}

// The keys of the stored set, in stored order; false when they cannot be read.
bool ReadStoredKeys(ZorSettingRepository& iSetRep, std::vector<ZorString>& oKeys) {
  oKeys.clear();
  unsigned int nbLists = 0;
  if (1 != iSetRep.ReadSetting(kKeyListCount, &nbLists, 1)) return false;
  if (nbLists == 0) return true;
  if (nbLists > static_cast<unsigned int>(ZorSettingMaxCount)) return false;
  oKeys.resize(nbLists);
  iSetRep.ReadSetting(kKeyList, oKeys.data(), static_cast<int>(nbLists));
  return true;
}

// Whether a lock of an administrator keeps the current user (or administrator level) from
// writing the key. An unknown key is not locked: it is written as a new one.
bool IsLockedAbove(ZorSettingRepository& iSetRep, const ZorString& iKey) {
  ZorSettingInfo info;
  if (S_OK != iSetRep.GetInfo(iKey, &info, 0)) return false;
  char code = 0;
  if (FAILED(info.GetLock(code))) return false;
  return code == 'R' || code == 'r';
}

// Whether the list still holds what is stored under its key, as a save would write it.
bool MatchesStored(ZorSettingRepository& iSetRep, const ZorDbsTableSortCustomList& iList) {
  unsigned int nbValues = 0;
  if (1 != iSetRep.ReadSetting(iList._SettingKey + kSizeSuffix, &nbValues, 1)) return false;
  if (nbValues >= static_cast<unsigned int>(ZorSettingMaxCount)) return false;
  std::vector<ZorUnicodeString> stored(static_cast<size_t>(nbValues) + 1);
  const int nbRead =
      iSetRep.ReadSetting(iList._SettingKey, stored.data(), static_cast<int>(stored.size()));
  if (nbRead < 1 || stored[0] != iList._Name) return false;
  size_t s = 1;
  for (const ZorUnicodeString& value : iList._Values) {
    if (value.IsEmpty()) continue;
    while (s < stored.size() && stored[s].IsEmpty()) ++s;
    if (s == stored.size() || stored[s] != value) return false;
    ++s;
  }
  for (; s < stored.size(); ++s)
    if (!stored[s].IsEmpty()) return false;
  return true;
}

}  // namespace

// ---- 1. dialog and life of the panel ----------------------------------------------------------

ZorDbsManageCustomListVID::ZorDbsManageCustomListVID()
    : _pVidMdl(new (std::nothrow) ZorVidMdlStandardList), _bStoredSetLoaded(false) {}

ZorDbsManageCustomListVID::~ZorDbsManageCustomListVID() {
  if (_pVidMdl) _pVidMdl->Release();
  _pVidMdl = nullptr;
}

ZorSYPEvent* ZorDbsManageCustomListVID::AcceptBtnPressed() {
  static ZorSYPEvent* event = ZorVidEventFactory::NewEvent(
      "AcceptBtnPressed", 1, ZorSYPEventArgs::MetaObject(), MetaObject());
  return event;
}

ZorSYPEvent* ZorDbsManageCustomListVID::CancelBtnPressed() {
  static ZorSYPEvent* event = ZorVidEventFactory::NewEvent(
      "CancelBtnPressed", 1, ZorSYPEventArgs::MetaObject(), MetaObject());
  return event;
}

ZorVidFraDialog* ZorDbsManageCustomListVID::CreateCustomListDialog(ZorCommand* ipParentCommand) {
  ZorVidFraDialog* pFraDialog =
      new (std::nothrow) ZorVidFraDialog(ipParentCommand, "ManageCustomListDialog");
  if (!ZOR_CHECK_PTR(pFraDialog)) return nullptr;
  // Only OK and Cancel end the dialog: the title bar's button would bypass the validation.
  pFraDialog->SetCloseButtonFlag(0);
  pFraDialog->SetStandardButtons(ZorVidFraDialog::ButtonOK | ZorVidFraDialog::ButtonCancel);
  pFraDialog->SetDefaultButton(ZorVidFraDialog::ButtonOK);
  pFraDialog->SetEscapeButton(ZorVidFraDialog::ButtonCancel);

  ZorDbsManageCustomListVID* pManageCustomListPanel = new (std::nothrow) ZorDbsManageCustomListVID;
  if (!ZOR_CHECK_PTR(pManageCustomListPanel)) return pFraDialog;
  pManageCustomListPanel->SetName("ManageCustomListPanel");
  pFraDialog->AddHandler(ZorVidFraDialog::AcceptButtonClicked(),
                         ZorSYPEventHandler::Member(pManageCustomListPanel,
                                                    &ZorDbsManageCustomListVID::CB_AcceptBtnPress));
  pFraDialog->AddHandler(ZorVidFraDialog::RejectButtonClicked(),
                         ZorSYPEventHandler::Member(pManageCustomListPanel,
                                                    &ZorDbsManageCustomListVID::CB_CancelBtnPress));
  pFraDialog->SetApplicativeWidget(pManageCustomListPanel);
  pManageCustomListPanel->Release();  // the dialog holds it from now on

  pFraDialog->SetTitle(Message("Title"));
  pFraDialog->SetCompact(0);
  pFraDialog->SetResizable(1);
  pFraDialog->SetModal(1);
  return pFraDialog;
}

void ZorDbsManageCustomListVID::SetPreferenceKey(const ZorString& iPreferenceKey) {
  _sPreferenceKey = iPreferenceKey;
}

ZorString ZorDbsManageCustomListVID::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZorDbsManageCustomListVID";
  return ZorVidCtl::GetResourceFilename(iLevel - 1);
}

void ZorDbsManageCustomListVID::TemplateDataUpdated() {
  ZorVidCtlListView* pListView =
      dynamic_cast<ZorVidCtlListView*>(RetrieveSypNamedObject("ListOfCustomLists"));
  _pListView = pListView;
  ZorSYP::LoadResources(this);
  if (!ZOR_CHECK_PTR(pListView)) return;
  pListView->SetDataTemplate(kRowStyleSheet, kRowTemplate);
  pListView->SetSourceModel(_pVidMdl);
  pListView->SetToolTipType(3);
}

// ---- 2. building the rows from the store ------------------------------------------------------

HRESULT ZorDbsManageCustomListVID::BuildFromPreferencesAndSettings() {
  SetCustomStyle(kStyleSheet, "Default", "");
  // The rows need the list view now, whether or not the panel is in a tree yet.
  EnsureTemplate();
  // Built again, the panel shows the store as it is now, not twice.
  if (_pVidMdl) _pVidMdl->Clear();
  _bStoredSetLoaded = false;
  _lStoredKeys.clear();

  ZorListValZorBaseUnknown_var lists;
  HRESULT hr = ZorDbsTableSortCustomListToolbox::RetrieveCustomLists(lists);
  if (!ZOR_CHECK(SUCCEEDED(hr))) return E_FAIL;
  ZorSettingRepository* pSetRep = ZorSettingRepository::GetRepository(kRepositoryName, 0, 1, 0);
  std::vector<ZorString> storedKeys;
  if (!ZOR_CHECK_PTR(pSetRep) || !ZOR_CHECK(ReadStoredKeys(*pSetRep, storedKeys))) return E_FAIL;

  std::unordered_set<ZorString> loadedKeys;
  loadedKeys.reserve(static_cast<size_t>(lists.Size()));
  for (const ZorBaseUnknown_var& element : lists)
    if (element && element->IsAKindOf("ZorDbsTableSortCustomList"))
      loadedKeys.insert(static_cast<ZorDbsTableSortCustomList*>(element.Get())->_SettingKey);
  _lStoredKeys.reserve(storedKeys.size());
  for (const ZorString& key : storedKeys) {
    if (key.IsEmpty()) continue;  // an unread entry of a short key list names no list
    const bool loaded = loadedKeys.count(key) > 0;
    // Not shown, so never removed: saving keeps it in its place.
    if (!loaded) ZOR_ERROR("custom list \"" + key.Std() + "\" could not be loaded; it is kept");
    _lStoredKeys.push_back({key, loaded});
  }
  _bStoredSetLoaded = true;

  // Without a preference key nothing is ticked or remembered, so nothing is read. Ticks that
  // were never stored, or cannot be read, leave every row unticked; the lists still show.
  ZorListValZorUnicodeString tickedTitles;
  if (!_sPreferenceKey.IsEmpty())
    ZorDbsTableSortCustomListToolbox::RetrieveCustomListPreferences(_sPreferenceKey, tickedTitles);
  std::unordered_set<ZorUnicodeString> ticked(tickedTitles.begin(), tickedTitles.end());

  for (const ZorBaseUnknown_var& element : lists) {
    auto* list = element && element->IsAKindOf("ZorDbsTableSortCustomList")
                     ? static_cast<ZorDbsTableSortCustomList*>(element.Get())
                     : nullptr;
    ZOR_CHECK(SUCCEEDED(AddItemInList(list, list && ticked.count(list->_Name) ? 1 : 0)));
  }
  if (lists.IsEmpty()) return S_OK;

  ZorVidCtlListView* pListView = _pListView.Get();
  if (!ZOR_CHECK_PTR(pListView)) return E_FAIL;
  ZorVidMdlSelectionModel* pSelectionModel = pListView->GetSelectionModel();
  if (!ZOR_CHECK_PTR(pSelectionModel)) return E_FAIL;
  if (!ZOR_CHECK_PTR(_pVidMdl)) return E_FAIL;
  pSelectionModel->Select({ZorVidMdlIndex(0, 0)}, ZorVidMdlSelectionModel::AddToSelection);
  return S_OK;
}

HRESULT ZorDbsManageCustomListVID::AddItemInList(ZorDbsTableSortCustomList* ipCustomList,
                                                 int iTicked) {
  if (!ZOR_CHECK_PTR(_pVidMdl) || !ZOR_CHECK_PTR(ipCustomList)) return E_FAIL;
  const int nbRows = _pVidMdl->GetRowCount();
  ZorDbsTableSortCustomListItem_var item = ZorAdopt(new ZorDbsTableSortCustomListItem);
  item->SetParent(this);
  item->SetList(ipCustomList);
  item->SetBackgroundFlag(nbRows % 2 == 0 ? 1 : 0);
  if (!_sPreferenceKey.IsEmpty()) {
    item->SetCheckState(iTicked);
    item->SetCheckButtonVisibleFlag(1);
  }
  // A missing scroll area only leaves the view unsized: the list still gets its row, or
  // accepting would drop it from the store.
  RequestScrollAreaHeight(nbRows + 1);
  return _pVidMdl->Append(ZorSYPValue(item.Get()));
}

void ZorDbsManageCustomListVID::RequestScrollAreaHeight(int iNbRows) {
  if (iNbRows > kVisibleRows) return;
  auto* pScrollArea =
      dynamic_cast<ZorVidCtlScrollableArea*>(TryRetrieveSypNamedObject("scrollArea"));
  if (!ZOR_CHECK_PTR(pScrollArea)) return;
  pScrollArea->SetRequestedMinimumDimension(ZorMathPoint2Df(
      pScrollArea->GetRequestedMinimumDimension().x, static_cast<float>(iNbRows) * kRowHeight));
}

// ---- 3. selection-driven properties -----------------------------------------------------------

HRESULT ZorDbsManageCustomListVID::GetSelectedCustomListItem(
    ZorDbsTableSortCustomListItem** iopItem) const {
  if (!ZOR_CHECK_PTR(iopItem)) return E_FAIL;
  // Until the template is built nothing can be selected; the bindings of the template read the
  // properties before TemplateDataUpdated finds the list view, and a missing view is reported
  // there once.
  ZorVidCtlListView* pListView = _pListView.Get();
  if (!pListView) return S_FALSE;
  ZorVidMdlSelectionModel* pSelectionModel = pListView->GetSelectionModel();
  ZorVidMdlStandardList* pModel = pListView->GetSourceModel();
  if (!pSelectionModel || !pModel) return S_FALSE;
  if (pSelectionModel->GetSelectedCount() != 1) return S_FALSE;
  ZorBaseUnknown* element = pModel->GetElement(pSelectionModel->GetSelectedIndexes().front());
  if (!ZOR_CHECK(element && element->IsAKindOf("ZorDbsTableSortCustomListItem"))) return E_FAIL;
  *iopItem = static_cast<ZorDbsTableSortCustomListItem*>(element);
  (*iopItem)->AddRef();
  return S_OK;
}

ZorDbsTableSortCustomListItem_var ZorDbsManageCustomListVID::SelectedItem() const {
  ZorDbsTableSortCustomListItem* pItem = nullptr;
  // A failure is reported where it happens and reads as no selection.
  if (GetSelectedCustomListItem(&pItem) != S_OK) return nullptr;
  return ZorAdopt(pItem);
}

int ZorDbsManageCustomListVID::GetEditorsEnableFlag() const {
  return SelectedItem() ? 1 : 0;
}

void ZorDbsManageCustomListVID::DispatchEditorFlags() {
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "ReadOnlyFlagOfEditors", 1);
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "EditorsEnableFlag", 1);
}

int ZorDbsManageCustomListVID::GetReadOnlyFlagOfEditors() const {
  ZorDbsTableSortCustomListItem_var item = SelectedItem();
  if (!item) return 1;
  return item->GetAssocWidgetEnableFlag() ? 0 : 1;
}

ZorUnicodeString ZorDbsManageCustomListVID::GetSelectedCustomListTitle() const {
  ZorDbsTableSortCustomListItem_var item = SelectedItem();
  ZorDbsTableSortCustomList_var list = ListOf(item);
  return list ? list->_Name : ZorUnicodeString();
}

ZorUnicodeString ZorDbsManageCustomListVID::GetSelectedCustomList() const {
  ZorDbsTableSortCustomListItem_var item = SelectedItem();
  ZorDbsTableSortCustomList_var list = ListOf(item);
  return list ? EncodeListIntoString(list->_Values) : ZorUnicodeString();
}

// Without a single selected row the setters do nothing. On a row whose list may not be edited
// (its editors are read-only) a write is refused, and announced anyway, so that an editor
// showing the refused text gets the list's own back.
void ZorDbsManageCustomListVID::SetSelectedCustomListTitle(const ZorUnicodeString& iTitle) {
  ZorDbsTableSortCustomListItem_var item = SelectedItem();
  if (!item) return;
  if (ZOR_CHECK(item->GetAssocWidgetEnableFlag())) {
    item->SetCustomListTitle(iTitle);
    RecheckShownFaults();
  }
  // Announced whether or not the title changed: no comparison on purpose.
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "SelectedCustomListTitle", 1);
}

void ZorDbsManageCustomListVID::SetSelectedCustomList(const ZorUnicodeString& iValues) {
  ZorDbsTableSortCustomListItem_var item = SelectedItem();
  if (!item) return;
  ZorDbsTableSortCustomList_var list = ListOf(item);
  if (list && ZOR_CHECK(item->GetAssocWidgetEnableFlag())) {
    DecodeStringIntoList(iValues, list->_Values);
    RecheckShownFaults();
  }
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "SelectedCustomList", 1);
}

void ZorDbsManageCustomListVID::CB_OnSelectionChange(ZorBaseUnknown*, ZorSYPEventArgs*) {
  DispatchEditorFlags();
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "SelectedCustomListTitle", 1);
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "SelectedCustomList", 1);
}

ZorUnicodeString ZorDbsManageCustomListVID::EncodeListIntoString(
    const ZorListValZorUnicodeString& iValues) {
  return ZorDbsTableSortCustomListToolbox::ValuesToText(iValues);
}

void ZorDbsManageCustomListVID::DecodeStringIntoList(const ZorUnicodeString& iText,
                                                     ZorListValZorUnicodeString& oValues) {
  ZorDbsTableSortCustomListToolbox::TextToValues(iText, oValues);
}

// ---- 4. adding, removing, lock changes --------------------------------------------------------

void ZorDbsManageCustomListVID::CB_AddNewCustomList(ZorBaseUnknown*, ZorSYPEventArgs*) {
  if (!ZOR_CHECK_PTR(_pVidMdl)) return;
  std::unordered_set<ZorUnicodeString> titles;
  titles.reserve(static_cast<size_t>(_pVidMdl->GetRowCount()));
  for (int r = 0; r < _pVidMdl->GetRowCount(); ++r)
    if (ZorDbsTableSortCustomListItem* pItem = ItemAt(*_pVidMdl, r))
      titles.insert(pItem->GetCustomListTitle());

  // The first free number: with titles prefix1 and prefix3, the new list is prefix2.
  const ZorUnicodeString prefix = Message("NewCustomListPrefix");
  ZorUnicodeString candidate;
  for (int k = 1;; ++k) {
    ZorUnicodeString number;
    number.BuildFromNum(k, "%d");
    candidate = prefix;
    candidate += number;
    if (!titles.count(candidate)) break;
  }

  ZorDbsTableSortCustomList* pNewList = nullptr;
  HRESULT hr = ZorDbsTableSortCustomListToolbox::GetNewCustomList(&pNewList);
  ZorDbsTableSortCustomList_var list = ZorAdopt(pNewList);
  if (!ZOR_CHECK(SUCCEEDED(hr)) || !ZOR_CHECK_PTR(pNewList)) return;
  list->_Name = candidate;

  const int newRow = _pVidMdl->GetRowCount();
  if (!ZOR_CHECK(SUCCEEDED(AddItemInList(list, 1)))) return;
  ZorVidCtlListView* pListView = _pListView.Get();
  if (!ZOR_CHECK_PTR(pListView)) return;
  ZorVidMdlSelectionModel* pSelectionModel = pListView->GetSelectionModel();
  if (!ZOR_CHECK_PTR(pSelectionModel)) return;
  pSelectionModel->Clear();
  pSelectionModel->Select({ZorVidMdlIndex(newRow, 0)}, ZorVidMdlSelectionModel::AddToSelection);
  pListView->DisplayItem(ZorVidMdlIndex(newRow, 0));
}

void ZorDbsManageCustomListVID::CB_RemoveItem(ZorDbsTableSortCustomListItem* ipItem) {
  if (!ZOR_CHECK_PTR(ipItem) || !ZOR_CHECK_PTR(_pVidMdl)) return;
  int row = -1;
  for (int r = 0; r < _pVidMdl->GetRowCount(); ++r)
    if (_pVidMdl->GetElement(ZorVidMdlIndex(r, 0)) == ipItem) row = r;
  if (!ZOR_CHECK(row >= 0)) return;
  _pVidMdl->RemoveList({ZorVidMdlIndex(row, 0)}, ZorVidMdlStandardList::RemoveRows);
  // Nothing is written: the list leaves the store only when the set is accepted.
  RequestScrollAreaHeight(_pVidMdl->GetRowCount());
  // The removed list may have been the other half of a title given twice.
  RecheckShownFaults();
  DispatchEditorFlags();
}

void ZorDbsManageCustomListVID::CB_LockStateChanged(ZorDbsTableSortCustomListItem*) {
  // Whichever row it is: the editors follow the selected row, which may be this one.
  DispatchEditorFlags();
}

// ---- 5. acceptance: validation and saving -----------------------------------------------------

HRESULT ZorDbsManageCustomListVID::AreCustomListsValid(ZorUnicodeString& oMessage,
                                                       RowFaults& oFaults) {
  if (!ZOR_CHECK_PTR(_pVidMdl)) return E_FAIL;
  std::vector<std::pair<ZorDbsTableSortCustomListItem*, ZorDbsTableSortCustomList_var>> rows;
  rows.reserve(static_cast<size_t>(_pVidMdl->GetRowCount()));
  for (int r = 0; r < _pVidMdl->GetRowCount(); ++r) {
    ZorDbsTableSortCustomListItem* pItem = ItemAt(*_pVidMdl, r);
    if (!ZOR_CHECK_PTR(pItem)) continue;
    ZorDbsTableSortCustomList_var list = ListOf(pItem);
    if (list) rows.emplace_back(pItem, list);
  }

  // Every fault is told, rule by rule in their order: the message names each once, and each
  // row at fault carries the messages of its own faults, one per line.
  auto append = [](ZorUnicodeString& ioText, const ZorUnicodeString& iLine) {
    if (!ioText.IsEmpty()) ioText += "\n";
    ioText += iLine;
  };
  oMessage = ZorUnicodeString();
  const ZorUnicodeString emptyTitle = Message("ListWithEmptyTitle");
  bool anyEmptyTitle = false;
  for (const auto& [item, list] : rows) {
    if (!list->_Name.IsEmpty()) continue;
    anyEmptyTitle = true;
    append(oFaults[item], emptyTitle);
  }
  if (anyEmptyTitle) append(oMessage, emptyTitle);
  // Each title another list also has, in the order of its first row; an empty title is told
  // above, not as a title given twice.
  std::unordered_map<ZorUnicodeString, int> uses;
  uses.reserve(rows.size());
  for (const auto& row : rows) ++uses[row.second->_Name];
  for (const auto& row : rows) {
    const ZorUnicodeString name = row.second->_Name;
    if (name.IsEmpty() || uses[name] < 2) continue;
    uses[name] = 0;  // told once
    const ZorUnicodeString sameName = Message("ListsWithSameName", &name);
    append(oMessage, sameName);
    for (const auto& [item, list] : rows)
      if (list->_Name == name) append(oFaults[item], sameName);
  }
  for (const auto& [item, list] : rows) {
    if (HasValue(list->_Values)) continue;
    const ZorUnicodeString emptyList = Message("EmptyList", &list->_Name);
    append(oMessage, emptyList);
    append(oFaults[item], emptyList);
  }
  return oMessage.IsEmpty() ? S_OK : S_FALSE;
}

void ZorDbsManageCustomListVID::ShowFaults(const RowFaults& iFaults, bool iOnlyShown) {
  for (int r = 0; _pVidMdl && r < _pVidMdl->GetRowCount(); ++r) {
    ZorDbsTableSortCustomListItem* pItem = ItemAt(*_pVidMdl, r);
    if (!pItem || (iOnlyShown && pItem->GetFaultText().IsEmpty())) continue;
    auto fault = iFaults.find(pItem);
    pItem->SetFaultText(fault != iFaults.end() ? fault->second : ZorUnicodeString());
  }
}

void ZorDbsManageCustomListVID::RecheckShownFaults() {
  bool anyShown = false;
  for (int r = 0; _pVidMdl && r < _pVidMdl->GetRowCount() && !anyShown; ++r)
    if (ZorDbsTableSortCustomListItem* pItem = ItemAt(*_pVidMdl, r))
      anyShown = !pItem->GetFaultText().IsEmpty();
  if (!anyShown) return;
  // A fault told at OK goes once it is mended, and a row's text follows what is left of its
  // faults; a row that was not at fault is told only at the next OK.
  ZorUnicodeString message;
  RowFaults faults;
  if (FAILED(AreCustomListsValid(message, faults))) return;
  ShowFaults(faults, true);
}

void ZorDbsManageCustomListVID::CB_AcceptBtnPress(ZorBaseUnknown*, ZorSYPEventArgs*) {
  // The subscriber of the panel's event may end the dialog, and the panel with it.
  ZorDbsManageCustomListVID_var keep(this);
  ZorUnicodeString message;
  RowFaults faults;
  const HRESULT valid = AreCustomListsValid(message, faults);
  if (!ZOR_CHECK(SUCCEEDED(valid))) return;
  // Each row's faults also stay beside it, for after the box is closed.
  ShowFaults(faults, false);
  if (valid == S_FALSE) {
    ShowWarning(message);
    return;
  }
  // A failed save keeps the dialog open: the user may correct, retry or cancel.
  if (!ZOR_CHECK(SUCCEEDED(SavePreferencesAndSettings()))) return;
  RaisePanelEvent(AcceptBtnPressed());
}

void ZorDbsManageCustomListVID::CB_CancelBtnPress(ZorBaseUnknown*, ZorSYPEventArgs*) {
  ZorDbsManageCustomListVID_var keep(this);
  RaisePanelEvent(CancelBtnPressed());
}

void ZorDbsManageCustomListVID::RaisePanelEvent(ZorSYPEvent* ipEvent) {
  ZorSYPEventArgs_var pArgs = ZorAdopt(new ZorSYPEventArgs(ipEvent, this));
  if (0 == Dispatch(pArgs))
    ZorCheckFacility::Report(ZorCheckKind::FalseCondition, "0!=Dispatch(pArgs)", __FILE__,
                             __LINE__);
}

void ZorDbsManageCustomListVID::ShowWarning(const ZorUnicodeString& iMessage) {
  // The box ends itself once closed; the panel keeps no reference to it.
  ZorVidFraMessageBox* pMessageBox =
      new (std::nothrow) ZorVidFraMessageBox(AsCommand(), "ZorDbcManageCustomListMsg");
  if (!ZOR_CHECK_PTR(pMessageBox)) return;
  pMessageBox->SetStandardButtons(ZorVidFraDialog::ButtonClose);
  pMessageBox->SetEscapeButton(ZorVidFraDialog::ButtonClose);
  pMessageBox->SetTitle(Message("WarningTitle"));
  pMessageBox->SetActionIcon(ZorVidFraMessageBox::IconWarning);
  pMessageBox->SetCompact(0);
  pMessageBox->SetAutoClose(1);
  pMessageBox->SetModal(1);
  pMessageBox->SetInformativeText(iMessage);
  pMessageBox->Show();
}

HRESULT ZorDbsManageCustomListVID::SavePreferencesAndSettings() {
  ZorSettingRepository* pSetRep = ZorSettingRepository::GetRepository(kRepositoryName, 0, 1, 0);
  if (!ZOR_CHECK_PTR(pSetRep)) return E_FAIL;
  if (!ZOR_CHECK_PTR(_pVidMdl)) return E_FAIL;
  ZorListValZorUnicodeString tickedTitles;
  if (!ZOR_CHECK(SUCCEEDED(SaveLists(pSetRep, tickedTitles)))) return E_FAIL;
  // Without a preference key the host's option machinery saves the settings with the rest.
  if (_sPreferenceKey.IsEmpty()) return S_OK;
  if (!ZOR_CHECK(SUCCEEDED(pSetRep->SaveRepository(nullptr)))) return E_FAIL;
  HRESULT hr =
      ZorDbsTableSortCustomListToolbox::SaveCustomListPreferences(_sPreferenceKey, tickedTitles);
  if (!ZOR_CHECK(SUCCEEDED(hr))) return E_FAIL;
  return S_OK;
}

// Writes the rows as the stored set, keeping what the dialog did not show or may not write:
// a stored list that could not be loaded stays in its place, and so does a list an
// administrator locked, unwritten. Only a list the user removed leaves the set.
HRESULT ZorDbsManageCustomListVID::SaveLists(ZorSettingRepository* ipSetRep,
                                             ZorListValZorUnicodeString& oTickedTitles) {
  ZorSettingRepository& rep = *ipSetRep;
  // Rows built from nothing would replace a set that could not be read.
  if (!ZOR_CHECK(_bStoredSetLoaded)) return E_FAIL;
  // A locked key list cannot take a new set; refused before anything is written.
  if (IsLockedAbove(rep, kKeyListCount) || IsLockedAbove(rep, kKeyList)) {
    ZOR_ERROR("the custom lists are locked by an administrator; nothing is saved");
    return E_FAIL;
  }

  const int nbRows = _pVidMdl->GetRowCount();
  ZorListValZorBaseUnknown_var toWrite;
  toWrite.Reserve(nbRows);
  std::vector<ZorDbsTableSortCustomList_var> rowLists;
  rowLists.reserve(static_cast<size_t>(nbRows));
  std::unordered_set<ZorString> rowKeys, lockedKeys;
  rowKeys.reserve(static_cast<size_t>(nbRows));
  bool refused = false;
  for (int r = 0; r < nbRows; ++r) {
    ZorDbsTableSortCustomListItem* pItem = ItemAt(*_pVidMdl, r);
    if (!ZOR_CHECK_PTR(pItem)) continue;
    ZorDbsTableSortCustomList_var list = ListOf(pItem);
    if (!list) continue;
    rowLists.push_back(list);
    rowKeys.insert(list->_SettingKey);
    if (!_sPreferenceKey.IsEmpty() && pItem->GetCheckState()) oTickedTitles.Append(list->_Name);
    if (IsLockedAbove(rep, list->_SettingKey) ||
        IsLockedAbove(rep, list->_SettingKey + kSizeSuffix)) {
      // Kept as stored; a change to it could not be written and is refused as a whole.
      if (!MatchesStored(rep, *list)) {
        ZOR_ERROR("custom list \"" + list->_Name.Std() +
                  "\" is locked by an administrator; its changes cannot be saved");
        refused = true;
      }
      lockedKeys.insert(list->_SettingKey);
      continue;
    }
    toWrite.Append(ZorBaseUnknown_var(list.Get()));
  }
  if (refused) return E_FAIL;

  // A set the user left as it was is not written again: even an identical write would copy the
  // lists an administrator gave into the user's own values, where the administrator's later
  // changes no longer show.
  std::unordered_set<ZorString> storedKeys;
  storedKeys.reserve(_lStoredKeys.size());
  for (const StoredKey& s : _lStoredKeys) storedKeys.insert(s.key);
  bool unchanged = true;
  for (const StoredKey& s : _lStoredKeys)
    if (s.loaded && !rowKeys.count(s.key)) unchanged = false;  // removed
  for (const ZorDbsTableSortCustomList_var& list : rowLists)
    if (!storedKeys.count(list->_SettingKey)) unchanged = false;  // added
  for (int i = 1; unchanged && i <= toWrite.Size(); ++i)
    unchanged = MatchesStored(rep, *static_cast<ZorDbsTableSortCustomList*>(toWrite[i].Get()));
  if (unchanged) return S_OK;

  HRESULT hr = ZorDbsTableSortCustomListToolbox::SaveCustomLists(toWrite);
  if (!ZOR_CHECK(SUCCEEDED(hr))) return E_FAIL;

  // The toolbox's key list holds the lists it could write. Put back what it left out: the
  // lists not loaded, the locked ones, and stored ones whose new content failed (their old
  // content is still there).
  std::vector<ZorString> written;
  ReadStoredKeys(rep, written);
  const std::unordered_set<ZorString> writtenKeys(written.begin(), written.end());
  std::vector<ZorString> keys;
  keys.reserve(_lStoredKeys.size() + rowLists.size());
  std::vector<StoredKey> stored;
  for (const StoredKey& s : _lStoredKeys) {
    if (s.loaded && !rowKeys.count(s.key)) continue;  // removed by the user
    keys.push_back(s.key);
    stored.push_back(s);
  }
  bool failed = false;
  for (const ZorDbsTableSortCustomList_var& list : rowLists) {
    const bool isWritten = writtenKeys.count(list->_SettingKey) > 0;
    if (!isWritten && !lockedKeys.count(list->_SettingKey)) {
      ZOR_ERROR("custom list \"" + list->_Name.Std() + "\" could not be saved");
      failed = true;
    }
    // Stored lists keep their place above; a new one joins the set once written.
    if (storedKeys.count(list->_SettingKey) || !isWritten) continue;
    keys.push_back(list->_SettingKey);
    stored.push_back({list->_SettingKey, true});
    storedKeys.insert(list->_SettingKey);
  }
  if (keys != written) {
    unsigned int nbLists = static_cast<unsigned int>(keys.size());
    if (!ZOR_CHECK(1 == rep.WriteSetting(kKeyListCount, &nbLists, 1, 0))) return E_FAIL;
    if (nbLists > 0 &&
        !ZOR_CHECK(1 == rep.WriteSetting(kKeyList, keys.data(), static_cast<int>(nbLists), 0)))
      return E_FAIL;
  }
  // The store holds this set now: an accept after a failure starts from it.
  _lStoredKeys = std::move(stored);
  return failed ? E_FAIL : S_OK;
}

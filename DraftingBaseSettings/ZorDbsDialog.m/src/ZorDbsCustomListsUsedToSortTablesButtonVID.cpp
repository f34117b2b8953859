#include "ZorDbsCustomListsUsedToSortTablesButtonVID.h"

#include <vector>

#include "ZorCallbackManager.h"
#include "ZorCheck.h"
#include "ZorDbsManageCustomListVID.h"
#include "ZorDbsTableSortCustomListToolbox.h"
#include "ZorMsgCatalog.h"
#include "ZorSYP.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorSettingNotif.h"
#include "ZorSettingRepository.h"
#include "ZorVidFraDialog.h"

namespace {

bool NamesKeyList(ZorNotification* ipNotification) {
  if (!ipNotification || !ipNotification->IsAKindOf("ZorSettingNotif")) return false;
  return static_cast<ZorSettingNotif*>(ipNotification)->Names("CustomListUUID");
}

}  // namespace

ZorImplementModuleClass(ZorDbsCustomListsUsedToSortTablesButtonVID, ZorVidCtlTweakerint,
                        "DraftingBaseSettings", b) {
  using C = ZorDbsCustomListsUsedToSortTablesButtonVID;
  b.BaseClass("ZorVidCtlTweakerint").DefaultFactory<C>();
  b.ReadOnly("CustomListsSummary", "ZorUnicodeString", &C::GetCustomListsSummary);
  b.ReadOnly("SettingRepository", "ZorSettingRepository", &C::GetSettingRepository);
  b.ReadOnly("SettingKeys", "ZorListOfZorString", &C::GetSettingKeys);
  b.ReadOnly("ContentSettingKeys", "ZorListOfZorString", &C::GetContentSettingKeys);
  b.Handler("OnButtonSelect", &C::OnButtonSelect);
}

ZorDbsCustomListsUsedToSortTablesButtonVID::ZorDbsCustomListsUsedToSortTablesButtonVID()
    : _pFraDialog(nullptr) {
  SetCustomStyle("ZorDbsCustomListsUsedToSortTablesButtonVID.sypstyle", "Std", "");
}

ZorDbsCustomListsUsedToSortTablesButtonVID::~ZorDbsCustomListsUsedToSortTablesButtonVID() {
  if (_bFollowsStore) ZorCallbackManager::Instance().RemoveAllCallbacksOf(this);
  _pFraDialog = nullptr;
}

ZorString ZorDbsCustomListsUsedToSortTablesButtonVID::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZorDbsCustomListsUsedToSortTablesButtonVID";
  return ZorVidCtlTweakerint::GetResourceFilename(iLevel - 1);
}

void ZorDbsCustomListsUsedToSortTablesButtonVID::TemplateDataUpdated() {
  ZorSYP::LoadResources(this);
  _sShownSummary = GetCustomListsSummary();
  if (_bFollowsStore) return;
  // The lists may change behind the page (a reset, another module). A save writes the key list
  // last: only then do the stored lists read whole, so the summary is read again only then.
  ZorWeakRef<ZorDbsCustomListsUsedToSortTablesButtonVID> self(this);
  ZorCallbackManager::Instance().AddCallback(
      ZorSettingRepository::GetRepository("DraftingOptions", 0, 1, nullptr),
      ZorSettingRepository::Repository_Modified(),
      [self](const char*, ZorBaseUnknown*, ZorNotification* ipNotification, void*, ZorCallbackId) {
        ZorDbsCustomListsUsedToSortTablesButtonVID* pButton = self.Get();
        if (pButton && NamesKeyList(ipNotification)) pButton->RefreshSummary();
      },
      nullptr, this);
  _bFollowsStore = true;
}

ZorUnicodeString ZorDbsCustomListsUsedToSortTablesButtonVID::GetCustomListsSummary() const {
  const ZorString catalog = "ZorDbsCustomListsUsedToSortTablesButtonVID";
  ZorListValZorBaseUnknown_var lists;
  if (!ZOR_CHECK(SUCCEEDED(ZorDbsTableSortCustomListToolbox::RetrieveCustomLists(lists))))
    return ZorUnicodeString();
  ZorUnicodeString summary;
  for (const ZorBaseUnknown_var& element : lists) {
    auto* list = dynamic_cast<ZorDbsTableSortCustomList*>(element.Get());
    if (!list) continue;
    ZorUnicodeString values;
    for (const ZorUnicodeString& value : list->_lstValues) {
      if (value.IsEmpty()) continue;
      if (!values.IsEmpty()) values += ", ";
      values += value;
    }
    const ZorUnicodeString params[] = {list->_sName, values};
    if (!summary.IsEmpty()) summary += "\n";
    summary += ZorMsgCatalog::BuildMessage(catalog, "SummaryLine", params, 2, "");
  }
  if (summary.IsEmpty())
    return ZorMsgCatalog::BuildMessage(catalog, "NoCustomList", nullptr, 0, "");
  return summary;
}

ZorSettingRepository* ZorDbsCustomListsUsedToSortTablesButtonVID::GetSettingRepository() const {
  return ZorSettingRepository::GetRepository("DraftingOptions", 0, 1, nullptr);
}

ZorListValZorString* ZorDbsCustomListsUsedToSortTablesButtonVID::GetSettingKeys() const {
  return new ZorListValZorString{ZorString("CustomListUUID"), ZorString("CustomListUUID_Size")};
}

// Read as stored, without the toolbox's reports: a page asks for them at every refresh.
ZorListValZorString* ZorDbsCustomListsUsedToSortTablesButtonVID::GetContentSettingKeys() const {
  auto* keys = new ZorListValZorString;
  ZorSettingRepository* pSetRep = GetSettingRepository();
  unsigned int nbLists = 0;
  if (!pSetRep || 1 != pSetRep->ReadSetting("CustomListUUID_Size", &nbLists, 1) || nbLists == 0 ||
      nbLists >= static_cast<unsigned int>(ZorSettingMaxCount))
    return keys;
  std::vector<ZorString> listKeys(nbLists);
  const int n = pSetRep->ReadSetting("CustomListUUID", listKeys.data(), static_cast<int>(nbLists));
  for (int i = 0; i < n; ++i) {
    const ZorString& key = listKeys[static_cast<size_t>(i)];
    if (key.IsEmpty()) continue;
    keys->Append(key + "_Size");
    keys->Append(key);
  }
  return keys;
}

void ZorDbsCustomListsUsedToSortTablesButtonVID::RefreshSummary() {
  const ZorUnicodeString summary = GetCustomListsSummary();
  if (summary == _sShownSummary) return;
  _sShownSummary = summary;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "CustomListsSummary", 1);
}

void ZorDbsCustomListsUsedToSortTablesButtonVID::OnButtonSelect(ZorBaseUnknown*, ZorSYPEventArgs*) {
  // One dialog at a time: a second press while it is open only reports.
  if (!ZOR_CHECK(!_pFraDialog)) return;
  _pFraDialog = ZorDbsManageCustomListVID::CreateCustomListDialog(AsCommand());
  if (!ZOR_CHECK_PTR(_pFraDialog)) return;
  // A dialog without its panel stays remembered, and so blocks further presses.
  auto* pManageCustomListPanel =
      dynamic_cast<ZorDbsManageCustomListVID*>(_pFraDialog->GetApplicativeWidget());
  if (!ZOR_CHECK_PTR(pManageCustomListPanel)) return;
  // No preference key: no tick boxes, no preferences, and the host saves the settings.
  pManageCustomListPanel->BuildFromPreferencesAndSettings();
  pManageCustomListPanel->AddHandler(
      ZorDbsManageCustomListVID::AcceptBtnPressed(),
      ZorSYPEventHandler::Member(this,
                                 &ZorDbsCustomListsUsedToSortTablesButtonVID::OnDialogClosed));
  pManageCustomListPanel->AddHandler(
      ZorDbsManageCustomListVID::CancelBtnPressed(),
      ZorSYPEventHandler::Member(this,
                                 &ZorDbsCustomListsUsedToSortTablesButtonVID::OnDialogClosed));
  // A button destroyed while its dialog is open leaves the dialog to end itself the same way,
  // or it would stay on screen with nobody to close it.
  ZorWeakRef<ZorDbsCustomListsUsedToSortTablesButtonVID> owner = this;
  ZorSYPEventHandler::Function endOrphan = [owner](ZorBaseUnknown& iDialog, ZorBaseUnknown*,
                                                   ZorSYPEventArgs* ipArgs) {
    if (owner.Get()) return;  // the button ends its dialog itself
    auto& dialog = static_cast<ZorVidFraDialog&>(iDialog);
    dialog.Hide();
    if (ipArgs) ipArgs->Consume();
    dialog.RequestDelayedDestruction();  // the reference the gone button held
  };
  for (ZorSYPEvent* pEvent : {ZorDbsManageCustomListVID::AcceptBtnPressed(),
                              ZorDbsManageCustomListVID::CancelBtnPressed()})
    pManageCustomListPanel->AddHandler(pEvent, ZorSYPEventHandler(_pFraDialog, endOrphan));
  _pFraDialog->SetLifeCycle(ZorVidFraDialog::LifeCycleOwnerEnds);
  _pFraDialog->Show();
}

void ZorDbsCustomListsUsedToSortTablesButtonVID::OnDialogClosed(ZorBaseUnknown*,
                                                                ZorSYPEventArgs* ipArgs) {
  if (!ZOR_CHECK_PTR(_pFraDialog)) return;
  _pFraDialog->Hide();
  if (!ZOR_CHECK_PTR(ipArgs)) return;
  ipArgs->Consume();
  // Asked from inside the dialog's own handlers: it goes at the host loop's idle point.
  _pFraDialog->RequestDelayedDestruction();
  _pFraDialog = nullptr;
  // Accepted lists are saved by now; the user also sees them without reopening the dialog.
  RefreshSummary();
}

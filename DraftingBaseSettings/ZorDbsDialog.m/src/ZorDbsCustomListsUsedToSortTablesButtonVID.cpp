#include "ZorDbsCustomListsUsedToSortTablesButtonVID.h"

#include "ZorCheck.h"
#include "ZorDbsManageCustomListVID.h"
#include "ZorSYP.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorVidFraDialog.h"

ZorImplementModuleClass(ZorDbsCustomListsUsedToSortTablesButtonVID, ZorVidCtlTweakerint,
                        "DraftingBaseSettings", b) {
  using C = ZorDbsCustomListsUsedToSortTablesButtonVID;
  b.BaseClass("ZorVidCtlTweakerint").DefaultFactory<C>();
  b.Handler("OnButtonSelect", &C::OnButtonSelect);
}

ZorDbsCustomListsUsedToSortTablesButtonVID::ZorDbsCustomListsUsedToSortTablesButtonVID()
    : _pFraDialog(nullptr) {
  SetCustomStyle("ZorDbsCustomListsUsedToSortTablesButtonVID.sypstyle", "Std", "");
}

ZorDbsCustomListsUsedToSortTablesButtonVID::~ZorDbsCustomListsUsedToSortTablesButtonVID() {
  _pFraDialog = nullptr;
}

ZorString ZorDbsCustomListsUsedToSortTablesButtonVID::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZorDbsCustomListsUsedToSortTablesButtonVID";
  return ZorVidCtlTweakerint::GetResourceFilename(iLevel - 1);
}

void ZorDbsCustomListsUsedToSortTablesButtonVID::TemplateDataUpdated() {
  ZorSYP::LoadResources(this);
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
}

#include "ZorPLMObjectChooser.h"

#include <algorithm>

#include "ZorCheck.h"
#include "ZorPLMComponent.h"
#include "ZorVidLayGrid.h"

ZorImplementClass(ZorPLMChooserOKNotification, ZorNotification, "System");
ZorImplementClass(ZorPLMChooserCancelNotification, ZorNotification, "System");
ZorImplementClass(ZorPLMChooserCommand, ZorCommand, "System");
ZorImplementClass(ZorPLMObjectChooser, ZorBaseUnknown, "System");
ZorImplementClass(ZorIPLMChooserFactory, ZorBaseUnknown, "System");

namespace {

// Holds plain pointers without references, so each chooser must take itself out when its run ends
// or when it is destroyed.
std::vector<ZorPLMObjectChooser*>& RunningChoosers() {
  static std::vector<ZorPLMObjectChooser*> running;
  return running;
}

}  // namespace

// ---- the command ------------------------------------------------------------------------------

ZorPLMChooserCommand::ZorPLMChooserCommand(const ZorString& iName) : ZorCommand(nullptr, iName) {}

// Callbacks are registered under this command's address, so they must be removed before that
// address becomes invalid.
ZorPLMChooserCommand::~ZorPLMChooserCommand() {
  ZorCallbackManager::Instance().RemoveAllCallbacksOf(this);
}

// Subscribes by the notification's class name, so the object passed in serves as a sample and need
// not be the one sent later. Returns 0 when an argument is missing.
ZorCallbackId ZorPLMChooserCommand::AddAnalyseNotificationCB(ZorBaseUnknown* ipSubscriber,
                                                             ZorCommand* ipFromCommand,
                                                             ZorNotification* ipNotification,
                                                             Callback iCallback, void* iData) {
  if (!ZOR_CHECK_PTR(ipFromCommand) || !ZOR_CHECK_PTR(ipNotification) || !iCallback) return 0;
  return ZorCallbackManager::Instance().AddCallback(
      ipFromCommand, ipNotification->ClassName(),
      [callback = std::move(iCallback)](const char*, ZorBaseUnknown* ipPublisher,
                                        ZorNotification* ipNotif, void* ipData, ZorCallbackId) {
        callback(static_cast<ZorCommand*>(ipPublisher), ipNotif, ipData);
      },
      iData, ipSubscriber);
}

int ZorPLMChooserCommand::SendNotification(ZorNotification* ipNotification) {
  if (!ZOR_CHECK_PTR(ipNotification)) return 0;
  ZorPLMChooserCommand_var self(this);  // a callback may release the chooser that holds us
  return ZorCallbackManager::Instance().DispatchCallbacks(this, ipNotification->ClassName(),
                                                          ipNotification, this);
}

// ---- the chooser ------------------------------------------------------------------------------

ZorPLMObjectChooser::ZorPLMObjectChooser(ZorVidCtl* ipParentWindow, const ZorString& iName)
    : _sName(iName),
      _parentWindow(ipParentWindow),
      _spCommand(ZorAdopt(new ZorPLMChooserCommand(iName))),
      _spOK(ZorAdopt(new ZorPLMChooserOKNotification())),
      _spCancel(ZorAdopt(new ZorPLMChooserCancelNotification())) {}

ZorPLMObjectChooser::~ZorPLMObjectChooser() {
  CloseDialog();
  auto& running = RunningChoosers();
  running.erase(std::remove(running.begin(), running.end(), this), running.end());
}

// A null type keeps its place in the scope as an empty name.
HRESULT ZorPLMObjectChooser::SetObjectScopeFromType(const ZorListVal<ZorIType_var>& iTypes) {
  _scope.types.clear();
  for (const ZorIType_var& type : iTypes) _scope.types.push_back(type ? type->GetName().Std() : "");
  return S_OK;
}

HRESULT ZorPLMObjectChooser::SetAttributesScope(const ZorListVal<ZorICkeParm*>& iAttributes) {
  // Collected aside first, so a null parameter halfway through leaves the previous scope intact.
  ZorPLMAttributes attributes;
  for (ZorICkeParm* parm : iAttributes) {
    if (!ZOR_CHECK_PTR(parm)) return E_INVALIDARG;
    attributes.emplace_back(parm->GetName().Std(), parm->GetValue().Std());
  }
  _scope.attributes = std::move(attributes);
  return S_OK;
}

HRESULT ZorPLMObjectChooser::SetNavigationParameters(const ZorOskNavOpenParameters&, int) {
  // Picked objects are handed to the caller, never opened, so no navigation option applies.
  return S_OK;
}

// The list is not stored; an empty one reports mode 0.
HRESULT ZorPLMObjectChooser::SetSelectionModes(const ZorListVal<int>& iModes, int& oCurrent) {
  oCurrent = iModes.IsEmpty() ? 0 : iModes[1];
  return S_OK;
}

// The command stays owned by the chooser, and no reference is added here for the caller.
HRESULT ZorPLMObjectChooser::GetCommand(ZorCommand*& oCommand) const {
  oCommand = _spCommand.Get();
  return S_OK;
}

HRESULT ZorPLMObjectChooser::SetRunMode(int iMode) {
  auto& running = RunningChoosers();
  if (iMode == RunModeStart) {
    if (!_bRunning) running.push_back(this);
    _bRunning = true;
    _iOffset = 0;
    _lSelected.clear();
    _sProblem.clear();
    _pStore.reset();
    // Before an administrator's first add or seed there is nothing to offer, and nothing wrong.
    if (!ZorPLMStore::DefaultStoreNotMadeYet()) {
      std::string error;
      _pStore = ZorPLMStore::Open(ZorPLMStore::DefaultLocation(), ZorPLMOpenMode::Read, error);
      if (!_pStore) {
        _sProblem = error;
        ZOR_ERROR("PLM object chooser: " + error);
      }
    }
    Refresh();
    ShowDialog();
    return S_OK;
  }
  if (iMode == RunModeEnd) {
    CloseDialog();
    _bRunning = false;
    _pStore.reset();
    _lShown.clear();
    running.erase(std::remove(running.begin(), running.end(), this), running.end());
    return S_OK;
  }
  return E_INVALIDARG;
}

// Must run before ShowDialog, which displays the records and any problem text left here. Clearing
// first means a missing store shows no stale rows.
void ZorPLMObjectChooser::Refresh() {
  _lShown.clear();
  if (!_pStore) return;
  std::string error;
  if (_pStore->List(_scope, _iOffset, kPageSize, _lShown, error) != ZorPLMStatus::Ok) {
    _sProblem = error;
    ZOR_ERROR("PLM object chooser: " + error);
  }
}

void ZorPLMObjectChooser::ShowDialog() {
  if (!_spDialog) {
    _spDialog = ZorAdopt(new ZorVidFraDialog(_spCommand, "PLMObjectChooserDialog"));
    _spDialog->SetTitle("PLM Object Chooser");
    _spDialog->SetStandardButtons(ZorVidFraDialog::ButtonOK | ZorVidFraDialog::ButtonCancel);
    _spDialog->SetDefaultButton(ZorVidFraDialog::ButtonOK);
    _spDialog->SetEscapeButton(ZorVidFraDialog::ButtonCancel);
    _spDialog->SetModal(1);
    ZorVidLayGrid_var content = ZorAdopt(new ZorVidLayGrid());
    _spStatus = ZorAdopt(new ZorVidCtlLabel());
    _spStatus->SetName("PLMObjectChooserStatus");
    _spList = ZorAdopt(new ZorVidCtlListView());
    _spList->SetName("PLMObjectChooserList");
    // Room for a page of names with their keys.
    _spList->SetMinimumDimension(ZorMathPoint2Df(480.f, 260.f));
    _spRows = ZorAdopt(new ZorVidMdlStandardList(1));
    _spList->SetSourceModel(_spRows);
    content->AddChild(_spStatus);
    content->AddChild(_spList);
    content->SetConstraints(_spStatus, ZorVidLayGridConstraints(0, 0, 1, 1, 1, 0, 1, 0));
    content->SetConstraints(_spList, ZorVidLayGridConstraints(0, 1, 1, 1, 1, 1, 1, 1));
    _spDialog->SetApplicativeWidget(content);
    _spDialog->AddHandler(
        ZorVidFraDialog::AcceptButtonClicked(),
        ZorSYPEventHandler::Member(this, &ZorPLMObjectChooser::CB_DialogAccepted));
    _spDialog->AddHandler(
        ZorVidFraDialog::RejectButtonClicked(),
        ZorSYPEventHandler::Member(this, &ZorPLMObjectChooser::CB_DialogRejected));
  }
  _spRows->Clear();
  for (const ZorPLMObjectRecord& r : _lShown)
    _spRows->Append(ZorSYPValue(ZorUnicodeString(RowText(r))));
  _spStatus->SetText(ZorUnicodeString(
      !_sProblem.empty() ? "The PLM database cannot be used: " + _sProblem
      : _lShown.empty()  ? std::string("No object of the PLM database fits.")
                         : std::to_string(_lShown.size()) + " objects of the PLM database"));
  _spDialog->Show();
}

std::string ZorPLMObjectChooser::RowText(const ZorPLMObjectRecord& iRecord) const {
  const std::string key = iRecord.UniqueKeyText();
  std::string maturity;
  if (!iRecord.FindAttribute("V_maturity", maturity) || maturity.empty())
    maturity = "no maturity";
  else
    maturity = "maturity " + maturity;
  std::string text =
      iRecord.alias + "  (" + (key.empty() ? "no unique key" : key) + "), " + maturity;
  const std::string refused = _refusal ? _refusal(iRecord) : std::string();
  if (!refused.empty()) text += ", refused: " + refused;
  return text;
}

void ZorPLMObjectChooser::CloseDialog() {
  if (!_spDialog) return;
  _spDialog->Hide();
  // The dialog may be in the middle of raising the press that ended the chooser: it is destroyed
  // at the next idle point, and this creator's reference is the one released there.
  _spDialog.Detach()->RequestDelayedDestruction();
  // These widgets belong to the dialog just given up. Clearing them lets CB_DialogAccepted see
  // that there is no list to read.
  _spList = nullptr;
  _spStatus = nullptr;
  _spRows = nullptr;
}

// The selection is stored before Accept, because the subscriber may read it during the
// notification. Pressing OK with no row selected still sends it.
void ZorPLMObjectChooser::CB_DialogAccepted(ZorBaseUnknown*, ZorSYPEventArgs*) {
  std::vector<int> rows;
  if (_spList)
    for (const ZorVidMdlIndex& index : _spList->GetSelectionModel()->GetSelectedIndexes())
      rows.push_back(index.row);
  SetSelection(rows);
  Accept();
}

void ZorPLMObjectChooser::CB_DialogRejected(ZorBaseUnknown*, ZorSYPEventArgs*) {
  Cancel();
}

// The offset goes to the store unchanged, not multiplied by the page size, so the second page
// starts at kPageSize.
HRESULT ZorPLMObjectChooser::ShowPage(int iOffset) {
  if (!_bRunning || iOffset < 0) return E_FAIL;
  _iOffset = iOffset;
  Refresh();
  ShowDialog();
  return S_OK;
}

// Indexes are relative to the shown page. With three records shown, 0 and 3 together fail because
// 3 is out of range, and the earlier selection stays. A repeated index selects its record twice.
HRESULT ZorPLMObjectChooser::SetSelection(const std::vector<int>& iIndexes) {
  std::vector<ZorPLMObjectRecord> selected;
  for (int index : iIndexes) {
    if (index < 0 || index >= static_cast<int>(_lShown.size())) return E_INVALIDARG;
    selected.push_back(_lShown[static_cast<size_t>(index)]);
  }
  _lSelected = std::move(selected);
  return S_OK;
}

// Each call creates new objects from the stored records, and each carries its initial reference
// for the caller to release.
HRESULT ZorPLMObjectChooser::GetSelectedObjects(ZorListVal<ZorBaseUnknown*>& oObjects) const {
  oObjects.RemoveAll();
  for (const ZorPLMObjectRecord& record : _lSelected) oObjects.Append(new ZorPLMObject(record));
  return S_OK;
}

HRESULT ZorPLMObjectChooser::Accept() {
  if (!_bRunning) return E_FAIL;
  ZorPLMObjectChooser_var self(this);  // the OK callback usually releases the chooser
  _spCommand->SendNotification(_spOK);
  return S_OK;
}

// Leaves the stored selection as it is. The local reference keeps the chooser alive if a callback
// releases it during the send.
HRESULT ZorPLMObjectChooser::Cancel() {
  if (!_bRunning) return E_FAIL;
  ZorPLMObjectChooser_var self(this);
  _spCommand->SendNotification(_spCancel);
  return S_OK;
}

// Returns a copy of the list, so ending a chooser while looping over it does not disturb the loop.
// The pointers carry no references.
std::vector<ZorPLMObjectChooser*> ZorPLMObjectChooser::Running() {
  return RunningChoosers();
}

// ---- the factory ------------------------------------------------------------------------------

ZorIPLMChooserFactory::~ZorIPLMChooserFactory() = default;

// The new chooser is idle until SetRunMode starts it, and its initial reference belongs to the
// caller.
HRESULT ZorIPLMChooserFactory::CreatePLMChooser(ZorVidCtl* ipParentWindow, const ZorString& iName,
                                                ZorPLMObjectChooser*& oChooser) {
  oChooser = new ZorPLMObjectChooser(ipParentWindow, iName);
  return S_OK;
}

// Makes a separate factory at each call, with its initial reference for the caller.
HRESULT ZorPLMUIBasicServices::GetPLMChooserFactory(ZorIPLMChooserFactory*& oFactory) {
  oFactory = new ZorIPLMChooserFactory();
  return S_OK;
}

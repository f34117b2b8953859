/*
 * Runs a dialog's standard buttons, flags and closing. Buttons are bits: the dialog has a set of
 * them, and the default and escape buttons are each one bit of that set or 0 for none. A press is
 * checked, then raised as an accept or reject event; a press that closes, or a close from the
 * window, hides the dialog before the event and applies the life cycle after it. Setters notify
 * introspection only when a value really changes.
 */
#include "ZorVidFraDialog.h"

#include <algorithm>
#include <string>

#include "ZorCheck.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

// The setters pass these same property names to DispatchModifyProperty, so renaming one means
// changing both places.
ZorImplementSYPClass(ZorVidFraDialog, ZorVidCtl, "System", builder) {
  using C = ZorVidFraDialog;
  builder.Property("Title", "ZorUnicodeString", &C::GetTitle, &C::SetTitle)
      .Property("StandardButtons", "int", &C::GetStandardButtons, &C::SetStandardButtons)
      .Property("DefaultButton", "int", &C::GetDefaultButton, &C::SetDefaultButton)
      .Property("EscapeButton", "int", &C::GetEscapeButton, &C::SetEscapeButton)
      .BoolProperty("CloseButtonFlag", &C::GetCloseButtonFlag, &C::SetCloseButtonFlag)
      .BoolProperty("Compact", &C::GetCompact, &C::SetCompact)
      .BoolProperty("Resizable", &C::GetResizable, &C::SetResizable)
      .BoolProperty("Modal", &C::GetModal, &C::SetModal)
      .Event("AcceptButtonClicked", C::AcceptButtonClicked())
      .Event("RejectButtonClicked", C::RejectButtonClicked());
}

ZorImplementClass(ZorVidFraDialogButtonClickedEventArgs, ZorSYPEventArgs, "System");

namespace {

// Every dialog alive, oldest first; a dialog adds itself when built and leaves when destroyed.
std::vector<ZorVidFraDialog*>& LiveDialogs() {
  static auto* dialogs = new std::vector<ZorVidFraDialog*>;  // lives to the end
  return *dialogs;
}

// A press on one of these raises AcceptButtonClicked; any other button raises RejectButtonClicked.
constexpr int kAcceptButtons =
    ZorVidFraDialog::ButtonYes | ZorVidFraDialog::ButtonOK | ZorVidFraDialog::ButtonApply;

// A single bit shares nothing with the number below it: 4 & 3 is 0, so 4 passes, while 6 & 5 is 4,
// so 6 is refused.
bool IsOneButton(int iButton) {
  return iButton > 0 && iButton <= ZorVidFraDialog::AllButtons && (iButton & (iButton - 1)) == 0;
}

// Any nonzero value is stored as 1, so setting 5 on a flag that is already 1 changes nothing and
// notifies no one.
void SetFlag(ZorBaseUnknown* ipObject, int& ioField, int iFlag, const char* iName) {
  const int flag = iFlag ? 1 : 0;
  if (ioField == flag) return;
  ioField = flag;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(ipObject, iName, 1);
}

}  // namespace

ZorVidFraDialog::ZorVidFraDialog(ZorCommand* ipParent, const ZorString& iName) : _parent(ipParent) {
  SetName(iName);
  Hide();
  LiveDialogs().push_back(this);
}

// The list holds plain pointers, so the dialog has to leave it here or VisibleDialogs would follow
// a dead one.
ZorVidFraDialog::~ZorVidFraDialog() {
  std::vector<ZorVidFraDialog*>& dialogs = LiveDialogs();
  dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
}

ZorSYPEvent* ZorVidFraDialog::AcceptButtonClicked() {
  static ZorSYPEvent* event = ZorVidEventFactory::NewEvent(
      "AcceptButtonClicked", 0, ZorVidFraDialogButtonClickedEventArgs::MetaObject(), MetaObject());
  return event;
}

ZorSYPEvent* ZorVidFraDialog::RejectButtonClicked() {
  static ZorSYPEvent* event = ZorVidEventFactory::NewEvent(
      "RejectButtonClicked", 0, ZorVidFraDialogButtonClickedEventArgs::MetaObject(), MetaObject());
  return event;
}

void ZorVidFraDialog::SetTitle(const ZorUnicodeString& iTitle) {
  if (_sTitle == iTitle) return;
  _sTitle = iTitle;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Title", 1);
}

HRESULT ZorVidFraDialog::SetStandardButtons(int iButtons) {
  // The sign is tested as well as the mask, and a refused value leaves the old set in place.
  if (iButtons < 0 || (iButtons & ~AllButtons) != 0) {
    ZOR_ERROR("standard buttons " + std::to_string(iButtons) + " refused for dialog \"" +
              GetName().Std() + "\": the known buttons are the bits of " +
              std::to_string(AllButtons));
    return E_INVALIDARG;
  }
  if (_iStandardButtons == iButtons) return S_OK;
  _iStandardButtons = iButtons;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "StandardButtons", 1);
  // Keeps both special buttons within the new set. Going from OK and Cancel, with OK as default,
  // to Cancel alone clears the default, and DefaultButton is notified after StandardButtons.
  if (_iDefaultButton && !(_iDefaultButton & iButtons)) SetDefaultButton(0);
  if (_iEscapeButton && !(_iEscapeButton & iButtons)) SetEscapeButton(0);
  return S_OK;
}

// Shared by the setters and PressButton; iRole only words the report. Two buttons combined are
// refused even when the dialog has both.
HRESULT ZorVidFraDialog::CheckButton(int iButton, const char* iRole) const {
  if (IsOneButton(iButton) && (iButton & _iStandardButtons)) return S_OK;
  ZOR_ERROR(std::string(iRole) + " " + std::to_string(iButton) + " refused for dialog \"" +
            GetName().Std() + "\": it is not one of its standard buttons (" +
            std::to_string(_iStandardButtons) + ")");
  return E_INVALIDARG;
}

HRESULT ZorVidFraDialog::SetDefaultButton(int iButton) {
  // 0 skips the check because it means no default button, which is allowed for any set.
  if (iButton != 0 && FAILED(CheckButton(iButton, "default button"))) return E_INVALIDARG;
  if (_iDefaultButton == iButton) return S_OK;
  _iDefaultButton = iButton;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "DefaultButton", 1);
  return S_OK;
}

HRESULT ZorVidFraDialog::SetEscapeButton(int iButton) {
  if (iButton != 0 && FAILED(CheckButton(iButton, "escape button"))) return E_INVALIDARG;
  if (_iEscapeButton == iButton) return S_OK;
  _iEscapeButton = iButton;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "EscapeButton", 1);
  return S_OK;
}

void ZorVidFraDialog::SetCloseButtonFlag(int iFlag) {
  SetFlag(this, _iCloseButtonFlag, iFlag, "CloseButtonFlag");
}

void ZorVidFraDialog::SetCompact(int iFlag) {
  SetFlag(this, _iCompact, iFlag, "Compact");
}

void ZorVidFraDialog::SetResizable(int iFlag) {
  SetFlag(this, _iResizable, iFlag, "Resizable");
}

void ZorVidFraDialog::SetModal(int iFlag) {
  SetFlag(this, _iModal, iFlag, "Modal");
}

// A refused value keeps the current life cycle. The choice takes effect only when the dialog
// closes, in Closed().
HRESULT ZorVidFraDialog::SetLifeCycle(int iLifeCycle) {
  if (iLifeCycle != LifeCycleEndsItself && iLifeCycle != LifeCycleOwnerEnds) {
    ZOR_ERROR("life cycle " + std::to_string(iLifeCycle) + " refused for dialog \"" +
              GetName().Std() + "\": 1 (ends itself) or 2 (its owner ends it) is expected");
    return E_INVALIDARG;
  }
  _iLifeCycle = iLifeCycle;
  return S_OK;
}

// A widget that has since been moved to another parent or removed no longer counts, so callers get
// null rather than a widget outside this dialog.
ZorVidCtl* ZorVidFraDialog::GetApplicativeWidget() const {
  ZorVidCtl* widget = _applicativeWidget.Get();
  return widget && widget->GetParent() == this ? widget : nullptr;
}

void ZorVidFraDialog::SetApplicativeWidget(ZorVidCtl* ipWidget) {
  ZorVidCtl* current = GetApplicativeWidget();
  if (current == ipWidget) return;
  // The new widget is added before the old one is removed, so a failed add leaves the dialog with
  // the widget it had. Null skips the add and only removes.
  if (ipWidget && FAILED(AddChild(ipWidget))) return;
  if (current) RemoveChild(current);
  _applicativeWidget = ipWidget;
}

// Fails without raising an event when the dialog is hidden or lacks the button.
HRESULT ZorVidFraDialog::PressButton(int iButton) {
  if (!GetVisible()) {
    ZOR_ERROR("button " + std::to_string(iButton) + " pressed on dialog \"" + GetName().Std() +
              "\", which is not shown");
    return E_FAIL;
  }
  if (FAILED(CheckButton(iButton, "button"))) return E_INVALIDARG;
  // A handler may release the last other reference to the dialog.
  ZorVidFraDialog_var keep(this);
  const bool closes = ButtonCloses(iButton);
  // Hidden before the event, so handlers find the dialog already off screen; the life cycle waits
  // until they have run.
  if (closes) Hide();
  RaiseButtonClicked(iButton, (iButton & kAcceptButtons) != 0);
  if (closes) Closed();
  return S_OK;
}

// S_FALSE, when no default button is set, is a success code: FAILED does not catch it.
HRESULT ZorVidFraDialog::PressDefaultButton() {
  return _iDefaultButton ? PressButton(_iDefaultButton) : S_FALSE;
}

HRESULT ZorVidFraDialog::PressEscapeButton() {
  return _iEscapeButton ? PressButton(_iEscapeButton) : S_FALSE;
}

HRESULT ZorVidFraDialog::CloseWindow() {
  if (!GetVisible() || !_iCloseButtonFlag) {
    ZOR_ERROR("dialog \"" + GetName().Std() + "\" cannot be closed from its window: " +
              (GetVisible() ? "it has no close button" : "it is not shown"));
    return E_FAIL;
  }
  ZorVidFraDialog_var keep(this);
  Hide();
  // Button 0 lets a handler of RejectButtonClicked tell a window close from a press, whose button
  // is never 0.
  RaiseButtonClicked(0, false);
  Closed();
  return S_OK;
}

bool ZorVidFraDialog::ButtonCloses(int iButton) const {
  // The other buttons, OK and Cancel among them, only raise their event here and leave the dialog
  // shown; hiding it is then up to the handler.
  return iButton == ButtonClose;
}

void ZorVidFraDialog::RaiseButtonClicked(int iButton, bool iAccept) {
  ZorSYPEvent* pEvent = iAccept ? AcceptButtonClicked() : RejectButtonClicked();
  ZorVar<ZorVidFraDialogButtonClickedEventArgs> args =
      ZorAdopt(new ZorVidFraDialogButtonClickedEventArgs(pEvent, this, iButton));
  Dispatch(args);
}

void ZorVidFraDialog::Closed() {
  // Destruction is requested, not done at once, so the caller can still finish with the dialog.
  // With the other life cycle the dialog is only hidden and can be shown again.
  if (_iLifeCycle == LifeCycleEndsItself) RequestDelayedDestruction();
}

// Oldest first, as plain pointers: no reference is taken, so the result should not be kept beyond
// the dialogs' lives.
std::vector<ZorVidFraDialog*> ZorVidFraDialog::VisibleDialogs() {
  std::vector<ZorVidFraDialog*> visible;
  for (ZorVidFraDialog* dialog : LiveDialogs())
    if (dialog->GetVisible()) visible.push_back(dialog);
  return visible;
}

ZorString ZorVidFraDialog::GetResourceFilename(int i) const {
  // Index 0 is this class; 1 becomes the base class's 0, and so on up the chain.
  return i <= 0 ? ZorString("ZorVidFraDialog") : ZorVidCtl::GetResourceFilename(i - 1);
}

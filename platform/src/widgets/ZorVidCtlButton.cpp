/*
 * Adds a text, an icon name, an optional check state and a Click event to the base control. Press
 * is the one path to a click: it refuses while disabled, toggles the check state if the button is
 * checkable, then dispatches Click. The setters announce real changes only.
 */
#include "ZorVidCtlButton.h"

#include "ZorCheck.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidCtlButton, ZorVidCtl, "System", builder) {
  using C = ZorVidCtlButton;
  builder.DefaultFactory<C>()
      .Property("Text", "ZorUnicodeString", &C::GetText, &C::SetText)
      .Property("Icon", "ZorUnicodeString", &C::GetIconName, &C::SetIconName)
      .BoolProperty("Checkable", &C::GetCheckable, &C::SetCheckable)
      .BoolProperty("CheckState", &C::GetCheckState, &C::SetCheckState)
      .BoolProperty("PointerOver", &C::GetPointerOver, &C::SetPointerOver)
      .Event("Click", C::Click());
}

ZorVidCtlButton::ZorVidCtlButton() = default;

ZorVidCtlButton::~ZorVidCtlButton() = default;

ZorSYPEvent* ZorVidCtlButton::Click() {
  static ZorSYPEvent* event = nullptr;
  // Not a static initialiser: the class's declaration asks for the event while it is made.
  if (!event)
    event = ZorVidEventFactory::NewEvent("Click", 1, ZorSYPEventArgs::MetaObject(), MetaObject());
  return event;
}

void ZorVidCtlButton::SetText(const ZorUnicodeString& iText) {
  if (_sText == iText) return;
  _sText = iText;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Text", 1);
}

void ZorVidCtlButton::SetIconName(const ZorUnicodeString& iIconName) {
  if (_sIconName == iIconName) return;
  _sIconName = iIconName;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Icon", 1);
}

void ZorVidCtlButton::SetCheckable(int iCheckable) {
  // Switching this off leaves the present check state alone; it merely stops Press from toggling.
  const int checkable = iCheckable ? 1 : 0;
  if (_iCheckable == checkable) return;
  _iCheckable = checkable;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Checkable", 1);
}

void ZorVidCtlButton::SetCheckState(int iCheckState) {
  // Takes effect whether or not the button is checkable, and raises no Click.
  const int state = iCheckState ? 1 : 0;
  if (_iCheckState == state) return;
  _iCheckState = state;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "CheckState", 1);
}

void ZorVidCtlButton::SetPointerOver(int iPointerOver) {
  const int over = iPointerOver ? 1 : 0;
  if (_iPointerOver == over) return;
  _iPointerOver = over;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "PointerOver", 1);
}

int ZorVidCtlButton::Press() {
  // Comes first, so a disabled button neither toggles nor raises the event.
  if (!GetEnabled()) return 0;
  // A handler may drop the last other reference to the button.
  ZorVidCtlButton_var keep(this);
  // Toggled before the event goes out, so a Click handler reads the new state.
  if (_iCheckable) SetCheckState(!_iCheckState);
  ZorSYPEvent* pEvent = Click();
  if (!ZOR_CHECK_PTR(pEvent)) return 0;
  ZorSYPEventArgs_var args = ZorAdopt(new ZorSYPEventArgs(pEvent, this));
  // The result is that of Dispatch; the early exits give 0.
  return Dispatch(args);
}

ZorString ZorVidCtlButton::GetResourceFilename(int i) const {
  // Own name first, then the base's list shifted by one: 0 gives "ZorVidCtlButton", 1 "ZorVidCtl",
  // 2 an empty string.
  return i <= 0 ? ZorString("ZorVidCtlButton") : ZorVidCtl::GetResourceFilename(i - 1);
}

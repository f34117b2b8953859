/*
 * Holds the text, icon and two flags of a message box and publishes them as introspectable
 * properties. The four setters share one pattern: leave when nothing changes, store the value,
 * then dispatch the property's name, so a listener that reads back finds the new value. Closing
 * and resource lookup answer first for the box and otherwise fall back on ZorVidFraDialog.
 */
#include "ZorVidFraMessageBox.h"

#include <string>

#include "ZorCheck.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidFraMessageBox, ZorVidFraDialog, "System", builder) {
  using C = ZorVidFraMessageBox;
  builder
      .Property("InformativeText", "ZorUnicodeString", &C::GetInformativeText,
                &C::SetInformativeText)
      .Property("ActionIcon", "int", &C::GetActionIcon, &C::SetActionIcon)
      .BoolProperty("Active", &C::GetActive, &C::SetActive)
      .BoolProperty("AutoClose", &C::GetAutoClose, &C::SetAutoClose);
}

ZorVidFraMessageBox::ZorVidFraMessageBox(ZorCommand* ipParent, const ZorString& iName)
    : ZorVidFraDialog(ipParent, iName) {
  // Boxes are shown and forgotten by whoever raised them.
  SetLifeCycle(LifeCycleEndsItself);
}

ZorVidFraMessageBox::~ZorVidFraMessageBox() = default;

void ZorVidFraMessageBox::SetInformativeText(const ZorUnicodeString& iText) {
  if (_sInformativeText == iText) return;
  _sInformativeText = iText;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "InformativeText", 1);
}

HRESULT ZorVidFraMessageBox::SetActionIcon(int iIcon) {
  // Checked before anything is stored, so a refused icon leaves the old one in place and
  // dispatches nothing.
  if (iIcon < IconNone || iIcon > IconWarning) {
    ZOR_ERROR("action icon " + std::to_string(iIcon) + " refused for message box \"" +
              GetName().Std() + "\": 0 to 4 is expected");
    return E_INVALIDARG;
  }
  if (_iActionIcon == iIcon) return S_OK;
  _iActionIcon = iIcon;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "ActionIcon", 1);
  return S_OK;
}

void ZorVidFraMessageBox::SetActive(int iFlag) {
  // Reduced to 0 or 1 first, so going from 1 to 5 is no change and dispatches nothing.
  const int flag = iFlag ? 1 : 0;
  if (_iActive == flag) return;
  _iActive = flag;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Active", 1);
}

void ZorVidFraMessageBox::SetAutoClose(int iFlag) {
  const int flag = iFlag ? 1 : 0;
  if (_iAutoClose == flag) return;
  _iAutoClose = flag;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "AutoClose", 1);
}

bool ZorVidFraMessageBox::ButtonCloses(int iButton) const {
  return _iAutoClose || ZorVidFraDialog::ButtonCloses(iButton);
}

ZorString ZorVidFraMessageBox::GetResourceFilename(int i) const {
  // Index 0 is the box's own file; 1 becomes index 0 of the base class, 2 becomes 1.
  return i <= 0 ? ZorString("ZorVidFraMessageBox") : ZorVidFraDialog::GetResourceFilename(i - 1);
}

/*
 * A dialog widget that starts hidden and joins its parent, if any.
 */
#include "ZorDlgDialog.h"

ZorImplementClass(ZorDlgDialog, ZorVidCtl, "System");

ZorDlgDialog::ZorDlgDialog(ZorVidCtl* ipParent, const ZorString& iName) {
  SetName(iName);
  SetVisible(0);
  if (ipParent) ipParent->AddChild(this);
}

ZorDlgDialog::~ZorDlgDialog() = default;

// The base widget knows only shown or not, so every state except Hidden counts as shown.
void ZorDlgDialog::SetVisibility(int iVisibility) {
  _iVisibility = iVisibility;
  SetVisible(iVisibility != Hidden ? 1 : 0);
}

#include "ZorViewModePanel.h"

#include "Zor3DViewer.h"
#include "ZorCallbackManager.h"

ZorImplementClass(ZorViewModePanel, ZorDlgDialog, "System");

ZorViewModePanel::ZorViewModePanel(ZorVidCtl* ipParent, Zor3DViewer* ipViewer)
    : ZorDlgDialog(ipParent, "ViewModePanel"), _viewer(ipViewer) {}

ZorViewModePanel::~ZorViewModePanel() = default;

Zor3DViewer* ZorViewModePanel::GetViewerToEdit() {
  return dynamic_cast<Zor3DViewer*>(_viewer.Get());
}

int ZorViewModePanel::GetStartingViewMode() {
  Zor3DViewer* viewer = GetViewerToEdit();
  return viewer ? viewer->GetSupport().GetViewMode() : 0;
}

void ZorViewModePanel::Notify(const char* iName) {
  ZorBaseUnknown_var self(this);
  ZorNotification_var notification = ZorAdopt(new ZorNotification);
  ZorCallbackManager::Instance().DispatchCallbacks(this, iName, notification, this);
  SetVisibility(Hidden);
  // Closed whatever the way: a panel of a window ends at the next idle point. One without a
  // parent is its creator's to end.
  if (GetParent()) RequestDelayedDestruction();
}

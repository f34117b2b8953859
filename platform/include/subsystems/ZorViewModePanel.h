#pragma once

// The view-mode panel: a dialog in which the user picks a view mode (render style) on a viewer.
// Its OK, Cancel and window-close buttons send notifications through ZorCallbackManager, with
// the panel as publisher, under the names below; callbacks run in the order they were added.

#include "ZorDlgDialog.h"
#include "ZorExport.h"

class Zor3DViewer;

class ZOR_EXPORT ZorViewModePanel : public ZorDlgDialog {
  ZorDeclareClass;

 public:
  // The names of the notifications the panel sends, one for each of its buttons.
  static const char* OkNotification() { return "ZorViewModePanelOk"; }
  static const char* CancelNotification() { return "ZorViewModePanelCancel"; }
  static const char* WindowCloseNotification() { return "ZorViewModePanelWindowClose"; }

  // ipViewer, when given, is the viewer to edit; it is not owned.
  ZorViewModePanel(ZorVidCtl* ipParent, Zor3DViewer* ipViewer);
  ~ZorViewModePanel() override;

  // The viewer whose view mode the panel edits; null when there is none. Not counted.
  virtual Zor3DViewer* GetViewerToEdit();
  // The view mode the panel starts from.
  virtual int GetStartingViewMode();

  // What the user's buttons do, each: notify, hide the panel and, when it belongs to a window, end
  // it at the next idle point.
  void PressOk() { Notify(OkNotification()); }
  void PressCancel() { Notify(CancelNotification()); }
  void CloseWindow() { Notify(WindowCloseNotification()); }

 private:
  void Notify(const char* iName);
  ZorWeakRef<ZorVidCtl> _viewer;
};
ZorDeclareReferences(ZorViewModePanel);

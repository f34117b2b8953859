#pragma once

// The view-mode panel of the render style: it starts from the stored "RenderStyle" and stores
// the view mode of its preview viewer when the user presses OK.

#include "ZorCallbackManager.h"
#include "ZorDbsDialogExport.h"
#include "ZorString.h"
#include "ZorViewModePanel.h"

class Zor3DViewer;

class ZOR_DBS_EXPORT ZorDbsOptRenderStylePanel : public ZorViewModePanel {
  ZorDeclareClass;

 public:
  ZorDbsOptRenderStylePanel(ZorVidCtl* ipParent, const ZorString& iRepName);
  ~ZorDbsOptRenderStylePanel() override;

  // Creates the hidden preview viewer once; E_FAIL, reported, when it cannot.
  HRESULT BuildViewer();

  // ZorViewModePanel:
  Zor3DViewer* GetViewerToEdit() override;
  int GetStartingViewMode() override;

 private:
  void OnPanelNotification(const char* iName, ZorBaseUnknown* ipPublisher,
                           ZorNotification* ipNotification, void* iData, ZorCallbackId iId);

  Zor3DViewer* _pViewer = nullptr;  // a child of the panel; not owned
  ZorString _sRepName;
};
ZorDeclareReferences(ZorDbsOptRenderStylePanel);

/*
 * Runs a view-mode panel over an off-screen viewer and keeps the chosen mode in the "RenderStyle"
 * setting of the repository named at construction. The constructor only registers callbacks, so
 * BuildViewer has to run before the viewer can be edited or OK can store anything. The viewer
 * starts in the stored mode, and OK writes back the mode it then has.
 */
#include "ZorDbsOptRenderStylePanel.h"

#include "Zor3DViewer.h"
#include "ZorCheck.h"
#include "ZorSysSettingRepository.h"

ZorImplementClass(ZorDbsOptRenderStylePanel, ZorViewModePanel, "DraftingBaseSettings");

namespace {
// The preview: a hidden viewer that renders for the panel.
const int kViewerStyle = 0x40000;
const int kViewerWidth = 800;
const int kViewerHeight = 500;
const int kViewerOffScreen = 4;
}  // namespace

ZorDbsOptRenderStylePanel::ZorDbsOptRenderStylePanel(ZorVidCtl* ipParent, const ZorString& iRepName)
    : ZorViewModePanel(ipParent, nullptr), _sRepName(iRepName) {
  // Added first, so the panel stores OK before anyone else hears of it.
  for (const char* name : {OkNotification(), CancelNotification(), WindowCloseNotification()}) {
    // The callback holds the panel weakly, so a notification that arrives after the panel is gone
    // does nothing.
    ZorWeakRef<ZorDbsOptRenderStylePanel> weak(this);
    ZorCallbackManager::Instance().AddCallback(
        this, name,
        [weak](const char* iName, ZorBaseUnknown* ipPublisher, ZorNotification* ipNotification,
               void* iData, ZorCallbackId iId) {
          if (ZorDbsOptRenderStylePanel* panel = weak.Get())
            panel->OnPanelNotification(iName, ipPublisher, ipNotification, iData, iId);
        },
        nullptr, this);
  }
}

ZorDbsOptRenderStylePanel::~ZorDbsOptRenderStylePanel() = default;

HRESULT ZorDbsOptRenderStylePanel::BuildViewer() {
  // A repeated call keeps the existing viewer together with the mode edited in it.
  if (_pViewer) return 0;
  Zor3DViewer* viewer = new Zor3DViewer(this, "tmpRenderingModeViewerPav", kViewerStyle,
                                        kViewerWidth, kViewerHeight, 0);
  _pViewer = viewer;
  viewer->Release();  // the panel holds it as a child
  if (!ZOR_CHECK_PTR(_pViewer)) return E_FAIL;
  _pViewer->SetVisibility(kViewerOffScreen);
  // The stored number is used directly as a view mode, and OK stores the viewer's mode under the
  // same key, so both share one numbering.
  _pViewer->GetSupport().SetViewMode(GetStartingViewMode());
  return 0;
}

Zor3DViewer* ZorDbsOptRenderStylePanel::GetViewerToEdit() {
  if (!ZOR_CHECK_PTR(_pViewer)) return nullptr;
  return _pViewer;
}

// Without a repository the viewer starts in mode 0.
int ZorDbsOptRenderStylePanel::GetStartingViewMode() {
  ZorSysSettingRepository* pDbsSysRep = ZorSysSettingRepository::GetRepository(_sRepName, 0);
  if (!ZOR_CHECK_PTR(pDbsSysRep)) return 0;
  int renderStyle = 0;
  pDbsSysRep->ReadAttr("RenderStyle", &renderStyle, 1);
  return renderStyle;
}

void ZorDbsOptRenderStylePanel::OnPanelNotification(const char* iName, ZorBaseUnknown*,
                                                    ZorNotification*, void*, ZorCallbackId) {
  // Stays -1 when no viewer was built, so the test below makes even OK store nothing.
  int viewMode = -1;
  if (ZOR_CHECK_PTR(_pViewer)) viewMode = _pViewer->GetSupport().GetViewMode();
  // Cancel and close store nothing.
  if (std::string(iName) != OkNotification() || viewMode < 0) return;
  ZorSysSettingRepository* pDbsSysRep = ZorSysSettingRepository::GetRepository(_sRepName, 0);
  if (!ZOR_CHECK_PTR(pDbsSysRep)) return;
  pDbsSysRep->WriteAttr("RenderStyle", &viewMode, 1);
}

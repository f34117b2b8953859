#pragma once

// A 3D viewer as dialogs embed it (a preview); headless, it keeps what it would draw: the view
// mode of its support.

#include "ZorExport.h"
#include "ZorString.h"
#include "ZorVidCtl.h"

// What the viewer shows and how: here, the view mode (render style) it draws with.
class ZOR_EXPORT Zor3DViewerSupport {
 public:
  // The viewer's view mode; the setter stores only.
  int GetViewMode() const { return _iViewMode; }
  void SetViewMode(int iViewMode) { _iViewMode = iViewMode; }

 private:
  int _iViewMode = 0;
};

class ZOR_EXPORT Zor3DViewer : public ZorVidCtl {
  ZorDeclareClass;

 public:
  // The parent, when given, owns the viewer as a child.
  Zor3DViewer(ZorVidCtl* ipParent, const ZorString& iName, int iStyle, int iWidth, int iHeight,
              int iFlags);
  ~Zor3DViewer() override;

  // The viewer's support, which holds its view mode.
  Zor3DViewerSupport& GetSupport() { return _support; }
  // The style the viewer was made with.
  int GetStyle() const { return _iStyle; }
  // 0 hides the viewer; 4 keeps it off screen while it still renders for its dialog.
  void SetVisibility(int iVisibility) { _iVisibility = iVisibility; }
  int GetVisibility() const { return _iVisibility; }

 private:
  Zor3DViewerSupport _support;
  int _iStyle;
  int _iVisibility = 0;
};
ZorDeclareReferences(Zor3DViewer);

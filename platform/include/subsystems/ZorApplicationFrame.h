#pragma once

// The host's application frame: its main window (the parent of the application's dialogs and
// panels) and the pointer's busy look.
//
// A process has at most one frame. The host makes it when it starts (CreateApplicationFrame);
// until then GetApplicationFrame answers null, as it does in a host without a window.

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorVidCtl.h"

class ZOR_EXPORT ZorApplicationFrame : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  // Null when the host made none. Not counted for the caller.
  static ZorApplicationFrame* GetApplicationFrame();
  // Makes the process's frame if there is none yet, and answers it.
  static ZorApplicationFrame* CreateApplicationFrame();
  // Ends the frame and its main window (hosts at exit, tests).
  static void DestroyApplicationFrame();

  // The widget under which dialogs and panels of the application live. Not counted.
  ZorVidCtl* GetMainWindow() const { return _spMainWindow; }

  // Shows the busy pointer until the platform's next idle point resets it; these three set it,
  // reset it and tell whether it is shown.
  static void SetBusyCursor();
  static void ResetCursor();
  static bool IsBusyCursor();
  // How many times the busy pointer was asked for since the process started.
  static int BusyCursorRequests();

  ~ZorApplicationFrame() override;

 private:
  ZorApplicationFrame();
  ZorVidCtl_var _spMainWindow;
};

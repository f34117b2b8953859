#pragma once

// The application's frame: the one main window under which the host's dialogs open.

#include "ZorExport.h"
#include "ZorVidCtl.h"

class ZOR_EXPORT ZorApplicationFrame {
 public:
  // The process's frame, made on first call.
  static ZorApplicationFrame* GetFrame();
  // The main window; not counted for the caller, alive as long as the process.
  ZorVidCtl* GetMainWindow() const { return _spMainWindow.Get(); }

 private:
  ZorApplicationFrame();
  ZorVidCtl_var _spMainWindow;
};

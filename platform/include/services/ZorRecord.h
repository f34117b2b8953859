#pragma once

// Record and replay of user sessions. While a session is captured or replayed, option pages
// show neutral values (test fonts, spelled-out separators) and open no message boxes, so that a
// replay does not depend on the machine it runs on.
//
// A session is active when $ZOR_CAPTURE or $ZOR_REPLAY is set to anything but "" or "0";
// replay wins when both are. The environment is read at each call.

#include "ZorExport.h"

class ZOR_EXPORT ZorRecord {
 public:
  // The recorder of the running session, or null when nothing is captured or replayed. The
  // recorder belongs to the platform.
  static ZorRecord* GetMain();

  // Non-zero while a session is being captured, or replayed; one each.
  int IsCapture() const;
  int IsReplay() const;

 private:
  ZorRecord() = default;
};

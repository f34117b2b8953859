#pragma once

// The visualisation environment's global states.
//
// The appearance view mode (materials and lighting shown as rendered) is active when
// $ZOR_APPEARANCE_VIEW_MODE is set to anything but "" or "0".

#include "ZorExport.h"

class ZOR_EXPORT ZorVisBaseEnv {
 public:
  // Whether the appearance view mode is on, as said above.
  static bool IsAppearanceViewModeActivated();
};

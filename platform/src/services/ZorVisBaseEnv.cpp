/*
 * Answers whether the appearance view mode is on, from a forced value if there is one and
 * otherwise from the environment, where unset, empty and "0" mean off.
 */
#include "ZorVisBaseEnv.h"

#include <cstring>

#include "ZorGetEnv.h"
#include "ZorServicesTestHooks.h"

namespace {
int gForcedAppearance = -1;  // 0 or 1 while a test forces the mode
}  // namespace

bool ZorVisBaseEnv::IsAppearanceViewModeActivated() {
  if (gForcedAppearance >= 0) return gForcedAppearance != 0;
  const char* value = ZorGetEnv("ZOR_APPEARANCE_VIEW_MODE");
  return value && *value && std::strcmp(value, "0") != 0;
}

ZorAppearanceViewModeOverride::ZorAppearanceViewModeOverride(bool iActive)
    : _previous(gForcedAppearance) {
  gForcedAppearance = iActive ? 1 : 0;
}

ZorAppearanceViewModeOverride::~ZorAppearanceViewModeOverride() {
  // Restoring the saved value rather than -1 lets overrides nest.
  gForcedAppearance = _previous;
}

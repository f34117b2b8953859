/*
 * Works out from a forced mode or the environment, afresh at each call, whether a capture or a
 * replay is on, and hands out the single recorder only then.
 */
#include "ZorRecord.h"

#include <cstring>

#include "ZorGetEnv.h"
#include "ZorServicesTestHooks.h"

namespace {

int gForcedMode = -1;  // a ZorRecordOverride::Mode while a test forces one

bool IsSwitchedOn(const char* iName) {
  const char* value = ZorGetEnv(iName);
  return value && *value && std::strcmp(value, "0") != 0;
}

int CurrentMode() {
  if (gForcedMode >= 0) return gForcedMode;
  // Replay is asked first, so it wins when both variables are set.
  if (IsSwitchedOn("ZOR_REPLAY")) return ZorRecordOverride::Replay;
  if (IsSwitchedOn("ZOR_CAPTURE")) return ZorRecordOverride::Capture;
  return ZorRecordOverride::None;
}

}  // namespace

ZorRecord* ZorRecord::GetMain() {
  static ZorRecord recorder;
  return CurrentMode() == ZorRecordOverride::None ? nullptr : &recorder;
}

int ZorRecord::IsCapture() const {
  return CurrentMode() == ZorRecordOverride::Capture ? 1 : 0;
}

int ZorRecord::IsReplay() const {
  return CurrentMode() == ZorRecordOverride::Replay ? 1 : 0;
}

// Overrides nest through the saved mode, so they must end in reverse order.
ZorRecordOverride::ZorRecordOverride(Mode iMode) : _previous(gForcedMode) {
  gForcedMode = iMode;
}

ZorRecordOverride::~ZorRecordOverride() {
  gForcedMode = _previous;
}

/*
 * Keeps the single application frame, which owns a main window, and a busy-cursor state shared by
 * the whole process. The frame pointer is null until CreateApplicationFrame and again after
 * DestroyApplicationFrame.
 */
#include "ZorApplicationFrame.h"

ZorImplementClass(ZorApplicationFrame, ZorBaseUnknown, "System");

namespace {
ZorVar<ZorApplicationFrame>& Frame() {
  static auto* frame = new ZorVar<ZorApplicationFrame>;  // lives to the end
  return *frame;
}
bool gBusy = false;
int gBusyRequests = 0;
}  // namespace

ZorApplicationFrame::ZorApplicationFrame() : _spMainWindow(ZorAdopt(new ZorVidCtl)) {
  _spMainWindow->SetName("MainWindow");
}

ZorApplicationFrame::~ZorApplicationFrame() = default;

ZorApplicationFrame* ZorApplicationFrame::GetApplicationFrame() {
  return Frame().Get();
}

// A second call returns the existing frame.
ZorApplicationFrame* ZorApplicationFrame::CreateApplicationFrame() {
  if (!Frame()) Frame() = ZorAdopt(new ZorApplicationFrame);
  return Frame().Get();
}

void ZorApplicationFrame::DestroyApplicationFrame() {
  Frame() = nullptr;
}

void ZorApplicationFrame::SetBusyCursor() {
  gBusy = true;
  ++gBusyRequests;
}

// Requests do not nest: one reset ends any number of them, while the request count keeps growing.
void ZorApplicationFrame::ResetCursor() {
  gBusy = false;
}

bool ZorApplicationFrame::IsBusyCursor() {
  return gBusy;
}

int ZorApplicationFrame::BusyCursorRequests() {
  return gBusyRequests;
}

#include "ZorApplicationFrame.h"

ZorApplicationFrame::ZorApplicationFrame() : _spMainWindow(ZorAdopt(new ZorVidCtl())) {
  _spMainWindow->SetName("MainWindow");
}

ZorApplicationFrame* ZorApplicationFrame::GetFrame() {
  // Never destroyed: windows and dialogs may still name it while the process ends.
  static ZorApplicationFrame* frame = new ZorApplicationFrame();
  return frame;
}

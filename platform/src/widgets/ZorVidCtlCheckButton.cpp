/*
 * A button made checkable at construction, so each press while enabled toggles its check state;
 * its resource names start with its own and go on with the button's.
 */
#include "ZorVidCtlCheckButton.h"

#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidCtlCheckButton, ZorVidCtlButton, "System", builder) {
  builder.DefaultFactory<ZorVidCtlCheckButton>();
}

ZorVidCtlCheckButton::ZorVidCtlCheckButton() {
  SetCheckable(1);
}

ZorVidCtlCheckButton::~ZorVidCtlCheckButton() = default;

ZorString ZorVidCtlCheckButton::GetResourceFilename(int i) const {
  return i <= 0 ? ZorString("ZorVidCtlCheckButton") : ZorVidCtlButton::GetResourceFilename(i - 1);
}

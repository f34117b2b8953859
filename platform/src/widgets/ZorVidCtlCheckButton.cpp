#include "ZorVidCtlCheckButton.h"

#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidCtlCheckButton, ZorVidCtlButton, "System", builder) {
  builder.DefaultFactory<ZorVidCtlCheckButton>();
}

ZorVidCtlCheckButton::ZorVidCtlCheckButton() {
  SetCheckable(1);
}

ZorVidCtlCheckButton::~ZorVidCtlCheckButton() = default;

#pragma once

// A check button: a push button that is checkable from the start, so each press flips its check
// state before Click is raised.

#include "ZorVidCtlButton.h"

class ZOR_EXPORT ZorVidCtlCheckButton : public ZorVidCtlButton {
  ZorDeclareClass;

 public:
  ZorVidCtlCheckButton();
  ~ZorVidCtlCheckButton() override;
  // ZorVidCtl: this class's name, then ZorVidCtlButton's chain.
  ZorString GetResourceFilename(int i) const override;
};
ZorDeclareReferences(ZorVidCtlCheckButton);

#pragma once

// A plain colour drawn over the widget's area, under its children: the background of a row or a
// panel. Its children share its area, as any control's do.
//
// Introspection: "BackgroundColor" ("ZorVidColor", boxed); its setter compares, stores, then
// announces the change.

#include "ZorVidColor.h"
#include "ZorVidCtl.h"

class ZOR_EXPORT ZorVidGPColorSquare : public ZorVidCtl {
  ZorDeclareClass;

 public:
  ZorVidGPColorSquare();
  ~ZorVidGPColorSquare() override;

  // The window colour of the palette until set.
  const ZorVidColor& GetBackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(const ZorVidColor& iColor);

 private:
  ZorVidColor _backgroundColor;
};
ZorDeclareReferences(ZorVidGPColorSquare);

#pragma once

// A nine-patch texture: an image drawn over the widget's area with its corners kept and its
// edges and centre stretched. The margins (in pixels of the image) say where the corners end.
//
// Introspection: "Texture" ("ZorUnicodeString", an image name; empty for none), "MarginLeft",
// "MarginTop", "MarginRight", "MarginBottom" ("float"). Setters compare, store, then announce.
// Events (mode 1, args ZorSYPEventArgs) of the pointer over the texture, raised by the renderer:
// "PointerEnter", "PointerLeave" and "PointerPress".

#include "ZorSYPEvent.h"
#include "ZorUnicodeString.h"
#include "ZorVidCtl.h"

class ZOR_EXPORT ZorVidGPNinePatchSquare : public ZorVidCtl {
  ZorDeclareClass;

 public:
  ZorVidGPNinePatchSquare();
  ~ZorVidGPNinePatchSquare() override;
  // ZorVidCtl: this class's name, then ZorVidCtl's chain.
  ZorString GetResourceFilename(int i) const override;

  // The pointer events, each raised by the matching Raise call below.
  static ZorSYPEvent* PointerEnter();
  static ZorSYPEvent* PointerLeave();
  static ZorSYPEvent* PointerPress();
  // What the renderer calls on the pointer's gestures; each returns the dispatch's result. A
  // disabled texture ignores them and answers 0.
  int RaisePointerEnter() { return RaisePointer(PointerEnter()); }
  int RaisePointerLeave() { return RaisePointer(PointerLeave()); }
  int RaisePointerPress() { return RaisePointer(PointerPress()); }

  // The texture drawn, by resource name; the setter compares, stores and announces.
  const ZorUnicodeString& GetTexture() const { return _sTexture; }
  void SetTexture(const ZorUnicodeString& iTexture);

  // The margins of the nine patches, one each side; each setter compares, stores and announces, and
  // SetMargins sets all four.
  float GetMarginLeft() const { return _fMargins[0]; }
  float GetMarginTop() const { return _fMargins[1]; }
  float GetMarginRight() const { return _fMargins[2]; }
  float GetMarginBottom() const { return _fMargins[3]; }
  void SetMarginLeft(float iMargin) { SetMargin(0, iMargin, "MarginLeft"); }
  void SetMarginTop(float iMargin) { SetMargin(1, iMargin, "MarginTop"); }
  void SetMarginRight(float iMargin) { SetMargin(2, iMargin, "MarginRight"); }
  void SetMarginBottom(float iMargin) { SetMargin(3, iMargin, "MarginBottom"); }
  void SetMargins(float iLeft, float iTop, float iRight, float iBottom);

 private:
  int RaisePointer(ZorSYPEvent* ipEvent);
  void SetMargin(int iSide, float iMargin, const char* iProperty);

  ZorUnicodeString _sTexture;
  float _fMargins[4] = {0, 0, 0, 0};
};
ZorDeclareReferences(ZorVidGPNinePatchSquare);

#pragma once

// A nine-patch texture: an image drawn over the widget's area with its corners kept and its
// edges and centre stretched. The margins (in pixels of the image) say where the corners end.
//
// Introspection: "Texture" ("ZorUnicodeString", an image name; empty for none), "MarginLeft",
// "MarginTop", "MarginRight", "MarginBottom" ("float"). Setters compare, store, then announce.

#include "ZorUnicodeString.h"
#include "ZorVidCtl.h"

class ZOR_EXPORT ZorVidGPNinePatchSquare : public ZorVidCtl {
  ZorDeclareClass;

 public:
  ZorVidGPNinePatchSquare();
  ~ZorVidGPNinePatchSquare() override;
  // ZorVidCtl: this class's name, then ZorVidCtl's chain.
  ZorString GetResourceFilename(int i) const override;

  const ZorUnicodeString& GetTexture() const { return _sTexture; }
  void SetTexture(const ZorUnicodeString& iTexture);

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
  void SetMargin(int iSide, float iMargin, const char* iProperty);

  ZorUnicodeString _sTexture;
  float _fMargins[4] = {0, 0, 0, 0};
};
ZorDeclareReferences(ZorVidGPNinePatchSquare);

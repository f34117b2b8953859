/*
 * Holds a texture name and four margins for a nine-patch image, each exposed as a property. A
 * setter stores and notifies only on a real change, so repeating a value costs nothing.
 */
#include "ZorVidGPNinePatchSquare.h"

#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidGPNinePatchSquare, ZorVidCtl, "System", builder) {
  using C = ZorVidGPNinePatchSquare;
  builder.DefaultFactory<C>()
      .Property("Texture", "ZorUnicodeString", &C::GetTexture, &C::SetTexture)
      .Property("MarginLeft", "float", &C::GetMarginLeft, &C::SetMarginLeft)
      .Property("MarginTop", "float", &C::GetMarginTop, &C::SetMarginTop)
      .Property("MarginRight", "float", &C::GetMarginRight, &C::SetMarginRight)
      .Property("MarginBottom", "float", &C::GetMarginBottom, &C::SetMarginBottom);
}

ZorVidGPNinePatchSquare::ZorVidGPNinePatchSquare() = default;

ZorVidGPNinePatchSquare::~ZorVidGPNinePatchSquare() = default;

void ZorVidGPNinePatchSquare::SetTexture(const ZorUnicodeString& iTexture) {
  if (_sTexture == iTexture) return;
  _sTexture = iTexture;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Texture", 1);
}

// Sets one side after another, so a handler reacting to the first change can still see old margins
// on the other sides.
void ZorVidGPNinePatchSquare::SetMargins(float iLeft, float iTop, float iRight, float iBottom) {
  SetMarginLeft(iLeft);
  SetMarginTop(iTop);
  SetMarginRight(iRight);
  SetMarginBottom(iBottom);
}

// Shared storage step for a margin: iSide must be a valid index into _fMargins, and iProperty must
// be the registered name of that same side, as listeners are told that name.
void ZorVidGPNinePatchSquare::SetMargin(int iSide, float iMargin, const char* iProperty) {
  if (_fMargins[iSide] == iMargin) return;
  _fMargins[iSide] = iMargin;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, iProperty, 1);
}

ZorString ZorVidGPNinePatchSquare::GetResourceFilename(int i) const {
  return i <= 0 ? ZorString("ZorVidGPNinePatchSquare") : ZorVidCtl::GetResourceFilename(i - 1);
}

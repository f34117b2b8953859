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
      .Property("MarginBottom", "float", &C::GetMarginBottom, &C::SetMarginBottom)
      .Event("PointerEnter", C::PointerEnter())
      .Event("PointerLeave", C::PointerLeave())
      .Event("PointerPress", C::PointerPress());
}

ZorSYPEvent* ZorVidGPNinePatchSquare::PointerEnter() {
  static ZorSYPEvent* event =
      ZorVidEventFactory::NewEvent("PointerEnter", 1, ZorSYPEventArgs::MetaObject(), MetaObject());
  return event;
}

ZorSYPEvent* ZorVidGPNinePatchSquare::PointerLeave() {
  static ZorSYPEvent* event =
      ZorVidEventFactory::NewEvent("PointerLeave", 1, ZorSYPEventArgs::MetaObject(), MetaObject());
  return event;
}

ZorSYPEvent* ZorVidGPNinePatchSquare::PointerPress() {
  static ZorSYPEvent* event =
      ZorVidEventFactory::NewEvent("PointerPress", 1, ZorSYPEventArgs::MetaObject(), MetaObject());
  return event;
}

int ZorVidGPNinePatchSquare::RaisePointer(ZorSYPEvent* ipEvent) {
  // The pointer does nothing on a disabled texture, nor on one inside a disabled widget.
  for (const ZorVidCtl* c = this; c; c = c->GetParent())
    if (!c->GetEnabled()) return 0;
  // A handler may end this widget's template: keep it until the dispatch is over.
  ZorBaseUnknown_var self(this);
  ZorSYPEventArgs_var args = ZorAdopt(new ZorSYPEventArgs(ipEvent, this));
  return Dispatch(args);
}

ZorVidGPNinePatchSquare::ZorVidGPNinePatchSquare() = default;

ZorVidGPNinePatchSquare::~ZorVidGPNinePatchSquare() = default;

void ZorVidGPNinePatchSquare::SetTexture(const ZorUnicodeString& iTexture) {
  if (_sTexture == iTexture) return;
  _sTexture = iTexture;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Texture", 1);
}

void ZorVidGPNinePatchSquare::SetMargins(float iLeft, float iTop, float iRight, float iBottom) {
  SetMarginLeft(iLeft);
  SetMarginTop(iTop);
  SetMarginRight(iRight);
  SetMarginBottom(iBottom);
}

void ZorVidGPNinePatchSquare::SetMargin(int iSide, float iMargin, const char* iProperty) {
  if (_fMargins[iSide] == iMargin) return;
  _fMargins[iSide] = iMargin;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, iProperty, 1);
}

ZorString ZorVidGPNinePatchSquare::GetResourceFilename(int i) const {
  return i <= 0 ? ZorString("ZorVidGPNinePatchSquare") : ZorVidCtl::GetResourceFilename(i - 1);
}

/*
 * Holds a background colour, initially the window role's colour, and notifies when it changes. The
 * registered property boxes the colour for generic access and goes through the same setter.
 */
#include "ZorVidGPColorSquare.h"

#include "ZorSYPBox.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidGPColorSquare, ZorVidCtl, "System", builder) {
  using C = ZorVidGPColorSquare;
  builder.DefaultFactory<C>().Property<C>(
      "BackgroundColor", "ZorVidColor", [](C& c) { return ZorSYPBoxValue(c.GetBackgroundColor()); },
      [](C& c, const ZorSYPValue& v) {
        ZorVidColor color;
        // A value that is no colour leaves the current one in place.
        if (ZorSYPUnboxValue(v, color)) c.SetBackgroundColor(color);
      });
}

ZorVidGPColorSquare::ZorVidGPColorSquare()
    : _backgroundColor(ZorVidColor::OfRole(ZorVidColor::RoleWindow)) {}

ZorVidGPColorSquare::~ZorVidGPColorSquare() = default;

void ZorVidGPColorSquare::SetBackgroundColor(const ZorVidColor& iColor) {
  if (_backgroundColor == iColor) return;
  _backgroundColor = iColor;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "BackgroundColor", 1);
}

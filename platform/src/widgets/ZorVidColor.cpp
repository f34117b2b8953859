/*
 * Makes colours from channel values, from a role in a fixed palette, or as a mix of two roles. A
 * role is the index into the palette, so the entries must stay in the order of the role constants.
 */
#include "ZorVidColor.h"

#include <algorithm>
#include <cmath>

namespace {

// The platform's light palette.
const ZorVidColor kPalette[ZorVidColor::RoleCount] = {
    ZorVidColor::Rgba(239, 239, 239),  // window
    ZorVidColor::Rgba(255, 255, 255),  // base
    ZorVidColor::Rgba(233, 236, 242),  // alternate base
    ZorVidColor::Rgba(0, 0, 0),        // text
    ZorVidColor::Rgba(48, 140, 198),   // highlight
    ZorVidColor::Rgba(225, 225, 225),  // button
};

unsigned char Mix(unsigned char iFirst, unsigned char iSecond, float iMix) {
  // Works in float, so a falling channel does not wrap: 200 to 100 at 0.25 gives 175.
  const float v = iFirst + (static_cast<float>(iSecond) - iFirst) * iMix;
  return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

}  // namespace

ZorVidColor ZorVidColor::Rgba(unsigned char iRed, unsigned char iGreen, unsigned char iBlue,
                              unsigned char iAlpha) {
  ZorVidColor color;
  color._r = iRed;
  color._g = iGreen;
  color._b = iBlue;
  color._a = iAlpha;
  return color;
}

ZorVidColor ZorVidColor::OfRole(int iRole) {
  // An unknown role gets the window colour instead of reading outside the palette.
  return iRole >= 0 && iRole < RoleCount ? kPalette[iRole] : kPalette[RoleWindow];
}

ZorVidColor::ZorVidColor(float iMix, unsigned char iAlpha, int iFirstRole, int iSecondRole) {
  // clamp passes NaN through and lround has no defined result for it, so NaN counts as 0, the pure
  // first role.
  const float mix = std::isnan(iMix) ? 0.0f : std::clamp(iMix, 0.0f, 1.0f);
  const ZorVidColor first = OfRole(iFirstRole), second = OfRole(iSecondRole);
  _r = Mix(first._r, second._r, mix);
  _g = Mix(first._g, second._g, mix);
  _b = Mix(first._b, second._b, mix);
  _a = iAlpha;
}

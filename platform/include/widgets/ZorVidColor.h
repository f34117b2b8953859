#pragma once

// A colour of the widgets: red, green, blue and alpha, one byte each. It can also be mixed from
// two colour roles of the platform palette, as rows and panels that follow the theme do.

#include "ZorExport.h"

class ZOR_EXPORT ZorVidColor {
 public:
  // Roles of the palette. Their colours are the platform's; the numbers are stable.
  enum Role {
    RoleWindow = 0,
    RoleBase = 1,
    RoleAlternateBase = 2,
    RoleText = 3,
    RoleHighlight = 4,
    RoleButton = 5,
    RoleCount
  };

  // Opaque black.
  ZorVidColor() = default;
  // iMix of role iSecondRole into role iFirstRole (0 gives the first, 1 the second, clamped),
  // with the alpha iAlpha. An unknown role counts as the window colour.
  ZorVidColor(float iMix, unsigned char iAlpha, int iFirstRole, int iSecondRole);
  // A colour by its components. Not a constructor: four numbers would also fit the one above.
  static ZorVidColor Rgba(unsigned char iRed, unsigned char iGreen, unsigned char iBlue,
                          unsigned char iAlpha = 255);

  // The platform's colour of a palette Role.
  static ZorVidColor OfRole(int iRole);

  // The colour's components, 0 to 255: red, green, blue and alpha, one each.
  unsigned char GetRed() const { return _r; }
  unsigned char GetGreen() const { return _g; }
  unsigned char GetBlue() const { return _b; }
  unsigned char GetAlpha() const { return _a; }

  friend bool operator==(const ZorVidColor& a, const ZorVidColor& b) {
    return a._r == b._r && a._g == b._g && a._b == b._b && a._a == b._a;
  }
  friend bool operator!=(const ZorVidColor& a, const ZorVidColor& b) { return !(a == b); }

 private:
  unsigned char _r = 0, _g = 0, _b = 0, _a = 255;
};

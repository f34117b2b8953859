#pragma once

// The font catalogue: the fonts installed on the machine, enumerated once through the system's
// font configuration and then served by index, 1 to sGetFontCount(). Faces are ordered by
// family, then style, then file, so indexes are stable for one installation.
//
// Two kinds of face:
// - outline (scalable) faces, of kind 1, named by their full name ("DejaVu Sans Bold"); their
//   family and the rest come from ZorOutlineFont;
// - bitmap faces, of kind 0, named like a font file: the family with "_Bold" and "_Italic" as
//   they apply, then ".font" ("Fixed_Bold.font").
//
// An index outside 1..sGetFontCount() is reported, leaves the outputs untouched and returns
// E_INVALIDARG.

#include "ZorExport.h"
#include "ZorString.h"
#include "ZorTypes.h"

class ZOR_EXPORT ZorFont {
 public:
  // The number of fonts in the catalogue.
  static int sGetFontCount();

  // The face's name, its kind (0 bitmap, 1 outline) and the file it comes from.
  static HRESULT sGetFontGeneralInformation(int iIndex, ZorString& oName, int& oKind,
                                            ZorString& oFile);

  // oBold is 1 for a bold (or heavier) face, oItalic 1 for an italic or oblique face.
  static HRESULT sGetFontStyle(int iIndex, int& oBold, int& oItalic);
};

// The outline fonts of the catalogue.
class ZOR_EXPORT ZorOutlineFont {
 public:
  // Details of a face, outline or not. Weight, slant and spacing are the font configuration's
  // codes (weight 80 regular, 200 bold; slant 0 roman, 100 italic, 110 oblique; spacing 0
  // proportional, 100 monospace); the point size is 0 for a scalable face; the format is
  // "TrueType", "CFF", "PCF" and the like.
  static HRESULT sGetFontOtherGeneralInformation(int iIndex, ZorString& oFullName,
                                                 ZorString& oFamilyName, int& oWeight, int& oSlant,
                                                 ZorString& oStyleName, int& oSpacing,
                                                 float& oPointSize, ZorString& oFile,
                                                 ZorString& oFormat, ZorString& oFoundry);
};

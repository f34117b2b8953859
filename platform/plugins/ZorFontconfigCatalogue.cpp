// The plugin libZorFontconfig: the machine's fonts as the font catalogue lists them.

#include <fontconfig/fontconfig.h>

#include <string>
#include <vector>

#include "ZorFontconfig.h"
#include "ZorServicesTestHooks.h"

namespace {

// Takes the first value only, since a pattern may list several, such as family names in different
// languages. The string still belongs to the pattern, so it is copied; a missing property gives an
// empty text.
std::string GetText(FcPattern* ipPattern, const char* iObject) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(ipPattern, iObject, 0, &value) != FcResultMatch || !value) return "";
  return reinterpret_cast<const char*>(value);
}

// Numeric properties come as integers or, from variable fonts, as doubles.
double GetNumber(FcPattern* ipPattern, const char* iObject, double iDefault) {
  FcValue value;
  if (FcPatternGet(ipPattern, iObject, 0, &value) != FcResultMatch) return iDefault;
  if (value.type == FcTypeInteger) return value.u.i;
  if (value.type == FcTypeDouble) return value.u.d;
  // Any other type, a range for instance, gives the default.
  return iDefault;
}

ZorFontFace FaceOf(FcPattern* ipPattern) {
  ZorFontFace face;
  face.family = GetText(ipPattern, FC_FAMILY);
  face.style = GetText(ipPattern, FC_STYLE);
  face.file = GetText(ipPattern, FC_FILE);
  face.format = GetText(ipPattern, FC_FONTFORMAT);
  face.foundry = GetText(ipPattern, FC_FOUNDRY);
  // The cast drops fractions before the test for bold: 199.5 becomes 199, below FC_WEIGHT_BOLD
  // (200), and so is not bold.
  face.weight = static_cast<int>(GetNumber(ipPattern, FC_WEIGHT, FC_WEIGHT_REGULAR));
  face.slant = static_cast<int>(GetNumber(ipPattern, FC_SLANT, FC_SLANT_ROMAN));
  face.spacing = static_cast<int>(GetNumber(ipPattern, FC_SPACING, FC_PROPORTIONAL));
  face.bold = face.weight >= FC_WEIGHT_BOLD ? 1 : 0;
  // Oblique faces count as italic too.
  face.italic = face.slant != FC_SLANT_ROMAN ? 1 : 0;

  // Left untouched when the property is absent, so such a face is taken as scalable.
  FcBool scalable = FcTrue;
  FcPatternGetBool(ipPattern, FC_SCALABLE, 0, &scalable);
  face.kind = scalable ? 1 : 0;
  if (face.kind) {
    face.fullName = GetText(ipPattern, FC_FULLNAME);
    // Family "DejaVu Sans" with style "Bold" becomes "DejaVu Sans Bold"; without a style the
    // family stands alone.
    if (face.fullName.empty())
      face.fullName = face.style.empty() ? face.family : face.family + " " + face.style;
    face.name = face.fullName;
  } else {
    face.pointSize = static_cast<float>(GetNumber(ipPattern, FC_SIZE, 0.0));
    face.name = ZorFontFace::BitmapName(face.family, face.bold, face.italic);
    face.fullName = face.name;
  }
  return face;
}

}  // namespace

extern "C" ZOR_EXPORT bool ZorFontconfig_List(std::vector<ZorFontFace>& oFaces) {
  // A private configuration, released at once, so that the catalogue holds no library state.
  FcConfig* pConfig = FcInitLoadConfigAndFonts();
  if (!pConfig) return false;
  FcPattern* pPattern = FcPatternCreate();
  // The listed patterns carry only the properties named here: one that FaceOf reads but this list
  // omits would silently take its default. The empty pattern matches every font.
  FcObjectSet* pObjects =
      FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_FILE, FC_SCALABLE, FC_WEIGHT, FC_SLANT,
                       FC_SPACING, FC_SIZE, FC_FONTFORMAT, FC_FOUNDRY, static_cast<char*>(nullptr));
  FcFontSet* pSet = pPattern && pObjects ? FcFontList(pConfig, pPattern, pObjects) : nullptr;
  if (pSet) {
    // FaceOf copies every text, so the set can be destroyed afterwards.
    for (int i = 0; i < pSet->nfont; ++i) oFaces.push_back(FaceOf(pSet->fonts[i]));
    FcFontSetDestroy(pSet);
  }
  if (pObjects) FcObjectSetDestroy(pObjects);
  if (pPattern) FcPatternDestroy(pPattern);
  FcConfigDestroy(pConfig);
  return true;
}

/*
 * Lists the fonts that fontconfig finds and answers questions about them by index, counted from 1.
 * The first query that needs the installed fonts builds a sorted list, and later queries read that
 * same list, so an index keeps its meaning for the life of the process. While a
 * ZorFontCatalogueOverride is alive, its faces take the place of the installed ones in every
 * query. Callers get the count first, then ask for indices from 1 up to it.
 */
#include "ZorFont.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "ZorCheck.h"
#include "ZorServicesTestHooks.h"

namespace {

// Points into the innermost live override and owns nothing; null means the installed fonts are
// used.
const std::vector<ZorFontFace>* gpOverride = nullptr;

std::string GetText(FcPattern* ipPattern, const char* iObject) {
  FcChar8* value = nullptr;
  // The string belongs to the pattern, so it is copied on return and outlives the font set. A
  // missing property gives an empty string.
  if (FcPatternGetString(ipPattern, iObject, 0, &value) != FcResultMatch || !value) return "";
  return reinterpret_cast<const char*>(value);
}

// Numeric properties come as integers or, from variable fonts, as doubles.
double GetNumber(FcPattern* ipPattern, const char* iObject, double iDefault) {
  FcValue value;
  if (FcPatternGet(ipPattern, iObject, 0, &value) != FcResultMatch) return iDefault;
  if (value.type == FcTypeInteger) return value.u.i;
  if (value.type == FcTypeDouble) return value.u.d;
  return iDefault;
}

ZorFontFace FaceOf(FcPattern* ipPattern) {
  ZorFontFace face;
  face.family = GetText(ipPattern, FC_FAMILY);
  face.style = GetText(ipPattern, FC_STYLE);
  face.file = GetText(ipPattern, FC_FILE);
  face.format = GetText(ipPattern, FC_FONTFORMAT);
  face.foundry = GetText(ipPattern, FC_FOUNDRY);
  face.weight = static_cast<int>(GetNumber(ipPattern, FC_WEIGHT, FC_WEIGHT_REGULAR));
  face.slant = static_cast<int>(GetNumber(ipPattern, FC_SLANT, FC_SLANT_ROMAN));
  face.spacing = static_cast<int>(GetNumber(ipPattern, FC_SPACING, FC_PROPORTIONAL));
  // Bold is a threshold, so heavier weights such as black count as bold while semi-bold does not.
  face.bold = face.weight >= FC_WEIGHT_BOLD ? 1 : 0;
  face.italic = face.slant != FC_SLANT_ROMAN ? 1 : 0;

  // Stays true when the pattern has no such property, so a face of unknown kind is treated as an
  // outline font.
  FcBool scalable = FcTrue;
  FcPatternGetBool(ipPattern, FC_SCALABLE, 0, &scalable);
  face.kind = scalable ? 1 : 0;
  if (face.kind) {
    face.fullName = GetText(ipPattern, FC_FULLNAME);
    // Without a full name, family "Foo" and style "Bold" give "Foo Bold"; with no style either,
    // the family stands alone.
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

std::vector<ZorFontFace> EnumerateInstalledFonts() {
  std::vector<ZorFontFace> faces;
  // A private configuration, released at once, so that the catalogue holds no library state.
  FcConfig* pConfig = FcInitLoadConfigAndFonts();
  if (!pConfig) {
    ZOR_ERROR("font configuration could not be loaded; no fonts are listed");
    return faces;
  }
  FcPattern* pPattern = FcPatternCreate();
  // The listed patterns carry only the properties named here. One that FaceOf reads but this set
  // lacks would silently come out as its default.
  FcObjectSet* pObjects =
      FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_FILE, FC_SCALABLE, FC_WEIGHT, FC_SLANT,
                       FC_SPACING, FC_SIZE, FC_FONTFORMAT, FC_FOUNDRY, static_cast<char*>(nullptr));
  // The empty pattern puts no condition on the fonts, so it matches all of them.
  FcFontSet* pSet = pPattern && pObjects ? FcFontList(pConfig, pPattern, pObjects) : nullptr;
  if (pSet) {
    for (int i = 0; i < pSet->nfont; ++i) faces.push_back(FaceOf(pSet->fonts[i]));
    FcFontSetDestroy(pSet);
  }
  if (pObjects) FcObjectSetDestroy(pObjects);
  if (pPattern) FcPatternDestroy(pPattern);
  FcConfigDestroy(pConfig);

  // Indices are positions in this order, so it must not depend on the order in which fontconfig
  // returns the fonts. File and name separate faces that share family and style.
  std::sort(faces.begin(), faces.end(), [](const ZorFontFace& a, const ZorFontFace& b) {
    return std::tie(a.family, a.style, a.file, a.name) <
           std::tie(b.family, b.style, b.file, b.name);
  });
  return faces;
}

const std::vector<ZorFontFace>& Catalogue() {
  if (gpOverride) return *gpOverride;
  // Enumerated once, on the first call made without an override; fonts installed later do not
  // appear until the process restarts.
  static const std::vector<ZorFontFace> installed = EnumerateInstalledFonts();
  return installed;
}

const ZorFontFace* FaceAt(int iIndex) {
  const std::vector<ZorFontFace>& faces = Catalogue();
  if (iIndex < 1 || iIndex > static_cast<int>(faces.size())) {
    // This condition is false whenever it is reached, so the check reports the bad index before
    // null is returned.
    ZOR_CHECK(iIndex >= 1 && iIndex <= ZorFont::sGetFontCount());
    return nullptr;
  }
  return &faces[static_cast<size_t>(iIndex - 1)];
}

}  // namespace

int ZorFont::sGetFontCount() {
  return static_cast<int>(Catalogue().size());
}

HRESULT ZorFont::sGetFontGeneralInformation(int iIndex, ZorString& oName, int& oKind,
                                            ZorString& oFile) {
  const ZorFontFace* pFace = FaceAt(iIndex);
  // On a bad index the outputs are left untouched.
  if (!pFace) return E_INVALIDARG;
  oName = pFace->name;
  oKind = pFace->kind;
  oFile = pFace->file;
  return S_OK;
}

HRESULT ZorFont::sGetFontStyle(int iIndex, int& oBold, int& oItalic) {
  const ZorFontFace* pFace = FaceAt(iIndex);
  if (!pFace) return E_INVALIDARG;
  oBold = pFace->bold;
  oItalic = pFace->italic;
  return S_OK;
}

HRESULT ZorOutlineFont::sGetFontOtherGeneralInformation(int iIndex, ZorString& oFullName,
                                                        ZorString& oFamilyName, int& oWeight,
                                                        int& oSlant, ZorString& oStyleName,
                                                        int& oSpacing, float& oPointSize,
                                                        ZorString& oFile, ZorString& oFormat,
                                                        ZorString& oFoundry) {
  const ZorFontFace* pFace = FaceAt(iIndex);
  if (!pFace) return E_INVALIDARG;
  oFullName = pFace->fullName;
  oFamilyName = pFace->family;
  oWeight = pFace->weight;
  oSlant = pFace->slant;
  oStyleName = pFace->style;
  oSpacing = pFace->spacing;
  oPointSize = pFace->pointSize;
  oFile = pFace->file;
  oFormat = pFace->format;
  oFoundry = pFace->foundry;
  return S_OK;
}

// --- test hooks ---------------------------------------------------------------------------------

std::string ZorFontFace::BitmapName(const std::string& iFamily, int iBold, int iItalic) {
  // For example, family "Foo" with both flags set gives "Foo_Bold_Italic.font".
  return iFamily + (iBold ? "_Bold" : "") + (iItalic ? "_Italic" : "") + ".font";
}

ZorFontFace ZorFontFace::Outline(std::string iFullName, std::string iFamily) {
  ZorFontFace face;
  // Copied before the next line moves the string away.
  face.name = iFullName;
  face.fullName = std::move(iFullName);
  face.family = std::move(iFamily);
  face.kind = 1;
  face.format = "TrueType";
  return face;
}

ZorFontFace ZorFontFace::Bitmap(std::string iName, int iBold, int iItalic) {
  ZorFontFace face;
  face.name = iName;
  face.fullName = std::move(iName);
  face.kind = 0;
  face.bold = iBold;
  face.italic = iItalic;
  // Weight and slant follow the flags, so they agree the way FaceOf would derive them.
  face.weight = iBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
  face.slant = iItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN;
  face.format = "PCF";
  return face;
}

// Remembers the override it replaces, so overrides can nest; they must end in reverse order of
// creation for the right one to be restored.
ZorFontCatalogueOverride::ZorFontCatalogueOverride(std::vector<ZorFontFace> iFaces)
    : _pPrevious(gpOverride), _faces(std::move(iFaces)) {
  gpOverride = &_faces;
}

ZorFontCatalogueOverride::~ZorFontCatalogueOverride() {
  gpOverride = _pPrevious;
}

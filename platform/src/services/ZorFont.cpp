/*
 * Answers questions about fonts by a 1-based index into one sorted catalogue. The list comes from
 * a plugin on the first query that needs it and is then kept for the life of the process; while a
 * test override is alive, its faces are read instead. The methods that describe a face share one
 * bounds-checked lookup and leave their outputs untouched when the index is out of range. The
 * hooks at the end build faces by hand and put the override in force or take it out.
 */
#include "ZorFont.h"

// For its weight and slant codes only: the listing itself is in the plugin.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "ZorCheck.h"
#include "ZorFontconfig.h"
#include "ZorPlatformPlugin.h"
#include "ZorServicesTestHooks.h"

namespace {

// Null while the installed fonts are in force; otherwise it points at the faces owned by a living
// override object.
const std::vector<ZorFontFace>* gpOverride = nullptr;

std::vector<ZorFontFace> EnumerateInstalledFonts() {
  std::vector<ZorFontFace> faces;
  std::string error;
  auto list = reinterpret_cast<ZorFontconfigListFunction>(
      ZorPlatformPlugin::Entry("ZorFontconfig", "ZorFontconfig_List", error));
  // A failure here is reported but not passed on: the catalogue is empty, so the count is 0 and
  // every index is refused.
  if (!list) {
    ZOR_ERROR(
        ("the font catalogue could not be loaded (" + error + "); no fonts are listed").c_str());
    return faces;
  }
  if (!list(faces)) {
    ZOR_ERROR("font configuration could not be loaded; no fonts are listed");
    return faces;
  }
  // The plugin gives no order, so the sort is what lets an index mean the same face in each run
  // while the same fonts are installed. File and name settle ties within a family and style.
  std::sort(faces.begin(), faces.end(), [](const ZorFontFace& a, const ZorFontFace& b) {
    return std::tie(a.family, a.style, a.file, a.name) <
           std::tie(b.family, b.style, b.file, b.name);
  });
  return faces;
}

// The override is looked at before the static, so a process that runs wholly under overrides never
// loads the plugin. The first enumeration is final, even an empty one after a failure.
const std::vector<ZorFontFace>& Catalogue() {
  if (gpOverride) return *gpOverride;
  static const std::vector<ZorFontFace> installed = EnumerateInstalledFonts();
  return installed;
}

// With 3 faces, index 3 gives faces[2], while 0 and 4 give null. The pointer leads into the
// catalogue in force, so a face of an override must not be used after that override ends.
const ZorFontFace* FaceAt(int iIndex) {
  const std::vector<ZorFontFace>& faces = Catalogue();
  if (iIndex < 1 || iIndex > static_cast<int>(faces.size())) {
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
  return iFamily + (iBold ? "_Bold" : "") + (iItalic ? "_Italic" : "") + ".font";
}

ZorFontFace ZorFontFace::Outline(std::string iFullName, std::string iFamily) {
  ZorFontFace face;
  // Copied, because the next line moves the text away.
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
  face.weight = iBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
  face.slant = iItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN;
  face.format = "PCF";
  return face;
}

// The pointer in force is saved before it is replaced, so overrides nest, provided they are
// destroyed in the reverse order of their making.
ZorFontCatalogueOverride::ZorFontCatalogueOverride(std::vector<ZorFontFace> iFaces)
    : _pPrevious(gpOverride), _faces(std::move(iFaces)) {
  gpOverride = &_faces;
}

ZorFontCatalogueOverride::~ZorFontCatalogueOverride() {
  gpOverride = _pPrevious;
}

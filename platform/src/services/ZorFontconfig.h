#pragma once

// The machine's fonts are listed by fontconfig in the plugin libZorFontconfig: fontconfig brings
// FreeType, expat, libpng and brotli along, mapped only by a process that lists fonts.

#include <vector>

struct ZorFontFace;

// The plugin's entry point "ZorFontconfig_List": every installed face, unsorted, appended to
// oFaces; false when the font configuration cannot be loaded.
extern "C" typedef bool (*ZorFontconfigListFunction)(std::vector<ZorFontFace>& oFaces);

#pragma once

// Test hooks of the platform services: each installs a fixed state for its lifetime and puts
// back what was in force before, so a test never depends on the machine it runs on.

#include <string>
#include <vector>

#include "ZorExport.h"

// One face of the font catalogue, with everything ZorFont and ZorOutlineFont report of it.
struct ZOR_EXPORT ZorFontFace {
  std::string name;  // the full name, or for a bitmap face "<family>[_Bold][_Italic].font"
  int kind = 1;      // 0 bitmap, 1 outline
  std::string family;
  int bold = 0;
  int italic = 0;
  std::string fullName;
  std::string style;
  int weight = 80;  // the font configuration's codes, see ZorFont.h
  int slant = 0;
  int spacing = 0;
  float pointSize = 0.0f;
  std::string file;
  std::string format;
  std::string foundry;

  static std::string BitmapName(const std::string& iFamily, int iBold, int iItalic);
  static ZorFontFace Outline(std::string iFullName, std::string iFamily);
  // A bitmap face named exactly iName, with its two style results.
  static ZorFontFace Bitmap(std::string iName, int iBold, int iItalic);
};

// Replaces the machine's fonts.
class ZOR_EXPORT ZorFontCatalogueOverride {
 public:
  explicit ZorFontCatalogueOverride(std::vector<ZorFontFace> iFaces);
  ~ZorFontCatalogueOverride();
  ZorFontCatalogueOverride(const ZorFontCatalogueOverride&) = delete;
  ZorFontCatalogueOverride& operator=(const ZorFontCatalogueOverride&) = delete;

 private:
  const std::vector<ZorFontFace>* _pPrevious;
  std::vector<ZorFontFace> _faces;
};

// Replaces the scale services' settings, or makes the services missing.
class ZOR_EXPORT ZorScalesServicesOverride {
 public:
  enum Missing_t { Missing };
  explicit ZorScalesServicesOverride(Missing_t);
  // Ranges and current range as the settings would give them, before any validation.
  ZorScalesServicesOverride(std::vector<int> iAvailableRanges, int iCurrentRange);
  ~ZorScalesServicesOverride();
  ZorScalesServicesOverride(const ZorScalesServicesOverride&) = delete;
  ZorScalesServicesOverride& operator=(const ZorScalesServicesOverride&) = delete;

  struct State {
    bool missing = false;
    std::vector<int> available;
    int current = 0;
  };

 private:
  State _state;
  const State* _pPrevious;
};

// Forces the record state: 0 nothing running, 1 capturing, 2 replaying.
class ZOR_EXPORT ZorRecordOverride {
 public:
  enum Mode { None = 0, Capture = 1, Replay = 2 };
  explicit ZorRecordOverride(Mode iMode);
  ~ZorRecordOverride();
  ZorRecordOverride(const ZorRecordOverride&) = delete;
  ZorRecordOverride& operator=(const ZorRecordOverride&) = delete;

 private:
  int _previous;
};

// Forces the appearance view mode.
class ZOR_EXPORT ZorAppearanceViewModeOverride {
 public:
  explicit ZorAppearanceViewModeOverride(bool iActive);
  ~ZorAppearanceViewModeOverride();
  ZorAppearanceViewModeOverride(const ZorAppearanceViewModeOverride&) = delete;
  ZorAppearanceViewModeOverride& operator=(const ZorAppearanceViewModeOverride&) = delete;

 private:
  int _previous;
};

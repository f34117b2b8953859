#pragma once

// The paper length units of the drafting options ("DrwPaperLengthUnit" of "DraftingOptions"):
// the one table every length editor and page converts with, so that a page never shows a value
// its own editor then refuses. Lengths are stored in metres.

#include "ZorUnicodeString.h"

class ZorSysSettingRepository;

struct ZorDbsPaperLengthUnit {
  int code;          // the stored code
  const char* name;  // "MM", "CM", "INCH"
  double perMetre;   // how many of the unit make a metre

  static const ZorDbsPaperLengthUnit& Millimetres();
  // The unit of a code; every code outside the table is millimetres.
  static const ZorDbsPaperLengthUnit& FromCode(int iCode);
  // The unit the drafting options name; millimetres when the code cannot be read.
  static const ZorDbsPaperLengthUnit& Read(ZorSysSettingRepository& iDraftingOptions);
  // The factor of a unit name; a name outside the table converts nothing (1.0).
  static double PerMetre(const ZorUnicodeString& iName);
};

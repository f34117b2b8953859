#pragma once

// The paper length units of the drafting options ("DrwPaperLengthUnit" of "DraftingOptions"):
// the one table every length editor and page converts with, so that a page never shows a value
// its own editor then refuses. Lengths are stored in metres.

#include "ZorDbsDialogExport.h"
#include "ZorUnicodeString.h"

class ZorNotification;
class ZorSysSettingRepository;

struct ZOR_DBS_EXPORT ZorDbsPaperLengthUnit {
  int code;            // the stored code
  const char* name;    // "MM", "CM", "INCH"
  const char* symbol;  // shown beside a length: "mm", "cm", "in"
  const char* label;   // the unit's name, for a chooser: "Millimetres"
  double perMetre;     // how many of the unit make a metre

  static const ZorDbsPaperLengthUnit& Millimetres();
  // The units of the table, in the order a chooser lists them.
  static int Count();
  static const ZorDbsPaperLengthUnit& At(int iIndex);
  // The unit of a code; every code outside the table is millimetres.
  static const ZorDbsPaperLengthUnit& FromCode(int iCode);
  // The unit the drafting options name; millimetres when the code cannot be read.
  static const ZorDbsPaperLengthUnit& Read(ZorSysSettingRepository& iDraftingOptions);
  // The factor of a unit name; a name outside the table converts nothing (1.0).
  static double PerMetre(const ZorUnicodeString& iName);
  // Whether a change notification of the drafting options may have changed the unit: it names
  // the unit's key, or it is not a setting notification and names nothing.
  static bool ChangedBy(ZorNotification* ipNotification);
};

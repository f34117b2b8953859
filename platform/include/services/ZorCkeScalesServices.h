#pragma once

// Knowledge scale services: the scale ranges a model can be designed in, with display names.
// They are numbered as per-scale options store their five values (element i for range i + 1):
// 1 Normal, 2 Large, 3 Extra large, 4 Small, 5 Extra small. Which ranges a site offers and which
// one is current are the settings "AvailableRanges" and "CurrentRange" of the repository
// "KnowledgeScales".

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorListVal.h"
#include "ZorTypes.h"
#include "ZorUnicodeString.h"

// The scale ranges: which ones a site offers, the current one, their names.
class ZOR_EXPORT ZorICkeScalesServices : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  // The range numbers, 1 to 5; one each end.
  static constexpr int FirstRange = 1;
  static constexpr int LastRange = 5;

  // The numbers of the available ranges, ascending and without duplicates.
  virtual HRESULT GetRangeIdentifiers(ZorListVal<int>& oRangeIds) = 0;
  // The current range; always one of the available ranges.
  virtual int GetCurrentRangeIdentifier() = 0;
  // The display name of a range number, or empty for a number outside 1..5.
  virtual ZorUnicodeString GetRangeName(int iRangeId) = 0;
};
ZorDeclareReferences(ZorICkeScalesServices);

// Where the scale-range services are found.
class ZOR_EXPORT ZorGlobalFunctions2 {
 public:
  // The scale services, or null when the knowledge services are not available.
  static ZorICkeScalesServices_var GetScalesServices();
};

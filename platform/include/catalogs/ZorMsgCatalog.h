#pragma once

// Message catalogs: keyed texts with numbered parameters, one file per catalog, found as
// msgcatalog/<Catalog>.zmsg in the resource directories (msgcatalog/README.md in the resources
// describes the format). A catalog is read once and kept; its faulty lines are reported with the
// file and line, and the others stay usable.

#include <string>

#include "ZorExport.h"
#include "ZorString.h"
#include "ZorUnicodeString.h"

class ZOR_EXPORT ZorMsgCatalog {
 public:
  // The text of iKey in iCatalog with "/P1" ... "/Pn" replaced by the parameters (iCount of them,
  // from ipParams). A missing catalog or key is reported and gives iDefault, with the
  // parameters put in the same way. A "/Pk" beyond iCount stays as it is and is reported.
  static ZorUnicodeString BuildMessage(const ZorString& iCatalog, const ZorString& iKey,
                                       const ZorUnicodeString* ipParams, int iCount,
                                       const ZorUnicodeString& iDefault);
  // The raw text of iKey, parameters left in; false, and nothing reported, when the catalog or
  // the key is missing (a name chain asks many catalogs that need not exist).
  static bool Lookup(const ZorString& iCatalog, const ZorString& iKey, ZorUnicodeString& oText);
  // Forgets every catalog read so far, so the files are read again on next use.
  static void ClearCache();
};

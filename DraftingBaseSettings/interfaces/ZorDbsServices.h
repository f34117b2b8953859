#pragma once

// Services of the drafting options for other modules.

#include "ZorDbsDialogExport.h"
#include "ZorLists.h"
#include "ZorTypes.h"
#include "ZorUnicodeString.h"

class ZOR_DBS_EXPORT ZorDbsServices {
 public:
  // Brings the custom lists of a setting repository in line after its options were reset to
  // the administrator's values: the remaining lists get their administered content back, and
  // the keys of lists that disappeared are deleted. Does not save the repository.
  static void ResetCustomLists(const char* iRepositoryName);

  // The XML files of a standard folder ("drafting", "generativeparameters"): their names, with
  // the extension unless iKeepExtension is 0, without duplicates and sorted. The extension is
  // recognised in any letter case. S_OK, or E_FAIL when the platform lists no such folder.
  static HRESULT GetXmlFilesNames(const ZorUnicodeString& iFolder, unsigned char iKeepExtension,
                                  ZorListValZorUnicodeString& oNames);

  // Sort comparator of font names: 1 when *ipA > *ipB, -1 when *ipA < *ipB or either is null,
  // else 0.
  static int SortFontNames(ZorUnicodeString* ipA, ZorUnicodeString* ipB);

 private:
  // Sort comparator of standard names: 1 when *ipA > *ipB, else -1. It never answers 0, which
  // is sound only for lists without duplicates.
  static int CompareStdStrings(ZorUnicodeString* ipA, ZorUnicodeString* ipB);
};

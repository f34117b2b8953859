#pragma once

// Storage of the custom lists used to sort drawing tables.
//
// In the setting repository "DraftingOptions":
//   "CustomListUUID_Size"  unsigned int     number N of stored lists
//   "CustomListUUID"       N ZorString      the lists' keys, in display order (only when N > 0)
//   K + "_Size"            unsigned int     number M of values of list K (the title not counted)
//   K                      M+1 texts        the title, then the values
// In the preference repository "TableSortCustomLists", under a caller's prefix P:
//   P + "NbCustomLists"    unsigned int     number of ticked lists
//   P + "CustomLists"      texts            their titles, in display order (only when > 0)
//
// Saving never deletes keys; resetting the options (ZorDbsServices::ResetCustomLists) does.

#include "ZorDbsDialogExport.h"
#include "ZorDbsTableSortCustomList.h"
#include "ZorLists.h"
#include "ZorTypes.h"

class ZOR_DBS_EXPORT ZorDbsTableSortCustomListToolbox {
 public:
  // The first stored list titled exactly iTitle; *opCustomList must be null and receives one
  // reference.
  static HRESULT GetCustomList(const ZorUnicodeString& iTitle,
                               ZorDbsTableSortCustomList** opCustomList);
  // A new list with a fresh key, already given its content key; stored only once saved.
  static HRESULT GetNewCustomList(ZorDbsTableSortCustomList** opCustomList);
  // Every stored list, in the order of the stored set; E_FAIL when the set cannot be read.
  static HRESULT RetrieveCustomLists(ZorListValZorBaseUnknown_var& oCustomLists);
  // Writes the lists as the complete set; does not save the repository. A list that the
  // repository refuses (a title or value that is not UTF-8, a locked key) is reported and stays
  // as it was stored, in the set when it was in it before; the others are written and the
  // result is E_FAIL.
  static HRESULT SaveCustomLists(const ZorListValZorBaseUnknown_var& iCustomLists);
  // The ticked titles stored in the preferences under that prefix.
  static HRESULT RetrieveCustomListPreferences(const ZorString& iPrefix,
                                               ZorListValZorUnicodeString& oTitles);
  // Stores the ticked titles and saves the preference repository.
  static HRESULT SaveCustomListPreferences(const ZorString& iPrefix,
                                           const ZorListValZorUnicodeString& iTitles);

  // The text form of a value list: one value per line, joined by line feeds, not escaped.
  static ZorUnicodeString ValuesToText(const ZorListValZorUnicodeString& iValues);
  // Every piece between line feeds becomes a value, empty ones included: "" gives one empty
  // value, "a\n" gives "a" and "".
  static void TextToValues(const ZorUnicodeString& iText, ZorListValZorUnicodeString& oValues);
};

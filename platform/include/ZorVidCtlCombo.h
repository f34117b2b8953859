#pragma once

// A combo: one line showing the selected entry, and a drop-down list of entries. The entries are
// data objects (ZorVidImageAndLabelData: image, label, tooltip) in the combo's own collection,
// which a template hands to its component so the component fills it.
//
// Introspection: "Items" ("ZorISYPCollection", read-only: the collection, not counted for the
// caller); "SelectedIndex" ("int", -1 for none; its setter compares, stores, then announces; an
// index beyond the entries is kept, since the entries may come after it, and shows nothing).

#include "ZorSYPCollection.h"
#include "ZorVidCtl.h"

class ZOR_EXPORT ZorVidCtlCombo : public ZorVidCtl {
  ZorDeclareClass;

 public:
  ZorVidCtlCombo();
  ~ZorVidCtlCombo() override;

  ZorISYPCollection* GetItems() const { return _spItems.Get(); }
  int GetSelectedIndex() const { return _iSelectedIndex; }
  void SetSelectedIndex(int iIndex);

  // The label of the selected entry, or "" when none is.
  ZorUnicodeString GetSelectedLabel() const;
  // The labels of all entries, in order.
  std::vector<ZorUnicodeString> GetLabels() const;

 private:
  ZorSYPCollection_var _spItems;
  int _iSelectedIndex = -1;
};
ZorDeclareReferences(ZorVidCtlCombo);

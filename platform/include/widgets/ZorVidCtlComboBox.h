#pragma once

// A combo box: a list view shown as one face with its selected row, the other rows dropping
// down when it is opened. Rows, model and selection model are the list view's; a pick replaces
// the selection with the picked row.
//
// Introspection, beyond the list view's: "SelectedRow" ("int", -1 for none), the first selected
// row; its setter replaces the selection (an out-of-range row clears it) and announces the
// change, as does any change of the selection model.
//
// "Items" ("ZorISYPCollection", read-only): a collection of entry data (ZorVidImageAndLabelData)
// that a template hands to its component to fill. Whenever it changes, the rows become the
// entries' labels, in order.

#include "ZorSYPCollection.h"
#include "ZorVidCtlListView.h"

class ZOR_EXPORT ZorVidCtlComboBox : public ZorVidCtlListView {
  ZorDeclareClass;

 public:
  ZorVidCtlComboBox();
  ~ZorVidCtlComboBox() override;
  // ZorVidCtl: this class's name, then ZorVidCtlListView's chain.
  ZorString GetResourceFilename(int i) const override;

  // The first selected row, -1 for none; the setter selects that row alone (or nothing for a row
  // outside the model) when it differs.
  int GetSelectedRow() const;
  void SetSelectedRow(int iRow);
  // The column-0 text of the selected row; empty for none.
  ZorUnicodeString GetSelectedText() const;
  // The entry data of the rows; not counted for the caller.
  ZorISYPCollection* GetItems();

 private:
  void CB_SelectionChanged(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
  void RowsFromItems();

  ZorSYPCollection_var _spItems;  // made on first need
  int _iItemsToken = 0;
};
ZorDeclareReferences(ZorVidCtlComboBox);

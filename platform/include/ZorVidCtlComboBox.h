#pragma once

// A combo box: a list view shown as one face with its selected row, the other rows dropping
// down when it is opened. Rows, model and selection model are the list view's; a pick replaces
// the selection with the picked row.
//
// Introspection, beyond the list view's: "SelectedRow" ("int", -1 for none), the first selected
// row; its setter replaces the selection (an out-of-range row clears it) and announces the
// change, as does any change of the selection model.

#include "ZorVidCtlListView.h"

class ZOR_EXPORT ZorVidCtlComboBox : public ZorVidCtlListView {
  ZorDeclareClass;

 public:
  ZorVidCtlComboBox();
  ~ZorVidCtlComboBox() override;
  // ZorVidCtl: this class's name, then ZorVidCtlListView's chain.
  ZorString GetResourceFilename(int i) const override;

  int GetSelectedRow() const;
  void SetSelectedRow(int iRow);
  // The column-0 text of the selected row; empty for none.
  ZorUnicodeString GetSelectedText() const;

 private:
  void CB_SelectionChanged(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
};
ZorDeclareReferences(ZorVidCtlComboBox);

#pragma once

// Where the widgets of a flyout's popup go, in the order they come: items fill a row column by
// column; a separator or a section takes a row of its own below them, and the items after it
// start a new row. A widget that takes no room (hidden) leaves the next one the same place.

#include "ZorVidLayGridConstraints.h"

class ZorDbuFlyoutPlacement {
 public:
  explicit ZorDbuFlyoutPlacement(int iNbOfColumns) : _iNbOfColumns(iNbOfColumns) {}

  // The cell of the next widget: an item's, or a separator's and a section's.
  ZorVidLayGridConstraints CellFor(bool iIsItem) const;
  // A widget that takes room sits at iCell: the next ones go after it.
  void After(bool iIsItem, const ZorVidLayGridConstraints& iCell);

 private:
  int _iNbOfColumns;
  int _iColumn = 0;  // the next item's cell
  int _iRow = 0;
};

#include "ZorDbuFlyoutPlacement.h"

namespace {

// Every widget of the popup grid fills its cell and claims no extra room.
ZorVidLayGridConstraints Cell(int iColumn, int iRow) {
  return ZorVidLayGridConstraints(iColumn, iRow, 1, 1, 1, 1, 0, 0);
}

}  // namespace

ZorVidLayGridConstraints ZorDbuFlyoutPlacement::CellFor(bool iIsItem) const {
  if (iIsItem) return Cell(_iColumn, _iRow);
  // Below a row that items have begun.
  return Cell(0, _iColumn > 0 ? _iRow + 1 : _iRow);
}

void ZorDbuFlyoutPlacement::After(bool iIsItem, const ZorVidLayGridConstraints& iCell) {
  if (iIsItem && iCell.column + 1 < _iNbOfColumns) {
    _iColumn = iCell.column + 1;
    _iRow = iCell.row;
    return;
  }
  _iColumn = 0;
  _iRow = iCell.row + 1;
}

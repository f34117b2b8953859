#pragma once

// Where a widget sits in its grid: a cell (column and row, from 0), how many columns and rows it
// spans, and four flags. The flags, in order: the widget fills its cells across, fills them
// down, its columns take a share of extra width, its rows take a share of extra height.

struct ZorVidLayGridConstraints {
  // The cell, from 0: column and row; one each.
  int column = 0;
  int row = 0;
  // How many columns and rows the widget spans; one each.
  int columnSpan = 1;
  int rowSpan = 1;
  // Whether the widget fills its cell across and down (1), or keeps its own size; one each.
  unsigned char fillHorizontal = 1;
  unsigned char fillVertical = 1;
  // Whether its column and row take the grid's spare room (1); one each.
  unsigned char expandHorizontal = 0;
  unsigned char expandVertical = 0;

  // The top-left cell, or the one given; both constructors.
  ZorVidLayGridConstraints() = default;
  ZorVidLayGridConstraints(int iColumn, int iRow, int iColumnSpan = 1, int iRowSpan = 1,
                           unsigned char iFillHorizontal = 1, unsigned char iFillVertical = 1,
                           unsigned char iExpandHorizontal = 0, unsigned char iExpandVertical = 0)
      : column(iColumn),
        row(iRow),
        columnSpan(iColumnSpan),
        rowSpan(iRowSpan),
        fillHorizontal(iFillHorizontal),
        fillVertical(iFillVertical),
        expandHorizontal(iExpandHorizontal),
        expandVertical(iExpandVertical) {}

  friend bool operator==(const ZorVidLayGridConstraints& a, const ZorVidLayGridConstraints& b) {
    return a.column == b.column && a.row == b.row && a.columnSpan == b.columnSpan &&
           a.rowSpan == b.rowSpan && a.fillHorizontal == b.fillHorizontal &&
           a.fillVertical == b.fillVertical && a.expandHorizontal == b.expandHorizontal &&
           a.expandVertical == b.expandVertical;
  }
};

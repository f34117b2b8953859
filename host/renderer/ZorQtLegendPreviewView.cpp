/*
 * Paints a scaled sample of a legend table with a size caption below it. Table sizes, columns and
 * alignments are read from the preview object at each use, so no geometry is cached here.
 * PixelsPerUnit turns those sizes into a scale, TableRect and CellRect turn the scale into
 * rectangles, and paintEvent fills them. When the preview reports a change, OnPreviewChanged
 * renews the texts and asks for a repaint.
 */
#include "ZorQtLegendPreviewView.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace {

// Room around the table for its size caption.
const double kMargin = 8.0;
const double kCaption = 18.0;

// Each result carries vertical centring too, so paintEvent tests single horizontal flags with &
// rather than comparing whole values.
Qt::Alignment QtAlignment(ZorLegendTablePreview::Alignment iAlignment) {
  switch (iAlignment) {
    case ZorLegendTablePreview::Alignment::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case ZorLegendTablePreview::Alignment::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// What a reported item shows in each column: an image, its legend, its counts.
const char* const kSampleLegends[] = {"Bolt M8", "Washer", "Nut M8"};
// These sample arrays are indexed by item row, so each needs at least kItemRows entries.
const char* const kSampleCounts[] = {"2", "4", "2"};
const char* const kSampleTotals[] = {"6", "12", "6"};

}  // namespace

ZorQtLegendPreviewView::ZorQtLegendPreviewView(ZorVidCtl* ipLegendComponent, QWidget* ipParent)
    : QWidget(ipParent), _pPreview(std::make_unique<ZorLegendTablePreview>(ipLegendComponent)) {
  setObjectName("LegendTablePreview");
  setAccessibleName("Legend table preview");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The callback reports later changes only; the direct call after it sets the first description
  // and tooltip.
  _pPreview->SetOnChanged([this] { OnPreviewChanged(); });
  OnPreviewChanged();
}

ZorQtLegendPreviewView::~ZorQtLegendPreviewView() = default;

void ZorQtLegendPreviewView::OnPreviewChanged() {
  setAccessibleDescription(QString::fromStdString(_pPreview->Description()));
  setToolTip(accessibleDescription());
  // Queues a repaint instead of painting now, so several changes in a row can share one paint.
  update();
}

QSize ZorQtLegendPreviewView::sizeHint() const {
  return QSize(360, 180);
}

QSize ZorQtLegendPreviewView::minimumSizeHint() const {
  return QSize(160, 90);
}

// The smaller of the two ratios wins, so the table fits both ways. At 360 by 180 pixels the room
// is 344 by 146; a table of 172 by 100 units gives min(2, 1.46) = 1.46.
double ZorQtLegendPreviewView::PixelsPerUnit() const {
  const double width = _pPreview->Width();
  const double height = _pPreview->Height();
  // Avoids dividing by zero. A result of 0 means nothing can be drawn, and also arises when the
  // widget is no larger than its margins and caption; paintEvent then shows a message.
  if (width <= 0.0 || height <= 0.0) return 0.0;
  // Here this-> is needed: the local width and height hide the widget's own methods.
  const double roomX = std::max(0.0, this->width() - 2 * kMargin);
  const double roomY = std::max(0.0, this->height() - 2 * kMargin - kCaption);
  return std::min(roomX / width, roomY / height);
}

QRectF ZorQtLegendPreviewView::TableRect() const {
  const double scale = PixelsPerUnit();
  const double w = _pPreview->Width() * scale;
  const double h = _pPreview->Height() * scale;
  // Centred across, at the top under the margin.
  return QRectF((width() - w) / 2.0, kMargin, w, h);
}

QRectF ZorQtLegendPreviewView::CellRect(int iRow, int iColumn) const {
  const ZorLegendTablePreview& p = *_pPreview;
  const double scale = PixelsPerUnit();
  const QRectF table = TableRect();
  if (scale <= 0.0 || iRow < 0 || iRow >= 2 + ZorLegendTablePreview::kItemRows) return QRectF();
  // Answered before the column check, so the title has a rectangle even when there are no columns.
  if (iRow == 0) return QRectF(table.left(), table.top(), table.width(), p.TitleHeight() * scale);
  if (iColumn < 0 || iColumn >= static_cast<int>(p.Columns().size())) return QRectF();
  double x = table.left();
  for (int c = 0; c < iColumn; ++c) x += p.Columns()[c].width * scale;
  // With title 10, headers 8, items 6 and scale 2, row 3 starts at 8 + 20 + 16 + 12 = 56.
  const double top =
      table.top() + p.TitleHeight() * scale +
      (iRow == 1 ? 0.0 : p.HeadersHeight() * scale + (iRow - 2) * p.ReportedItemsHeight() * scale);
  const double height = (iRow == 1 ? p.HeadersHeight() : p.ReportedItemsHeight()) * scale;
  return QRectF(x, top, p.Columns()[iColumn].width * scale, height);
}

void ZorQtLegendPreviewView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QPalette& pal = palette();
  painter.fillRect(rect(), pal.color(QPalette::Base));
  const ZorLegendTablePreview& p = *_pPreview;
  if (PixelsPerUnit() <= 0.0) {
    painter.setPen(pal.color(QPalette::PlaceholderText));
    painter.drawText(rect(), Qt::AlignCenter, "No legend table to show");
    return;
  }

  const QPen grid(pal.color(QPalette::Text), 1.0);
  QFont font = painter.font();
  // A 22 pixel row gets 12 pixel text; an 8 pixel row is held at 6 and a 30 pixel row at 14.
  auto fitFont = [&](const QRectF& iCell) {
    // Text the height of its row, within reason, so the picture reads at any size.
    font.setPixelSize(std::clamp(static_cast<int>(iCell.height() * 0.55), 6, 14));
    painter.setFont(font);
  };
  auto text = [&](const QRectF& iCell, Qt::Alignment iAlignment, const QString& iText) {
    fitFont(iCell);
    const QRectF room = iCell.adjusted(3, 0, -3, 0);
    // A narrow column shows as much of its text as fits, and says it is cut.
    painter.drawText(
        room, iAlignment,
        painter.fontMetrics().elidedText(iText, Qt::ElideRight, static_cast<int>(room.width())));
  };

  painter.setPen(grid);
  const QRectF title = CellRect(0, 0);
  // Filled before it is outlined, since the fill would otherwise cover the grid line.
  painter.fillRect(title, pal.color(QPalette::AlternateBase));
  painter.drawRect(title);
  text(title, QtAlignment(p.TitleAlignment()), "Legend");

  for (int c = 0; c < static_cast<int>(p.Columns().size()); ++c) {
    const ZorLegendTablePreview::Column& column = p.Columns()[c];
    const QRectF header = CellRect(1, c);
    painter.fillRect(header, pal.color(QPalette::AlternateBase));
    painter.drawRect(header);
    text(header, QtAlignment(column.alignment), QString::fromStdString(column.heading));
    for (int r = 0; r < ZorLegendTablePreview::kItemRows; ++r) {
      const QRectF cell = CellRect(2 + r, c);
      painter.drawRect(cell);
      const Qt::Alignment alignment = QtAlignment(column.alignment);
      if (c == 0) {
        // The image: a square the row's height (or its own width when narrower), placed as
        // the column aligns; a full-height frame when the image fits its row.
        const double inset = p.ImageFitsRow() ? 1.0 : cell.height() * 0.2;
        // In a wide 20 pixel high cell the side is 18 when the image fits its row, else 12.
        const double side = std::min(cell.height() - 2 * inset, cell.width() - 2.0);
        double x = cell.left() + 2.0;
        if (alignment & Qt::AlignHCenter) x = cell.center().x() - side / 2.0;
        if (alignment & Qt::AlignRight) x = cell.right() - 2.0 - side;
        const QRectF image(x, cell.center().y() - side / 2.0, side, side);
        painter.fillRect(image, pal.color(QPalette::Mid));
        continue;
      }
      const char* sample = c == 1   ? kSampleLegends[r]
                           : c == 2 ? kSampleCounts[r]
                                    : kSampleTotals[r];
      text(cell, alignment, sample);
    }
  }

  // The size, in the paper unit, under the table.
  const QRectF table = TableRect();
  // The font still has the size of the last cell drawn, so the caption sets its own.
  font.setPixelSize(11);
  painter.setFont(font);
  painter.setPen(pal.color(QPalette::Text));
  const QString caption = QString::fromStdString(p.Caption());
  painter.drawText(QRectF(0, table.bottom() + 2, width(), kCaption),
                   Qt::AlignHCenter | Qt::AlignTop, caption);
}

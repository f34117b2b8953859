/*
 * Keeps the whole text apart from the shown one, which is cut afresh whenever the text or the
 * widget's size changes.
 */
#include "ZorQtElidedLabel.h"

#include <QResizeEvent>

ZorQtElidedLabel::ZorQtElidedLabel(QWidget* ipParent) : QLabel(ipParent) {
  setWordWrap(false);
  // Ignored makes layouts disregard the full text's width that sizeHint reports, so a long text
  // cannot widen the window.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ZorQtElidedLabel::SetFullText(const QString& iText) {
  _full = iText;
  setToolTip(iText);
  setAccessibleName(iText);
  Elide();
}

QSize ZorQtElidedLabel::minimumSizeHint() const {
  return QSize(0, fontMetrics().height() + contentsMargins().top() + contentsMargins().bottom());
}

QSize ZorQtElidedLabel::sizeHint() const {
  return QSize(fontMetrics().horizontalAdvance(_full), minimumSizeHint().height());
}

void ZorQtElidedLabel::resizeEvent(QResizeEvent* ipEvent) {
  QLabel::resizeEvent(ipEvent);
  Elide();
}

void ZorQtElidedLabel::Elide() {
  const int room = contentsRect().width();
  setText(fontMetrics().elidedText(_full, Qt::ElideMiddle, room > 0 ? room : 1));
}

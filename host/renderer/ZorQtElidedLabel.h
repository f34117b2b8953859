#pragma once

// One line of text that shortens itself in the middle to the width it is given, with the whole
// text in its tooltip: a long settings path must not make its window wide or tall.

#include <QLabel>

class ZorQtElidedLabel : public QLabel {
 public:
  explicit ZorQtElidedLabel(QWidget* ipParent = nullptr);

  void SetFullText(const QString& iText);
  const QString& FullText() const { return _full; }

  // QWidget: any width will do; the text shortens to it.
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* ipEvent) override;

 private:
  void Elide();

  QString _full;
};

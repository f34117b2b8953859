#pragma once

// A ring drawn around the control that has the keyboard focus in a window, whatever the style
// makes of focus: a tool button or a check box shows it as clearly as a text field.

#include <QPointer>
#include <QWidget>

class ZorQtFocusRing : public QWidget {
 public:
  // Follows the focus among ipWindow's controls; owned by ipWindow's widgets as it moves.
  explicit ZorQtFocusRing(QWidget* ipWindow);

  // The control the ring is around, or null.
  QWidget* Target() const { return _target; }

 protected:
  bool eventFilter(QObject* ipWatched, QEvent* ipEvent) override;
  void paintEvent(QPaintEvent* ipEvent) override;

 private:
  void Follow(QWidget* ipFocus);
  void Place();

  QPointer<QWidget> _window;
  QPointer<QWidget> _target;
};

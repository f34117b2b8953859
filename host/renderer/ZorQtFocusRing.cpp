/*
 * Each focus change in the application reaches Follow, which makes the ring a sibling of the
 * focused control and filters that control's events. Place then fits the ring around it, and runs
 * again when the control moves, resizes, shows or hides. Focus outside the window's descendants
 * hides the ring.
 */
#include "ZorQtFocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace {
const int kWidth = 2;
}

ZorQtFocusRing::ZorQtFocusRing(QWidget* ipWindow) : QWidget(ipWindow), _window(ipWindow) {
  setObjectName("FocusRing");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  QObject::connect(qApp, &QApplication::focusChanged, this,
                   [this](QWidget*, QWidget* ipNow) { Follow(ipNow); });
}

void ZorQtFocusRing::Follow(QWidget* ipFocus) {
  if (_target) _target->removeEventFilter(this);
  _target = ipFocus && _window && _window->isAncestorOf(ipFocus) ? ipFocus : nullptr;
  if (!_target || !_target->parentWidget()) {
    hide();
    return;
  }
  // A sibling of the control: it scrolls and hides with it.
  if (parentWidget() != _target->parentWidget()) setParent(_target->parentWidget());
  _target->installEventFilter(this);
  Place();
}

void ZorQtFocusRing::Place() {
  if (!_target || !_target->isVisible()) {
    hide();
    return;
  }
  // A control at (10, 10) sized 80 x 20 gets a ring at (7, 7) sized 86 x 26: 2 for the line, 1 for
  // a gap.
  setGeometry(_target->geometry().adjusted(-kWidth - 1, -kWidth - 1, kWidth + 1, kWidth + 1));
  raise();
  show();
}

bool ZorQtFocusRing::eventFilter(QObject* ipWatched, QEvent* ipEvent) {
  if (ipWatched == _target) switch (ipEvent->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
        Place();
        break;
      default:
        break;
    }
  return QWidget::eventFilter(ipWatched, ipEvent);
}

void ZorQtFocusRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(palette().color(QPalette::Highlight), kWidth);
  painter.setPen(pen);
  // Inset by half the pen's width, so that the widget's edge does not clip the stroke.
  painter.drawRoundedRect(
      QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0), 3, 3);
}

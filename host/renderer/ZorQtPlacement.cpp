/*
 * Centres one window over another and keeps it inside that one's screen. The rectangle arithmetic
 * touches no widget; the placing step picks the anchor window, reads the geometry and applies the
 * result.
 */
#include "ZorQtPlacement.h"

#include <QApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

QRect ZorQtCentredWithin(const QRect& iAnchor, const QRect& iFrame, const QRect& iScreen) {
  QRect placed(QPoint(0, 0), iFrame.size().boundedTo(iScreen.size()));
  placed.moveCenter(iAnchor.center());
  // Right and bottom first, so that a frame as large as the screen keeps its title bar in view.
  placed.moveRight(std::min(placed.right(), iScreen.right()));
  placed.moveBottom(std::min(placed.bottom(), iScreen.bottom()));
  // Runs after the right and bottom moves so that it wins: a frame centred near the left edge may
  // start at -99 and is brought back to 0.
  placed.moveLeft(std::max(placed.left(), iScreen.left()));
  placed.moveTop(std::max(placed.top(), iScreen.top()));
  return placed;
}

void ZorQtPlaceOver(QWidget* ipWindow, QWidget* ipAnchor) {
  if (!ipWindow) return;
  QWidget* anchor = ipAnchor ? ipAnchor->window() : QApplication::activeWindow();
  if (anchor == ipWindow) anchor = nullptr;
  if (!anchor)
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top != ipWindow && top->isVisible() && !top->isMinimized()) {
        anchor = top;
        break;
      }
  if (!anchor) return;
  // The frame measured below must already have its final size, or the centring would be off.
  ipWindow->adjustSize();
  QScreen* screen = anchor->screen() ? anchor->screen() : QApplication::primaryScreen();
  if (!screen) return;
  // move() places the frame, resize() sizes what is inside it.
  const QRect frame = ipWindow->frameGeometry();
  // What the title bar and borders add around the contents.
  const QSize margins = frame.size() - ipWindow->size();
  const QRect placed =
      ZorQtCentredWithin(anchor->frameGeometry(), frame, screen->availableGeometry());
  if (placed.size() != frame.size()) ipWindow->resize(placed.size() - margins);
  ipWindow->move(placed.topLeft());
}

#pragma once

// Where a window the tree opens appears: centred on the window the user works in, and wholly on
// that window's screen however large it is or wherever that window stands.

class QRect;
class QWidget;

// iFrame centred on iAnchor, moved in (and cut down if need be) to lie within iScreen.
QRect ZorQtCentredWithin(const QRect& iAnchor, const QRect& iFrame, const QRect& iScreen);

// Moves ipWindow (not yet shown or shown) over ipAnchor, or over the active window when none
// is given; left where it is when there is neither.
void ZorQtPlaceOver(QWidget* ipWindow, QWidget* ipAnchor = nullptr);

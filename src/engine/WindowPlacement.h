// Where a window goes on the screen: centred on its real size, over its owner
// when it has one, and never beyond the screen's work area, whatever a
// description or a stored position says.
#pragma once

#include <QRect>

class QWidget;

namespace lectern {

// The frame moved, and shrunk where it is larger, so that it lies inside the
// work area.
QRect FitInside(const QRect& frame, const QRect& area);

// The frame of that size centred over the rectangle.
QRect CentredOver(const QSize& frame, const QRect& over);

// The work area of the screen the window is on, or of its owner's screen.
QRect WorkAreaOf(const QWidget& window);

// Places a top-level window before it is shown: centred over its visible
// owner (the work area when it has none) unless it was placed already, then
// fitted inside the work area. Its minimum size gives way to the screen.
void PlaceOnScreen(QWidget& window, bool placed);

// Fits a shown window inside the work area, now that its frame is known.
void KeepOnScreen(QWidget& window);

}  // namespace lectern

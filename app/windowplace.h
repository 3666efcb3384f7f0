#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

// Where a new window goes on the screen: a pure choice over outer rectangles.
//
// The window gets the size wanted (no larger than the screen) where that covers none of the
// windows in avoid. Where no such place exists it gets smaller, each side in steps down to
// smallest, and takes the largest size that covers none of them; where even the smallest size
// covers one, it goes where it covers the least area. Among equal places it takes the one nearest
// to the right of avoid's first window, its top level with that window's top (the top left of the
// screen when avoid is empty). The result always lies within the screen when smallest fits the
// screen.
QRect FindWindowPlace(const QRect& screen, const QSize& wanted, const QSize& smallest,
                      const QList<QRect>& avoid);

// Moves and sizes a new top-level window of the program by FindWindowPlace: on the main
// window's screen, clear of the main window (its parent's window) and of every other visible
// window of the program, with a client area of wanted, or no smaller than smallest. The frame is
// taken to be as wide as the main window's.
void PlaceClearOfProgramWindows(QWidget* window, const QSize& wanted, const QSize& smallest);

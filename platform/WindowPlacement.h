#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where the frames go: the main window's top left corner (moved only to make
// room) and the other window's, on a screen whose free area is `room`.
struct BesidePlacement
{
    QPoint main;
    QPoint window;
};
BesidePlacement placeBeside(const QRect &room, const QRect &main, const QSize &outer);

// Places a window that opens beside the main one (the word patterns, the
// chart, the handbook) so that it lies wholly on the screen, and covers
// none of the main window where the screen has room: to its right, to its
// left, below it, or, where the room beside is there only in all, beside
// the main window moved to the screen's edge. Only on a screen too small
// for both does it cover part of the main window, shrunk to the screen
// where it is larger.
void placeBeside(QWidget &window, QWidget &owner);

// Esc closes the window, as it does a dialog.
void closeOnEscape(QWidget &window);

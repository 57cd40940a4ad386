#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where the frames go: the main window's top left corner (moved only to make
// room) and the other window's frame, on a screen whose free area is `room`.
// `minimum` is the smallest frame the window may shrink to; `keepTop`, how
// much of the main window from its top (its rows and boxes) stays uncovered
// where the screen allows.
struct BesidePlacement
{
    QPoint main;
    QRect window;
};
BesidePlacement placeBeside(const QRect &room, const QRect &main, const QSize &outer,
                            const QSize &minimum, int keepTop);

// Places a window that opens beside the main one (the word patterns, the
// chart, the handbook) so that it lies wholly on the screen, and covers
// none of the main window where the screen has room: to its right, to its
// left, below it, or, where the room beside is there only in all, beside
// the main window moved to the screen's edge, or shrunk into the room beside
// it. Only on a screen too small for that does it cover part of the main
// window: below its top `keepTop` pixels (the rows and boxes) where it can.
// `keep`: a widget of the owner that stays uncovered with all above it.
void placeBeside(QWidget &window, QWidget &owner, const QWidget *keep = nullptr);

// Esc closes the window, as it does a dialog.
void closeOnEscape(QWidget &window);

/*
 * Fills a widget's background through its palette and centres a window's frame in the free part of
 * its screen.
 */
#include "WindowLook.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

void paintBackground(QWidget &widget, int red, int green, int blue)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QColor(red, green, blue));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void centreOnScreen(QWidget &window)
{
    QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame includes the title bar, and move() takes the frame's corner.
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

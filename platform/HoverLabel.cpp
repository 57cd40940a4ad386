/*
 * Hands a label's mouse and keyboard events to callbacks that may be left empty, which is tested
 * before each call.
 */
#include "HoverLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

void HoverLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // The label that got the press also gets the release, wherever it happens; letting go outside
    // therefore cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && onClick)
        onClick();
}

void HoverLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    if (onEnter)
        onEnter();
}

void HoverLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    if (onLeave)
        onLeave();
}

// Links can be reached with the keyboard too: Tab to them, Return or Space opens.
void HoverLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && onClick) {
        onClick();
        return;
    }
    QLabel::keyPressEvent(event);
}

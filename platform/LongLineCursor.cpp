/*
 * Switches the application's cursor blinking off and on as the followed box reports changes, with
 * the earlier blink time kept in one variable for all boxes.
 */
#include "LongLineCursor.h"

#include "BoxFollower.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <QTextBlock>

namespace {

int blinkBeforeStill = 0; // the blink time before a long line stilled it

} // namespace

void stillCursorInLongLines(QPlainTextEdit &box)
{
    followCursorAndFocus(box, [&box] {
        QStyleHints *hints = QGuiApplication::styleHints();
        const bool still = box.hasFocus() && box.textCursor().block().length() > longLine;
        if (still && hints->cursorFlashTime() != 0) {
            // Saved only when not zero, so a repeated call cannot overwrite it with 0.
            blinkBeforeStill = hints->cursorFlashTime();
            hints->setCursorFlashTime(0);
        } else if (!still && hints->cursorFlashTime() == 0 && blinkBeforeStill > 0) {
            hints->setCursorFlashTime(blinkBeforeStill);
        }
    });
}

/*
 * Highlights the cursor's line while the box has the focus and contains text.
 */
#include "CurrentLine.h"

#include "BoxFollower.h"

#include <QPlainTextEdit>
#include <QTextEdit>

void showCurrentLine(QPlainTextEdit &box)
{
    followCursorAndFocus(box, [&box] {
        QList<QTextEdit::ExtraSelection> selections;
        if (box.hasFocus() && !box.document()->isEmpty()) {
            QTextEdit::ExtraSelection line;
            line.format.setBackground(QColor(0, 40, 150));
            line.format.setForeground(Qt::white);
            line.format.setProperty(QTextFormat::FullWidthSelection, true);
            line.cursor = box.textCursor();
            // Without a selection, FullWidthSelection colours the whole line of the cursor.
            line.cursor.clearSelection();
            selections << line;
        }
        // Replaces the earlier highlight; an empty list removes it.
        box.setExtraSelections(selections);
    });
}

/*
 * Makes keys, copying and pasting work on lines as the user sees them, although a long line is
 * held as several blocks. Each handler deals with the cases a soft break affects and leaves the
 * rest to QPlainTextEdit. Edits are made on a copy of the box's cursor, which must be handed back
 * with setTextCursor to move the visible one.
 */
#include "TextBoxEdit.h"

#include "SoftBreaks.h"
#include "TextBox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace {

bool softBreakBefore(const QTextCursor &cursor)
{
    return cursor.atBlockStart() && isSoftBlock(cursor.block());
}

// The mark sits on the continuing block, so the break after the cursor is judged by the next
// block.
bool softBreakAfter(const QTextCursor &cursor)
{
    return cursor.atBlockEnd() && cursor.block().next().isValid()
           && isSoftBlock(cursor.block().next());
}

} // namespace

TextBoxEdit::TextBoxEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

void TextBoxEdit::keyPressEvent(QKeyEvent *event)
{
    QTextCursor cursor = textCursor();
    if (!isReadOnly() && event == QKeySequence::InsertParagraphSeparator) {
        // Qt's new block would take a soft block's mark: Return breaks the
        // line, over a selection too.
        cursor.beginEditBlock();
        // Inside the edit block, so that one undo restores the selection and removes the break
        // together.
        cursor.removeSelectedText();
        insertHardBreak(cursor);
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    if (isReadOnly() || cursor.hasSelection()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Backspace as Qt takes it: with Shift too, not with Ctrl (a word).
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)
        && softBreakBefore(cursor)) {
        // With "abc" and a soft "def", Backspace before d steps to after c and deletes c. It loops
        // because an empty soft block puts the cursor before another soft break.
        while (softBreakBefore(cursor) && cursor.movePosition(QTextCursor::PreviousCharacter)) {
        }
        cursor.deletePreviousChar();
        setTextCursor(cursor);
        return;
    }
    if (event == QKeySequence::Delete && softBreakAfter(cursor)) {
        // The mirror case: Delete after c steps to before d and deletes d.
        while (softBreakAfter(cursor) && cursor.movePosition(QTextCursor::NextCharacter)) {
        }
        cursor.deleteChar();
        setTextCursor(cursor);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QMimeData *TextBoxEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    if (!mayHoldSoftBreaksIn(*document()))
        return QPlainTextEdit::createMimeDataFromSelection();
    const QString raw = rawWithoutSoftBreaks(*document(), cursor.selectionStart(),
                                             cursor.selectionEnd());
    // Equal lengths mean no soft break was left out, so Qt's own copy serves.
    if (raw.size() == cursor.selectionEnd() - cursor.selectionStart())
        return QPlainTextEdit::createMimeDataFromSelection();
    auto *data = new QMimeData;
    data->setText(fromBoxRaw(QString(raw)));
    return data;
}

void TextBoxEdit::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    // Replaces any selection and groups the whole paste into one undo step.
    insertWithSoftBreaks(cursor, source->text());
    setTextCursor(cursor);
    ensureCursorVisible();
}

#include "LongLineCursor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <QTextBlock>

namespace {

class StillCursor : public QObject
{
public:
    explicit StillCursor(QPlainTextEdit &box) : QObject(&box), m_box(box)
    {
        connect(&box, &QPlainTextEdit::cursorPositionChanged, this, &StillCursor::follow);
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            follow();
        return QObject::eventFilter(watched, event);
    }

private:
    void follow()
    {
        QStyleHints *hints = QGuiApplication::styleHints();
        const bool still = m_box.hasFocus() && m_box.textCursor().block().length() > longLine;
        if (still && hints->cursorFlashTime() != 0) {
            s_blink = hints->cursorFlashTime();
            hints->setCursorFlashTime(0);
        } else if (!still && hints->cursorFlashTime() == 0 && s_blink > 0) {
            hints->setCursorFlashTime(s_blink);
        }
    }

    QPlainTextEdit &m_box;
    static inline int s_blink = 0; // the blink time before a long line stilled it
};

} // namespace

void stillCursorInLongLines(QPlainTextEdit &box)
{
    new StillCursor(box);
}

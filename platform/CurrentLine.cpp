#include "CurrentLine.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

class CurrentLine : public QObject
{
public:
    explicit CurrentLine(QPlainTextEdit &box) : QObject(&box), m_box(box)
    {
        connect(&box, &QPlainTextEdit::cursorPositionChanged, this, &CurrentLine::show);
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            show();
        return QObject::eventFilter(watched, event);
    }

private:
    void show()
    {
        QList<QTextEdit::ExtraSelection> selections;
        if (m_box.hasFocus() && !m_box.document()->isEmpty()) {
            QTextEdit::ExtraSelection line;
            line.format.setBackground(QColor(0, 40, 150));
            line.format.setForeground(Qt::white);
            line.format.setProperty(QTextFormat::FullWidthSelection, true);
            line.cursor = m_box.textCursor();
            line.cursor.clearSelection();
            selections << line;
        }
        m_box.setExtraSelections(selections);
    }

    QPlainTextEdit &m_box;
};

} // namespace

void showCurrentLine(QPlainTextEdit &box)
{
    new CurrentLine(box);
}

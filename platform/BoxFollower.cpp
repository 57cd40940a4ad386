/*
 * Runs a callback on cursor moves and focus changes of a text box. The helper object is a child of
 * the box, so Qt deletes it along with the box and nobody has to keep it.
 */
#include "BoxFollower.h"

#include <QEvent>
#include <QPlainTextEdit>

namespace {

class Follower : public QObject
{
public:
    Follower(QPlainTextEdit &box, std::function<void()> changed)
        : QObject(&box), m_changed(std::move(changed))
    {
        connect(&box, &QPlainTextEdit::cursorPositionChanged, this, [this] { m_changed(); });
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            m_changed();
        // The event is only observed: the base class returns false, and the box still handles it.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_changed;
};

} // namespace

void followCursorAndFocus(QPlainTextEdit &box, std::function<void()> changed)
{
    new Follower(box, std::move(changed));
}

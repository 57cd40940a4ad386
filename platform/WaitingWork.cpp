#include "WaitingWork.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>

#include <exception>
#include <thread>

namespace {

// Drops what the user does while the work runs; Esc cancels it.
class InputBlocker : public QObject
{
public:
    explicit InputBlocker(std::atomic<bool> &cancelled) : m_cancelled(cancelled) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                m_cancelled = true;
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Close: // closing asks a question, which must wait for the work
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    std::atomic<bool> &m_cancelled;
};

} // namespace

bool runWhileWindowWaits(const std::function<void(const std::atomic<bool> &cancelled)> &work)
{
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    QEventLoop loop;
    InputBlocker blocker(cancelled);
    QCoreApplication::instance()->installEventFilter(&blocker);

    std::thread worker([&] {
        try {
            work(cancelled);
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Ends when the work does, or when the program is told to quit.
    loop.exec();
    if (!finished)
        cancelled = true; // the program quits: the work need not end

    worker.join();
    QCoreApplication::instance()->removeEventFilter(&blocker);
    if (cancelled)
        return false;
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

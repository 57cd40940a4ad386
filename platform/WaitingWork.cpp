#include "WaitingWork.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>

#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Drops what the user does while the work runs; Esc cancels it.
class InputBlocker : public QObject
{
public:
    explicit InputBlocker(std::atomic<bool> &cancelled, std::function<void()> onEscape = {})
        : m_cancelled(cancelled), m_onEscape(std::move(onEscape))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
                m_cancelled = true;
                if (m_onEscape)
                    m_onEscape();
            }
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
    std::function<void()> m_onEscape;
};

// What a piece of work left on its thread shares with the window that may
// stop waiting for it.
struct AbandonableState
{
    std::mutex mutex;
    QEventLoop *loop = nullptr; // null once the window stopped waiting
    bool finished = false;
    std::exception_ptr failure;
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

bool runAbandonableWhileWindowWaits(std::function<void()> work)
{
    auto state = std::make_shared<AbandonableState>();
    std::atomic<bool> cancelled{false};
    QEventLoop loop;
    state->loop = &loop;
    // Esc ends the wait at once: the work may be stuck where no flag reaches it.
    InputBlocker blocker(cancelled, [&loop] { loop.quit(); });
    QCoreApplication::instance()->installEventFilter(&blocker);

    std::thread([state, work = std::move(work)] {
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->finished = true;
        state->failure = failure;
        if (state->loop)
            QMetaObject::invokeMethod(state->loop, &QEventLoop::quit, Qt::QueuedConnection);
    }).detach();
    loop.exec();
    QCoreApplication::instance()->removeEventFilter(&blocker);

    const std::lock_guard<std::mutex> lock(state->mutex);
    state->loop = nullptr;
    // A quit queued by work that ended as Esc came is dropped with the loop.
    if (!state->finished)
        return false;
    if (state->failure)
        std::rethrow_exception(state->failure);
    return true;
}

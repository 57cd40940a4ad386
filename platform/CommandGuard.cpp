/*
 * Runs a command and turns an escaping standard exception into an error box.
 */
#include "CommandGuard.h"

#include "Dialogs.h"

#include <exception>
#include <new>

QString errorBoxText(const QString &message)
{
    if (message.endsWith(QLatin1Char('.')))
        return message;
    return message + QLatin1Char('.');
}

void runCommand(Dialogs &dialogs, const std::function<void()> &command)
{
    QString message;
    try {
        command();
        return;
    } catch (const std::bad_alloc &) {
        // bad_alloc is itself a std::exception, so it must be caught first to get its own wording.
        message = QStringLiteral("Zu wenig Arbeitsspeicher");
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    }
    dialogs.errorBox(errorBoxText(message));
}

#pragma once

#include <QString>

#include <functional>

class Dialogs;

// The application's top-level handler: a failure that escapes a command is
// shown in the error box and the program goes on. No exception may cross
// Qt's event loop, so every command is run through here.
void runCommand(Dialogs &dialogs, const std::function<void()> &command);

// The message as the error box shows it: a full stop appended unless there is one.
QString errorBoxText(const QString &message);

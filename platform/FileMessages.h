#pragma once

#include <QString>

class FileError;

// The user's message for a file that could not be read or written, naming
// the file as the dialog gave it, with the reason beneath in German where
// the system's one is a reason a user can act on.
QString fileErrorMessage(const FileError &error, const QString &fileName);

// The reason alone, in German; empty where the system's is none a user can act on.
QString fileErrorReason(const FileError &error);

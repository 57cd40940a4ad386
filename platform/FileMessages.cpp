/*
 * Turns a FileError into German text. reasonOf goes by the error's own reason first and by its
 * errno code only for System; fileErrorReason returns that text alone, and fileErrorMessage sets
 * it beneath a sentence naming the file. An empty reason means there is nothing to add, so a
 * caller has to test for it.
 */
#include "FileMessages.h"

#include "text/FileError.h"

#include <cerrno>

namespace {

QString reasonOf(const FileError &error)
{
    switch (error.reason()) {
    case FileError::Reason::NotRegularFile:
        return QStringLiteral("Das ist keine gewöhnliche Datei.");
    case FileError::Reason::TooLarge: return QStringLiteral("Die Datei ist zu groß.");
    case FileError::Reason::Busy: return QStringLiteral("Die Datei wird gerade gespeichert.");
    case FileError::Reason::BackupLeft:
        return QStringLiteral("Eine Sicherungskopie einer unterbrochenen Speicherung liegt "
                              "noch daneben (.glyphomat-backup): erst öffnen oder entfernen.");
    case FileError::Reason::NoBackupFolder:
        return QStringLiteral("Der Ordner für die Sicherungskopie kann nicht angelegt werden.");
    case FileError::Reason::ChangedMeanwhile:
        return QStringLiteral("Die Datei wurde während des Speicherns von einem anderen "
                              "Programm geändert.");
    // Only System reaches the errno switch below; the other cases have returned their text.
    case FileError::Reason::System: break;
    }
    switch (error.code()) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("Auf dem Datenträger ist nicht genug Platz.");
    case EACCES:
    case EPERM: return QStringLiteral("Keine Berechtigung.");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("Datei oder Ordner gibt es nicht.");
    case ELOOP: return QStringLiteral("Zu viele symbolische Verknüpfungen.");
    case EROFS: return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case EISDIR: return QStringLiteral("Das ist ein Ordner.");
    case EFBIG: return QStringLiteral("Die Datei ist zu groß.");
    case ENAMETOOLONG: return QStringLiteral("Der Name ist zu lang.");
    case EIO: return QStringLiteral("Der Datenträger meldet einen Lese- oder Schreibfehler.");
    default: return {};
    }
}

} // namespace

QString fileErrorReason(const FileError &error)
{
    return reasonOf(error);
}

QString fileErrorMessage(const FileError &error, const QString &fileName)
{
    // Every operation other than Open is worded as a failure to create the file.
    const QString message = error.operation() == FileError::Operation::Open
                                ? QStringLiteral("Datei %1 kann nicht geöffnet werden.")
                                : QStringLiteral("Datei %1 kann nicht erstellt werden.");
    const QString reason = reasonOf(error);
    // For Open, "a.txt" and ENOENT the result is "Datei a.txt kann nicht geöffnet werden." with
    // "Datei oder Ordner gibt es nicht." on the next line.
    return reason.isEmpty() ? message.arg(fileName) : message.arg(fileName) + '\n' + reason;
}

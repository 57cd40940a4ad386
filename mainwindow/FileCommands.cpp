#include "FileCommands.h"

#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/FileMessages.h"
#include "platform/TextBox.h"
#include "platform/WaitingWork.h"
#include "text/PlatformError.h"
#include "text/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStandardPaths>

#include <algorithm>
#include <memory>

namespace {

FileDialogSettings textFileDialog(bool save)
{
    // A name typed without a dot is opened as typed; saving adds ".txt".
    return {{QStringLiteral("Textdateien (*.txt)"), QStringLiteral("Alle Dateien (*)")},
            save ? QStringLiteral("txt") : QString(), save};
}

// A name typed without its ".txt" that only exists with it.
QString existingName(const QString &typed)
{
    const QFileInfo info(typed);
    if (info.exists() || info.fileName().contains(QLatin1Char('.')))
        return typed;
    const QString withSuffix = typed + QStringLiteral(".txt");
    return QFileInfo::exists(withSuffix) ? withSuffix : typed;
}

// Where an in-place save keeps the old text when the file's folder cannot take it.
SaveOptions saveOptions()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return {cache.isEmpty() ? std::string() : QFile::encodeName(cache).toStdString()};
}

// Runs a file operation on the chosen name beside the window, which stays
// drawn with the busy cursor: a mount that stopped answering cannot freeze
// it, and Esc stops the waiting (empty then). Its failure reaches the error
// box as the user's message, naming the file as the dialog gave it.
template <typename Operation>
auto withFile(const QString &fileName, Operation operation)
    -> std::optional<decltype(operation(std::string()))>
{
    using Result = decltype(operation(std::string()));
    auto result = std::make_shared<std::optional<Result>>();
    try {
        const bool waited = runAbandonableWhileWindowWaits(
            [result, operation, path = QFile::encodeName(fileName).toStdString()] {
                *result = operation(path);
            });
        if (!waited)
            return std::nullopt;
    } catch (const FileError &e) {
        QString message = fileErrorMessage(e, fileName);
        if (e.reason() == FileError::Reason::NoBackupFolder)
            message += QStringLiteral(" (%1)").arg(
                QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
        throw PlatformError(message.toStdString());
    }
    return std::move(*result);
}

// A save whose end the user did not wait for (Esc) may still end: either way
// the file holds one of its texts whole.
[[noreturn]] void saveNotAwaited(const QString &fileName)
{
    throw PlatformError(QStringLiteral("Auf das Speichern von %1 wurde nicht gewartet: die Datei "
                                       "hält den alten Text ganz oder, sobald es fertig ist, "
                                       "den neuen.")
                            .arg(fileName)
                            .toStdString());
}

} // namespace

void noFileChosen(Dialogs &dialogs)
{
    dialogs.messageBox(QStringLiteral("Es wurde keine Datei gewählt!"), MessageKind::Error,
                       MessageButtons::Ok);
}

FileCommands::FileCommands(Dialogs &dialogs, QPlainTextEdit &codeBox, QPlainTextEdit &original)
    : m_dialogs(dialogs), m_codeBox(codeBox), m_original(original)
{
}

bool FileCommands::load()
{
    const auto typed = m_dialogs.openFileName(textFileDialog(false));
    if (!typed) {
        noFileChosen(m_dialogs);
        return false;
    }
    // Even the name's checks ask the file system: beside the window too.
    struct Found
    {
        QString name;
        std::optional<QString> backup;
        QDateTime backupTime;
    };
    auto found = std::make_shared<Found>();
    if (!runAbandonableWhileWindowWaits([found, typed = *typed] {
            found->name = existingName(typed);
            found->backup = backupCopyOf(found->name);
            if (found->backup)
                found->backupTime = QFileInfo(*found->backup).lastModified();
        }))
        return false;
    QString fileName = found->name;
    if (found->backup) {
        const QString when = QLocale(QLocale::German)
                                 .toString(found->backupTime, QStringLiteral("dd.MM.yyyy 'um' HH:mm"));
        const MessageAnswer answer = m_dialogs.messageBox(
            QStringLiteral("Von %1 gibt es eine Sicherungskopie einer unterbrochenen Speicherung "
                           "vom %2: %3\nSicherungskopie öffnen?")
                .arg(fileName, when, *found->backup),
            MessageKind::Confirmation, MessageButtons::YesNo);
        if (answer == MessageAnswer::Yes)
            fileName = *found->backup;
    }
    BusyCursor busy;
    std::optional<LoadedText> read = withFile(fileName, [](const std::string &path) {
        LoadedText text = readTextFile(path);
        // A box spends far more on a line than on a character.
        if (static_cast<std::size_t>(std::count(text.text.begin(), text.text.end(), u'\n')) + 1
            > maxTextLines)
            throw FileError(FileError::Operation::Open, path, EFBIG, FileError::Reason::TooLarge);
        return text;
    });
    if (!read)
        return false; // Esc: the box as it was
    LoadedText &loaded = *read;
    QString raw = capitalsForBox(loaded.text);
    loaded.text = Text();
    writeBoxRaw(m_codeBox, std::move(raw));
    m_lastLoadedEncoding = loaded.encoding;
    return true;
}

void FileCommands::save()
{
    const auto fileName = m_dialogs.saveFileName(textFileDialog(true));
    if (!fileName) {
        noFileChosen(m_dialogs);
        return;
    }
    const Text text = readBoxText(m_original);
    // What the file will not give back, said before it is written.
    if (text.empty() && QFileInfo::exists(*fileName)
        && m_dialogs.messageBox(
               QStringLiteral("Der Text ist leer. Die Datei %1 trotzdem überschreiben?").arg(*fileName),
               MessageKind::Confirmation, MessageButtons::YesNo)
               != MessageAnswer::Yes)
        return;
    if (text.find(u'\0') != Text::npos
        && m_dialogs.messageBox(
               QStringLiteral("Der Text enthält ein Nullzeichen (U+0000): beim Laden endet er "
                              "dort. Trotzdem speichern?"),
               MessageKind::Confirmation, MessageButtons::YesNo)
               != MessageAnswer::Yes)
        return;
    BusyCursor busy;
    const std::string bytes = formatTextFile(text, m_lastLoadedEncoding);
    if (bytes.size() > maxTextFileBytes) {
        throw PlatformError(QStringLiteral("Datei %1 kann nicht erstellt werden.\nAls Datei wäre "
                                           "der Text größer als 128 MiB, die Glyphomat laden kann.")
                                .arg(*fileName)
                                .toStdString());
    }
    const bool saved =
        withFile(*fileName, [bytes, options = saveOptions()](const std::string &path) {
            saveFileSafely(path, bytes, options);
            return true;
        }).has_value();
    if (!saved)
        saveNotAwaited(*fileName);
}

std::optional<QString> FileCommands::backupCopyOf(const QString &fileName)
{
    const QFileInfo file(fileName);
    const QString resolved = file.exists() ? file.canonicalFilePath() : file.absoluteFilePath();
    QString beside = resolved + QStringLiteral(".glyphomat-backup");
    if (QFileInfo(beside).isFile())
        return beside;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty())
        return std::nullopt;
    QString whole = resolved;
    whole.replace(QLatin1Char('/'), QLatin1Char('%'));
    const QString inCache = QDir(cache).filePath(whole + QStringLiteral(".glyphomat-backup"));
    if (QFileInfo(inCache).isFile())
        return inCache;
    return std::nullopt;
}

void FileCommands::saveBytes(const QString &fileName, const QByteArray &bytes)
{
    const bool saved = withFile(fileName, [bytes, options = saveOptions()](const std::string &path) {
        saveFileSafely(path,
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                       options);
        return true;
    }).has_value();
    if (!saved)
        saveNotAwaited(fileName);
}

std::optional<QByteArray> FileCommands::readBytes(const QString &fileName, std::size_t limit)
{
    const std::optional<std::string> bytes = withFile(
        fileName, [limit](const std::string &path) { return readTextFileBytes(path, limit); });
    if (!bytes)
        return std::nullopt;
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

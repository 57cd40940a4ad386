#include "FileCommands.h"

#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/FileMessages.h"
#include "platform/TextBox.h"
#include "text/PlatformError.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStandardPaths>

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

// Runs a file operation on the chosen name; its failure reaches the error
// box as the user's message, naming the file as the dialog gave it.
template <typename Operation>
auto withFile(const QString &fileName, Operation operation)
{
    try {
        return operation(QFile::encodeName(fileName).toStdString());
    } catch (const FileError &e) {
        throw PlatformError(fileErrorMessage(e, fileName).toStdString());
    }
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
    const QString fileName = existingName(*typed);
    BusyCursor busy;
    LoadedText loaded =
        withFile(fileName, [](const std::string &path) { return readTextFile(path); });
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
    BusyCursor busy;
    withFile(*fileName, [&](const std::string &path) {
        writeTextFile(path, text, m_lastLoadedEncoding, saveOptions());
    });
}

void FileCommands::saveBytes(const QString &fileName, const QByteArray &bytes)
{
    withFile(fileName, [&bytes](const std::string &path) {
        saveFileSafely(path,
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                       saveOptions());
    });
}

QByteArray FileCommands::readBytes(const QString &fileName, std::size_t limit)
{
    const std::string bytes = withFile(
        fileName, [limit](const std::string &path) { return readTextFileBytes(path, limit); });
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

#pragma once

#include "text/TextFileFormat.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>

class Dialogs;
class QPlainTextEdit;

// Datei → Laden and Speichern, with the encoding of the last loaded file,
// and the saving of other files (the worksheet's PDF) the same safe way.
// Failures reach the error box as the user's message, with the reason.
class FileCommands
{
public:
    FileCommands(Dialogs &dialogs, QPlainTextEdit &codeBox, QPlainTextEdit &original);

    // Into CodeBox, in capitals; false when no file was chosen.
    bool load();
    // The right box's text, in the remembered encoding.
    void save();
    // Neu forgets the file with its text.
    void forget() { m_lastLoadedEncoding = TextEncoding::Windows1252; }

    // Writes bytes to the named file as every save does.
    static void saveBytes(const QString &fileName, const QByteArray &bytes);
    // The copy of the file's old text that an interrupted save left, beside
    // it or in the cache folder, if there is one.
    static std::optional<QString> backupCopyOf(const QString &fileName);
    // Reads a regular file of at most `limit` bytes, as Laden does; empty
    // when the user stopped waiting with Esc.
    static std::optional<QByteArray> readBytes(const QString &fileName, std::size_t limit);

private:
    Dialogs &m_dialogs;
    QPlainTextEdit &m_codeBox;
    QPlainTextEdit &m_original;
    TextEncoding m_lastLoadedEncoding = TextEncoding::Windows1252;
};

// The error when a dialog was closed without a file.
void noFileChosen(Dialogs &dialogs);

/*
 * Carries the puzzle between the session and its file, on the user's command or around a
 * termination. Saving turns the session into a record, the record into bytes and the bytes into a
 * file. Opening goes the other way, with its checks before the first change to the session, so a
 * refused file leaves the old puzzle standing. The modified flag links the parts: save clears it,
 * writeRecovery acts only when it is set, and offerRecovery sets it again.
 */
#include "SessionCommands.h"

#include "ChartFeed.h"
#include "FileCommands.h"
#include "PuzzleSession.h"
#include "analysis/FrequencyCount.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/QtText.h"
#include "session/SessionFile.h"
#include "text/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <variant>

namespace {

FileDialogSettings sessionDialog(bool save)
{
    return {{QStringLiteral("Glyphomat-Sitzungen (*.glyphomat)"),
             QStringLiteral("Alle Dateien (*)")},
            save ? QStringLiteral("glyphomat") : QString(), save};
}

// Newer and NotASession show the refusal's detail on a second line; TooLarge has a fixed text, the
// same one openFile gives for a file over the limit.
QString refusalMessage(const session::Refusal &refusal, const QString &fileName)
{
    switch (refusal.kind) {
    case session::Refusal::Kind::Newer:
        return QStringLiteral("%1 wurde mit einer neueren Glyphomat-Version gespeichert.\n%2")
            .arg(fileName, refusal.detail);
    case session::Refusal::Kind::TooLarge:
        return QStringLiteral("Datei %1 kann nicht geöffnet werden.\nDie Datei ist zu groß.")
            .arg(fileName);
    case session::Refusal::Kind::NotASession: break;
    }
    return QStringLiteral("%1 ist keine Glyphomat-Sitzung.\n%2").arg(fileName, refusal.detail);
}

} // namespace

SessionCommands::SessionCommands(Dialogs &dialogs, PuzzleSession &session, ChartFeed &chart)
    : m_dialogs(dialogs), m_session(session), m_chart(chart)
{
}

void SessionCommands::save()
{
    const auto fileName = m_dialogs.saveFileName(sessionDialog(true));
    if (!fileName) {
        noFileChosen(m_dialogs);
        return;
    }
    BusyCursor busy;
    FileCommands::saveBytes(*fileName, session::write(m_session.record()));
    // Comes after the write, so an exception from it leaves the session marked as changed.
    m_session.setModified(false);
}

bool SessionCommands::open()
{
    const auto fileName = m_dialogs.openFileName(sessionDialog(false));
    if (!fileName) {
        noFileChosen(m_dialogs);
        return false;
    }
    return openFile(*fileName);
}

bool SessionCommands::openFile(const QString &fileName)
{
    BusyCursor busy;
    // A session is all text: a larger file is refused before it is read.
    const QFileInfo info(fileName);
    // A file of exactly the limit passes. What is missing or no regular file skips this test and
    // is left to readBytes, which gets the same limit.
    if (info.isFile() && info.size() > session::maxFileBytes)
        throw PlatformError(QStringLiteral("Datei %1 kann nicht geöffnet werden.\nDie Datei ist zu groß.")
                                .arg(fileName)
                                .toStdString());
    const std::optional<QByteArray> bytes = FileCommands::readBytes(fileName, session::maxFileBytes);
    if (!bytes)
        return false; // Esc: the window as it was
    const auto read = session::read(*bytes);
    if (const auto *refusal = std::get_if<session::Refusal>(&read))
        throw PlatformError(refusalMessage(*refusal, fileName).toStdString());
    const SessionRecord &record = std::get<SessionRecord>(read);
    // Tested before show changes anything: a code the session has no language for refuses the file
    // like any other fault in it.
    if (!m_session.languageOfCode(record.language)) {
        throw PlatformError(QStringLiteral("%1 ist keine Glyphomat-Sitzung.\n"
                                           "Die Sprache „%2“ ist unbekannt.")
                                .arg(fileName, record.language)
                                .toStdString());
    }
    show(record);
    return true;
}

void SessionCommands::show(const SessionRecord &record)
{
    // Forgetting comes first; after the show it would drop the result, encoding and count just
    // restored from the record.
    m_session.forgetResults();
    m_session.show(record);
    // The chart follows the count the file shows.
    if (!record.report.isEmpty()) {
        const Text codeText = toText(record.codeText);
        m_chart.counted(rankCharacters(codeText, record.alphabet), codeText);
    }
}

QString SessionCommands::recoveryFile()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // An empty path means the current folder to QDir, so without this test the copy would land in
    // the working folder.
    if (cache.isEmpty())
        return {};
    return QDir(cache).filePath(QStringLiteral("wiederherstellen.glyphomat"));
}

bool SessionCommands::writeRecovery() noexcept
{
    try {
        // Nothing to rescue counts as success, and a recovery file already there stays as it is.
        if (!m_session.isModified())
            return true;
        const QString file = recoveryFile();
        // mkpath also succeeds when the folder exists already.
        if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).path()))
            return false;
        FileCommands::saveBytes(file, session::write(m_session.record()));
        return true;
    } catch (...) {
        // An exception leaving a noexcept function would end the program at once, so every failure
        // becomes false here.
        return false;
    }
}

void SessionCommands::offerRecovery()
{
    const QString file = recoveryFile();
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    // Offered once, whatever comes of it: a damaged copy is not offered again.
    struct RemovedAfterwards
    {
        // The destructor runs on every way out, also when openFile throws. The path is declared
        // before the guard and so outlives it.
        const QString &file;
        ~RemovedAfterwards() { QFile::remove(file); }
    } removed{file};
    const MessageAnswer answer =
        m_dialogs.messageBox(QStringLiteral("Die letzte Sitzung wurde nicht gespeichert. "
                                            "Wiederherstellen?"),
                             MessageKind::Confirmation, MessageButtons::YesNo);
    // Still unsaved once shown: it came from no file of the user's.
    if (answer == MessageAnswer::Yes && openFile(file))
        m_session.setModified(true);
}

/*
 * Turns the state of the session into a worksheet and sends it to the printer or into a PDF file.
 * print() and savePdf() start alike: content() gathers the sheet, withinPages() measures it, and
 * each of the two shows its own message when it refuses, so the callers then simply return. Only
 * after both have passed are pages drawn, with a progress display through which the user can
 * cancel. File output goes through FileCommands::saveBytes once the bytes are complete, and the
 * status bar then names the file.
 */
#include "WorksheetCommands.h"

#include "CommandSettings.h"
#include "FileCommands.h"
#include "PuzzleSession.h"
#include "Worksheet.h"
#include "analysis/Encoding.h"
#include "analysis/FrequencyCount.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/FileMessages.h"
#include "platform/QtText.h"
#include "platform/TextBox.h"
#include "text/FileError.h"
#include "text/PlatformError.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>

#include <QStatusBar>

WorksheetCommands::WorksheetCommands(Dialogs &dialogs, const CommandSettings &settings,
                                     const PuzzleSession &session, QStatusBar &status)
    : m_dialogs(dialogs), m_settings(settings), m_session(session), m_status(status)
{
}

std::optional<WorksheetContent> WorksheetCommands::content(bool solution) const
{
    // Three cases follow: the box holds the plain text of a known encoding, it holds code text, or
    // neither. In the last case codeText and answer both stay empty, and one of the two checks
    // below ends the call with a message.
    Text left = readBoxText(m_session.codeBox());
    Text codeText;
    std::optional<WorksheetContent::Solution> answer;
    if (const auto encoding = m_session.encodingOf(left)) {
        // The left box holds the plain text of the last encoding: the solution.
        const Text alphabet = toText(encoding->codeAlphabet);
        // The code text is encoded afresh from the plain text and the encoding's alphabet, not
        // read from the right box. `left` may be moved from here because encodingOf() has already
        // looked at it.
        codeText = std::move(encodeWithAlphabet(std::move(left), alphabet).coded);
        answer = WorksheetContent::Solution{alphabetCells(alphabet), encoding->chosenBy};
    } else if (!m_settings.encoding()) {
        // When decoding, the left box is the code text itself. The row's cells count as a solution
        // only while the right box shows a decoding.
        codeText = std::move(left);
        if (m_session.rightBox() == PuzzleSession::RightBox::Decoding)
            answer = WorksheetContent::Solution{m_session.row().cells(), QString()};
    }
    if (solution && !answer) {
        m_dialogs.messageBox(QStringLiteral("Für ein Lösungsblatt fehlt die Lösung: erst einen "
                                            "Text codieren oder einen Geheimtext decodieren."),
                             MessageKind::Information, MessageButtons::Ok);
        return std::nullopt;
    }
    WorksheetContent content;
    // Capitals come before the count, so that the ranked characters are those of the text as it is
    // printed.
    content.codeText = toUpper(std::move(codeText));
    content.alphabet = m_settings.alphabet();
    content.counts = rankCharacters(content.codeText, m_settings.alphabet());
    if (content.counts.empty()) {
        m_dialogs.messageBox(QStringLiteral("Es gibt noch keinen Geheimtext für das Arbeitsblatt: "
                                            "erst mit Start codieren."),
                             MessageKind::Information, MessageButtons::Ok);
        return std::nullopt;
    }
    content.plainRow = plainAlphabetCells();
    // An answer may be known for a pupils' sheet too. It is attached only on request, since a
    // filled `solution` makes the drawing print the key.
    if (solution)
        content.solution = std::move(answer);
    const CodeRowState &row = m_session.row();
    // The index is the plain letter: if the cell under "c" is fixed to X, fixedCells[2] becomes X.
    // Cells that are filled but not fixed are left out, so the pupils' sheet doesn't give them
    // away.
    for (std::size_t c = 0; c < 26; ++c) {
        if (row.fixed()[c])
            content.fixedCells[c] = row.cells()[c];
    }
    return content;
}

void WorksheetCommands::saved(const QString &fileName)
{
    m_status.showMessage(QStringLiteral("Arbeitsblatt gespeichert: %1").arg(fileName));
}

// Past the most pages a sheet may have, or when the user cancels the
// drawing, nothing is printed or saved.
bool WorksheetCommands::withinPages(const WorksheetContent &sheet) const
{
    // The writer serves only to measure, and its output is dropped with the buffer. The buffer is
    // declared first because the writer keeps a pointer to it and must be destroyed before it.
    QBuffer nowhere;
    nowhere.open(QIODevice::WriteOnly);
    QPdfWriter measure(&nowhere);
    measure.setResolution(pdfDotsPerInch);
    try {
        // The count itself is not needed, only whether it raises TooManyPages: 300 pages pass, 301
        // do not.
        worksheetPageCount(measure, sheet);
        return true;
    } catch (const TooManyPages &) {
        m_dialogs.messageBox(QStringLiteral("Das Arbeitsblatt hätte mehr als %1 Seiten. "
                                            "Für einen so langen Text gibt es kein Arbeitsblatt.")
                                 .arg(maxWorksheetPages),
                             MessageKind::Information, MessageButtons::Ok);
        return false;
    }
}

void WorksheetCommands::print(bool solution)
{
    const std::optional<WorksheetContent> sheet = content(solution);
    if (!sheet || !withinPages(*sheet))
        return;
    const std::unique_ptr<Progress> progress =
        m_dialogs.progress(QStringLiteral("Das Arbeitsblatt wird gezeichnet…"));
    // Without a progress display there is nothing to cancel with, so the drawing goes on.
    const WorksheetProgress told = [&progress](int done, int total) {
        return !progress || progress->step(done, total);
    };
    bool cancelled = false;
    const PrintOutcome printed = m_dialogs.printWithPreview([&](QPagedPaintDevice &device) {
        // The cancel is caught inside the callback and kept in a flag, so it doesn't travel
        // through the printing code that called it. If the callback runs again afterwards, it
        // draws nothing.
        if (cancelled)
            return;
        try {
            paintWorksheet(device, *sheet, told);
        } catch (const WorksheetCancelled &) {
            cancelled = true;
        }
    });
    // After a cancel the outcome no longer counts: no file is written and no failure is reported.
    if (cancelled)
        return;
    if (printed.kind == PrintOutcome::Kind::ToFile) {
        BusyCursor busy;
        FileCommands::saveBytes(printed.fileName, printed.pdf);
        saved(printed.fileName);
    } else if (printed.kind == PrintOutcome::Kind::NotAFile) {
        // Raised as a PlatformError with the wording of the other file errors. toStdString()
        // yields UTF-8, which runCommand() expects in what().
        throw PlatformError(
            fileErrorMessage(FileError(FileError::Operation::Create,
                                       QFile::encodeName(printed.fileName).toStdString(), EINVAL,
                                       FileError::Reason::NotRegularFile),
                             printed.fileName)
                .toStdString());
    } else if (printed.kind == PrintOutcome::Kind::Failed) {
        throw PlatformError("Das Arbeitsblatt konnte nicht gedruckt werden.");
    }
}

void WorksheetCommands::savePdf(bool solution)
{
    const std::optional<WorksheetContent> sheet = content(solution);
    if (!sheet || !withinPages(*sheet))
        return;
    // The name is asked for only when the sheet exists and fits, so nobody picks a file for a
    // sheet that is then refused.
    const auto fileName = m_dialogs.saveFileName(
        {{QStringLiteral("PDF-Dateien (*.pdf)")}, QStringLiteral("pdf"), true});
    if (!fileName)
        return;
    BusyCursor busy;
    const std::unique_ptr<Progress> progress =
        m_dialogs.progress(QStringLiteral("Das Arbeitsblatt wird gezeichnet…"));
    QByteArray pdf;
    try {
        pdf = worksheetPdf(*sheet, [&progress](int done, int total) {
            return !progress || progress->step(done, total);
        });
    } catch (const WorksheetCancelled &) {
        return; // nothing saved, the old file as it was
    }
    FileCommands::saveBytes(*fileName, pdf);
    saved(*fileName);
}

#include "WorksheetCommands.h"

#include "CipherCommands.h"
#include "CodeTextRow.h"
#include "CommandSettings.h"
#include "FileCommands.h"
#include "Worksheet.h"
#include "analysis/FrequencyCount.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/TextBox.h"
#include "text/PlatformError.h"

#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextDocument>

WorksheetCommands::WorksheetCommands(Dialogs &dialogs, const CommandSettings &settings,
                                     const QPlainTextEdit &codeBox,
                                     const QPlainTextEdit &original, const CodeTextRow &codeRow,
                                     const CipherCommands &cipher, QStatusBar &status)
    : m_dialogs(dialogs), m_settings(settings), m_codeBox(codeBox), m_original(original),
      m_codeRow(codeRow), m_cipher(cipher), m_status(status)
{
}

std::optional<WorksheetContent> WorksheetCommands::content() const
{
    // After encoding, the left box holds the plain text: the solution.
    const bool encoded = m_cipher.rightBox() == CipherCommands::RightBox::Encoding;
    if ((encoded && m_original.document()->isEmpty()) || (!encoded && m_settings.encoding())) {
        m_dialogs.messageBox(QStringLiteral("Es gibt noch keinen Geheimtext für das Arbeitsblatt: "
                                            "erst mit Start codieren."),
                             MessageKind::Information, MessageButtons::Ok);
        return std::nullopt;
    }
    WorksheetContent content;
    content.codeText = toUpper(readBoxText(encoded ? m_original : m_codeBox));
    content.alphabet = m_settings.alphabet();
    content.counts = rankCharacters(content.codeText, m_settings.alphabet());
    content.plainRow = plainAlphabetCells();
    const Cells cells = m_codeRow.cells();
    for (std::size_t c = 0; c < 26; ++c) {
        if (m_codeRow.fixed()[c])
            content.fixedCells[c] = cells[c];
    }
    return content;
}

void WorksheetCommands::saved(const QString &fileName)
{
    m_status.showMessage(QStringLiteral("Arbeitsblatt gespeichert: %1").arg(fileName));
}

void WorksheetCommands::print()
{
    const std::optional<WorksheetContent> sheet = content();
    if (!sheet)
        return;
    const PrintOutcome printed = m_dialogs.printWithPreview(
        [&sheet](QPagedPaintDevice &device) { paintWorksheet(device, *sheet); });
    if (printed.kind == PrintOutcome::Kind::ToFile) {
        BusyCursor busy;
        FileCommands::saveBytes(printed.fileName, printed.pdf);
        saved(printed.fileName);
    } else if (printed.kind == PrintOutcome::Kind::Failed) {
        throw PlatformError("Das Arbeitsblatt konnte nicht gedruckt werden.");
    }
}

void WorksheetCommands::savePdf()
{
    const std::optional<WorksheetContent> sheet = content();
    if (!sheet)
        return;
    const auto fileName = m_dialogs.saveFileName(
        {{QStringLiteral("PDF-Dateien (*.pdf)")}, QStringLiteral("pdf"), true});
    if (!fileName)
        return;
    BusyCursor busy;
    FileCommands::saveBytes(*fileName, worksheetPdf(*sheet));
    saved(*fileName);
}

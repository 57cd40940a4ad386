#include "WorksheetCommands.h"

#include "CodeTextRow.h"
#include "CommandSettings.h"
#include "FileCommands.h"
#include "Worksheet.h"
#include "analysis/FrequencyCount.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/TextBox.h"
#include "text/PlatformError.h"

WorksheetCommands::WorksheetCommands(Dialogs &dialogs, const CommandSettings &settings,
                                     const QPlainTextEdit &codeBox, const CodeTextRow &codeRow)
    : m_dialogs(dialogs), m_settings(settings), m_codeBox(codeBox), m_codeRow(codeRow)
{
}

WorksheetContent WorksheetCommands::content() const
{
    WorksheetContent content;
    content.codeText = toUpper(readBoxText(m_codeBox));
    content.counts = rankCharacters(content.codeText, m_settings.alphabet());
    content.plainRow = plainAlphabetCells();
    const Cells cells = m_codeRow.cells();
    for (std::size_t c = 0; c < 26; ++c) {
        if (m_codeRow.fixed()[c])
            content.fixedCells[c] = cells[c];
    }
    return content;
}

void WorksheetCommands::print()
{
    const WorksheetContent sheet = content();
    const PrintOutcome printed = m_dialogs.printWithPreview(
        [&sheet](QPagedPaintDevice &device) { paintWorksheet(device, sheet); });
    if (printed.kind == PrintOutcome::Kind::ToFile) {
        BusyCursor busy;
        FileCommands::saveBytes(printed.fileName, printed.pdf);
    } else if (printed.kind == PrintOutcome::Kind::Failed) {
        throw PlatformError("Das Arbeitsblatt konnte nicht gedruckt werden.");
    }
}

void WorksheetCommands::savePdf()
{
    const auto fileName = m_dialogs.saveFileName(
        {{QStringLiteral("PDF-Dateien (*.pdf)")}, QStringLiteral("pdf"), true});
    if (!fileName)
        return;
    BusyCursor busy;
    FileCommands::saveBytes(*fileName, worksheetPdf(content()));
}

#pragma once

#include <optional>

class CipherCommands;
class CodeTextRow;
class CommandSettings;
class Dialogs;
class QPlainTextEdit;
class QString;
class QStatusBar;
struct WorksheetContent;

// Arbeitsblatt drucken… and Arbeitsblatt als PDF speichern…: the worksheet
// of the code text, in capitals, counted as Zählen counts, with the cells
// the user fixed. The code text is the left box's, unless the right box
// holds a text this window encoded: a sheet never shows the solution. A
// print to a PDF file and the PDF are saved as every file is.
class WorksheetCommands
{
public:
    WorksheetCommands(Dialogs &dialogs, const CommandSettings &settings,
                      const QPlainTextEdit &codeBox, const QPlainTextEdit &original,
                      const CodeTextRow &codeRow, const CipherCommands &cipher,
                      QStatusBar &status);

    void print();
    void savePdf();

private:
    // Empty, after the message, when there is no code text to hand out yet.
    std::optional<WorksheetContent> content() const;
    // Where a worksheet went, in the status bar.
    void saved(const QString &fileName);

    Dialogs &m_dialogs;
    const CommandSettings &m_settings;
    const QPlainTextEdit &m_codeBox;
    const QPlainTextEdit &m_original;
    const CodeTextRow &m_codeRow;
    const CipherCommands &m_cipher;
    QStatusBar &m_status;
};

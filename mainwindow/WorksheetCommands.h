#pragma once

class CodeTextRow;
class CommandSettings;
class Dialogs;
class QPlainTextEdit;
struct WorksheetContent;

// Arbeitsblatt drucken… and Arbeitsblatt als PDF speichern…: the worksheet
// of the code text as it stands, in capitals, counted as Zählen counts,
// with the cells the user fixed. A print to a PDF file and the PDF are
// saved as every file is.
class WorksheetCommands
{
public:
    WorksheetCommands(Dialogs &dialogs, const CommandSettings &settings,
                      const QPlainTextEdit &codeBox, const CodeTextRow &codeRow);

    void print();
    void savePdf();

private:
    WorksheetContent content() const;

    Dialogs &m_dialogs;
    const CommandSettings &m_settings;
    const QPlainTextEdit &m_codeBox;
    const CodeTextRow &m_codeRow;
};

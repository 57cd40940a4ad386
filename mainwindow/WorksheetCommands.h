#pragma once

#include <optional>

class CommandSettings;
class Dialogs;
class PuzzleSession;
class QString;
class QStatusBar;
struct WorksheetContent;

// Arbeitsblatt drucken… and Arbeitsblatt als PDF speichern…: the worksheet
// of the session's code text, in capitals, counted as Zählen counts, with
// the cells the user fixed. While the left box holds the plain text of the
// session's last encoding, the code text is that encoding's, whatever came
// between (Start under either mode, undo): a sheet never shows the
// solution. A print to a PDF file and the PDF are saved as every file is.
class WorksheetCommands
{
public:
    WorksheetCommands(Dialogs &dialogs, const CommandSettings &settings,
                      const PuzzleSession &session, QStatusBar &status);

    // The sheet for the pupils, or with `solution` the teacher's answer
    // sheet: only from a session that knows the plain text (its last
    // encoding, or a decoding shown in the right box).
    void print(bool solution = false);
    void savePdf(bool solution = false);

private:
    // Empty, after the message, when there is no code text to hand out yet,
    // or no solution to show.
    std::optional<WorksheetContent> content(bool solution) const;
    bool withinPages(const WorksheetContent &sheet) const;
    // Where a worksheet went, in the status bar.
    void saved(const QString &fileName);

    Dialogs &m_dialogs;
    const CommandSettings &m_settings;
    const PuzzleSession &m_session;
    QStatusBar &m_status;
};

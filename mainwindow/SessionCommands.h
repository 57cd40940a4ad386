#pragma once

#include <QString>

class ChartFeed;
class Dialogs;
class PuzzleSession;
struct SessionRecord;

// Extras → Sitzung speichern… and Sitzung öffnen…: the whole puzzle in a
// file NAME.glyphomat (session/SessionFile), saved as every file is, and
// the recovery file a termination signal leaves in the cache folder, which
// the next start offers.
class SessionCommands
{
public:
    SessionCommands(Dialogs &dialogs, PuzzleSession &session, ChartFeed &chart);

    void save();
    // False when no file was chosen, or the reading not waited for.
    bool open();
    // Reads and shows a file; the window is left as it was when it is
    // refused, or when the user stops waiting with Esc (false).
    bool openFile(const QString &fileName);

    // What SIGTERM and SIGHUP do before the window goes: an unsaved session
    // is written to the recovery file. Never throws; false when it failed.
    bool writeRecovery() noexcept;
    // At start: a recovery file is offered ("Wiederherstellen?"), then removed.
    void offerRecovery();
    // ~/.cache/Glyphomat/wiederherstellen.glyphomat, or empty without a cache folder.
    static QString recoveryFile();

private:
    void show(const SessionRecord &record);

    Dialogs &m_dialogs;
    PuzzleSession &m_session;
    ChartFeed &m_chart;
};

#pragma once

#include "analysis/keysearch/KeySearch.h"

#include <QString>

#include <optional>

class ChartFeed;
class CipherCommands;
class CodeRowState;
class CommandSettings;
class Dialogs;
class QPlainTextEdit;
class QStatusBar;

// Automatisch lösen and Einen Buchstaben verraten: the key search on the
// row as it stands, off the window's thread, then decoding as Start does.
// Lösen fills the free cells and marks those it is unsure of; Tipp writes
// only the cell the search is surest of among those the row shows otherwise.
class SolvingCommands
{
public:
    SolvingCommands(Dialogs &dialogs, const CommandSettings &settings,
                    const QPlainTextEdit &codeBox, CodeRowState &codeRow, ChartFeed &chart,
                    CipherCommands &cipher, QStatusBar &status);

    void solve();
    void revealOne();
    // "3 Zellen unsicher (orange)" in the status bar, following the row.
    void showUnsureCount();

private:
    std::optional<KeySearchResult> searchRow(TextView capitals);

    Dialogs &m_dialogs;
    const CommandSettings &m_settings;
    const QPlainTextEdit &m_codeBox;
    CodeRowState &m_codeRow;
    ChartFeed &m_chart;
    CipherCommands &m_cipher;
    QStatusBar &m_status;
    // The status bar tells the unsure cells, after Lösen, until another
    // message takes its place: the count follows every change of the row.
    bool m_tellingUnsure = false;
    QString m_unsureMessage;
};

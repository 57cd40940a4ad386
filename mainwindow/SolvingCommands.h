#pragma once

#include "analysis/keysearch/KeySearch.h"

#include <optional>

class ChartFeed;
class CipherCommands;
class CodeTextRow;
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
                    const QPlainTextEdit &codeBox, CodeTextRow &codeRow, ChartFeed &chart,
                    CipherCommands &cipher, QStatusBar &status);

    void solve();
    void revealOne();

private:
    std::optional<KeySearchResult> searchRow(TextView capitals);

    Dialogs &m_dialogs;
    const CommandSettings &m_settings;
    const QPlainTextEdit &m_codeBox;
    CodeTextRow &m_codeRow;
    ChartFeed &m_chart;
    CipherCommands &m_cipher;
    QStatusBar &m_status;
};

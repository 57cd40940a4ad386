#pragma once

#include "text/Text.h"

#include <QString>

#include <optional>

class ChartFeed;
class CodeRowState;
class CommandSettings;
class Dialogs;
class PuzzleSession;
class QLineEdit;
class QPlainTextEdit;

// Zählen, Start (decoding or encoding) and encoding with a keyword. Each
// reads the controls it needs once, hands plain values to analysis/ and
// writes the results back once.
//
// Once the right box shows a decoding, it follows the row: every change of
// the row, undo and redo included, decodes again as Start would.
class CipherCommands
{
public:
    CipherCommands(Dialogs &dialogs, const CommandSettings &settings, PuzzleSession &session,
                   QLineEdit &frequencyOrder, ChartFeed &chart);

    void count();
    void start();
    void decode();
    // For the commands that change the row and want its decoding shown
    // (Lösen, Tipp, a word pattern), once their change is complete: decodes
    // unless the right box shows this row's decoding already. `codeText`
    // is CodeBox as readBoxString read it, so that it is not read again.
    void showDecoding(QString &&codeText);
    void encodeWithStartNumber();
    void encodeWithKeyword();
    // Extras → Umlaute umschreiben, for Start with Codieren (off at start).
    void setSpellUmlauts(bool spell) { m_spellUmlauts = spell; }

private:
    // After each complete change of the row.
    void followRow();
    void decode(QString &&codeText);
    void decode(Text codeText); // a text the in-place path cannot take
    void beginDecoding();
    void writeBoxes(std::optional<Text> left, Text right);
    // A Text or a QString, taken.
    template <typename String>
    void writeRightBox(String &&right);
    void writeRightBoxRaw(QString &&raw); // readBoxRaw's kind of string
    void decoded();
    void beginEncoding();
    void encodeWith(const Text &codeAlphabet, const QString &chosenBy, bool spellUmlauts);

    Dialogs &m_dialogs;
    const CommandSettings &m_settings;
    PuzzleSession &m_session;
    CodeRowState &m_row;
    QPlainTextEdit &m_codeBox;
    QPlainTextEdit &m_original;
    QPlainTextEdit &m_report;
    QLineEdit &m_frequencyOrder;
    ChartFeed &m_chart;
    // The revisions of the row and the code text the right box's decoding shows.
    bool showsCurrentDecoding() const;
    unsigned m_decodedRevision = 0;
    int m_decodedText = -1;
    bool m_spellUmlauts = false;
};

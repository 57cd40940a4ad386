#include "CipherCommands.h"

#include "ChartFeed.h"
#include "CodeRowState.h"
#include "CommandSettings.h"
#include "PuzzleSession.h"
#include "analysis/Decoding.h"
#include "analysis/Encoding.h"
#include "analysis/FrequencyCount.h"
#include "analysis/KeywordAlphabet.h"
#include "analysis/UmlautSpelling.h"
#include "platform/BusyCursor.h"
#include "platform/CommandGuard.h"
#include "platform/Dialogs.h"
#include "platform/QtText.h"
#include "platform/TextBox.h"
#include "text/IntegerParse.h"
#include "text/PlatformError.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>

namespace {

using RightBox = PuzzleSession::RightBox;

const QString umlautChoice = QStringLiteral("Umlaute umschreiben (ä → ae, ö → oe, ü → ue, ß → ss)");

} // namespace

CipherCommands::CipherCommands(Dialogs &dialogs, const CommandSettings &settings,
                               PuzzleSession &session, QLineEdit &frequencyOrder,
                               ChartFeed &chart)
    : m_dialogs(dialogs), m_settings(settings), m_session(session), m_row(session.row()),
      m_codeBox(session.codeBox()), m_original(session.resultBox()),
      m_report(session.reportBox()), m_frequencyOrder(frequencyOrder), m_chart(chart)
{
    QObject::connect(&m_row, &CodeRowState::settled, &m_session, [this] {
        runCommand(m_dialogs, [this] { followRow(); });
    });
}

void CipherCommands::count()
{
    BusyCursor busy;
    // Block and line separators are never counted, so the raw text serves as it is.
    const QString codeText = readBoxRaw(m_codeBox);
    const auto ranking = rankCharacters(viewOf(codeText), m_settings.alphabet());
    const Text typed = toText(m_frequencyOrder.text());
    const Text order = effectiveFrequencyOrder(typed, m_settings.description());

    // A count that stops at a missing letter leaves the report and the row
    // empty and the order completed; the chart keeps the last good count.
    m_report.clear();
    if (order != typed)
        m_frequencyOrder.setText(toQString(order));
    if (const auto missing = firstMissingLetter(order)) {
        m_row.rewrite(Cells{});
        m_dialogs.messageBox(QStringLiteral("das %1 fehlt!").arg(QChar(*missing)),
                             MessageKind::Error, MessageButtons::Ok);
        return;
    }
    m_row.rewrite(proposeCells(ranking, order));
    writeBoxText(m_report, reportText(ranking));
    m_chart.counted(ranking, viewOf(codeText));
}

void CipherCommands::start()
{
    if (m_settings.encoding())
        encodeWithStartNumber();
    else
        decode();
}

// A code text in capitals, the usual case, is decoded in the string read
// from the box, as the box holds it, and written back from it: on a large
// text each copy or pass saved is a few per cent of the command.
void CipherCommands::decode()
{
    BusyCursor busy;
    QString raw = readBoxRaw(m_codeBox);
    const Cells &cells = m_row.cells();
    const bool cellsKeepBreaks = std::none_of(cells.begin(), cells.end(), [](const Text &cell) {
        return std::any_of(cell.begin(), cell.end(), isRawBreak);
    });
    if (cellsKeepBreaks && decodeCapitalsInPlace(unitsOf(raw), cells)) {
        beginDecoding();
        writeRightBoxRaw(std::move(raw));
        decoded();
        return;
    }
    decode(fromBoxRaw(std::move(raw)));
}

void CipherCommands::decode(QString &&text)
{
    if (!decodeCapitalsInPlace(unitsOf(text), m_row.cells())) {
        decode(toText(text));
        return;
    }
    beginDecoding();
    writeRightBox(std::move(text));
    decoded();
}

void CipherCommands::decode(Text codeText)
{
    beginDecoding();
    Decoding result = decodeWithCells(std::move(codeText), m_row.cells());
    writeBoxes(std::move(result.capitals), std::move(result.decoded));
    decoded();
}

void CipherCommands::beginDecoding()
{
    m_session.setEncodingCaptions(false);
    m_original.clear();
    m_session.setRightBox(RightBox::Nothing); // should the right box fail, it shows nothing
}

void CipherCommands::decoded()
{
    m_decodedRevision = m_row.revision();
    m_decodedText = m_codeBox.document()->revision();
    m_session.setRightBox(RightBox::Decoding);
}

// The left box is rewritten only where the command changed it: an unchanged
// box would only cost time and lose the user's cursor and undo history.
void CipherCommands::writeBoxes(std::optional<Text> left, Text right)
{
    if (left)
        writeBoxText(m_codeBox, std::move(*left));
    writeRightBox(std::move(right));
}

// Should the right box fail, the session says it shows nothing.
template <typename String>
void CipherCommands::writeRightBox(String &&right)
{
    m_session.setRightBox(RightBox::Nothing);
    writeBoxText(m_original, std::forward<String>(right));
}

void CipherCommands::writeRightBoxRaw(QString &&raw)
{
    m_session.setRightBox(RightBox::Nothing);
    writeBoxRaw(m_original, std::move(raw));
}

void CipherCommands::followRow()
{
    if (m_session.rightBox() == RightBox::Decoding && !showsCurrentDecoding()) {
        BusyCursor busy;
        decode();
    }
}

bool CipherCommands::showsCurrentDecoding() const
{
    return m_decodedRevision == m_row.revision()
           && m_decodedText == m_codeBox.document()->revision();
}

void CipherCommands::showDecoding(QString &&codeText)
{
    if (m_session.rightBox() == RightBox::Decoding && showsCurrentDecoding())
        return;
    decode(std::move(codeText));
}

// Encoding leaves the session as Start with Codieren does.
void CipherCommands::beginEncoding()
{
    m_original.clear();
    m_session.setRightBox(RightBox::Nothing);
    m_session.setLastEncoding(std::nullopt);
    m_session.setMode(PuzzleSession::Mode::Codieren);
    m_session.setEncodingCaptions(true);
}

void CipherCommands::encodeWithStartNumber()
{
    BusyCursor busy;
    beginEncoding();
    const Text pool = letterPool(m_settings.alphabet());

    const auto typed = m_dialogs.inputBox(QStringLiteral("Zufallsalfabet"),
                                          QStringLiteral("Gib deine Startzahl ein"),
                                          QString::number(defaultStartNumber));
    const std::int32_t startNumber = typed ? strToInt(toText(*typed)) : fallbackStartNumber;
    encodeWith(drawCodeAlphabet(startNumber, pool), QStringLiteral("Startzahl %1").arg(startNumber),
               m_spellUmlauts);
}

// Encoding once the code alphabet is known: the row shows it under the plain one.
void CipherCommands::encodeWith(const Text &codeAlphabet, const QString &chosenBy,
                                bool spellUmlauts)
{
    m_row.rewrite(alphabetCells(codeAlphabet));

    // A plain text in lower case is coded in the string read from the box,
    // as the box holds it (no code alphabet holds its breaks); any other is
    // lower-cased there, for the left box, and coded beside it.
    QString raw = readBoxRaw(m_codeBox);
    // Spelt out, the plain text in the left box is the one encoded.
    bool spelt = false;
    if (spellUmlauts) {
        if (std::optional<Text> spelling = spellOutUmlauts(viewOf(raw))) {
            raw = toQString(*spelling);
            spelt = true;
        }
    }
    const PuzzleSession::Encoding made{toQString(codeAlphabet), chosenBy,
                                       textFingerprint(viewOf(raw))};
    if (!spelt && encodeLowerCaseInPlace(unitsOf(raw), codeAlphabet)) {
        writeRightBoxRaw(std::move(raw));
    } else {
        QString coded(raw.size(), Qt::Uninitialized);
        encodeLowerCasing(unitsOf(raw), unitsOf(coded), codeAlphabet);
        writeBoxRaw(m_codeBox, std::move(raw));
        writeRightBoxRaw(std::move(coded));
    }
    m_session.setLastEncoding(made);
    m_session.setRightBox(RightBox::Encoding);
}

void CipherCommands::encodeWithKeyword()
{
    bool spell = true; // a keyword's own umlauts are spelt out too
    const auto typed = m_dialogs.inputBoxWithChoice(
        QStringLiteral("Schlüsselwort"),
        QStringLiteral("Gib ein Schlüsselwort oder eine Verschiebung (1–25) ein"), QString(),
        umlautChoice, spell);
    if (!typed)
        return;
    const auto codeAlphabet = keywordAlphabet(toText(*typed));
    if (!codeAlphabet) {
        throw PlatformError(
            QStringLiteral("'%1' ist weder ein Schlüsselwort noch eine Verschiebung von 1 bis 25.")
                .arg(*typed)
                .toStdString());
    }
    // The plain alphabet as the code one would give the plain text as code text.
    if (*codeAlphabet == TextView(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        m_dialogs.messageBox(
            QStringLiteral("Das Schlüsselwort '%1' lässt das Alphabet unverändert.").arg(*typed),
            MessageKind::Error, MessageButtons::Ok);
        return;
    }
    BusyCursor busy;
    beginEncoding();
    const QString trimmed = typed->trimmed();
    bool isShift = false;
    const int shift = trimmed.toInt(&isShift);
    encodeWith(*codeAlphabet,
               isShift ? QStringLiteral("Verschiebung um %1").arg(shift)
                       : QStringLiteral("Schlüsselwort „%1“").arg(trimmed),
               spell);
}

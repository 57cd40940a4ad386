#include "CipherCommands.h"

#include "ChartFeed.h"
#include "CodeTextRow.h"
#include "CommandSettings.h"
#include "analysis/Decoding.h"
#include "analysis/Encoding.h"
#include "analysis/FrequencyCount.h"
#include "analysis/KeywordAlphabet.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/QtText.h"
#include "platform/TextBox.h"
#include "text/IntegerParse.h"
#include "text/PlatformError.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>

namespace {

const QString captionCode = QStringLiteral("codierte Daten");
const QString captionOriginal = QStringLiteral("Original");

// Labels grow and shrink with their captions from the top left corner, so
// "codierte Daten" is not cut off where "Original" stood.
void setCaption(QLabel &label, const QString &caption)
{
    label.setText(caption);
    label.adjustSize();
}

} // namespace

CipherCommands::CipherCommands(Dialogs &dialogs, const CommandSettings &settings,
                               const CipherForm &form, ChartFeed &chart)
    : m_dialogs(dialogs), m_settings(settings), m_form(form), m_chart(chart)
{
}

// Encoding swaps the captions: the left box holds the original then.
void CipherCommands::setBoxCaptions(bool encoding)
{
    const QString &left = encoding ? captionOriginal : captionCode;
    const QString &right = encoding ? captionCode : captionOriginal;
    setCaption(m_form.codeCaption, left);
    setCaption(m_form.originalCaption, right);
    m_form.codeBox.setAccessibleName(left);
    m_form.original.setAccessibleName(right);
}

void CipherCommands::count()
{
    BusyCursor busy;
    // Block and line separators are never counted, so the raw text serves as it is.
    const QString codeText = m_form.codeBox.document()->toRawText();
    const auto ranking = rankCharacters(viewOf(codeText), m_settings.alphabet());
    const Text typed = toText(m_form.frequencyOrder.text());
    const Text order = effectiveFrequencyOrder(typed, m_settings.language());

    // A count that stops at a missing letter leaves the report and the row
    // empty and the order completed; the chart keeps the last good count.
    m_form.report.clear();
    if (order != typed)
        m_form.frequencyOrder.setText(toQString(order));
    if (const auto missing = firstMissingLetter(order)) {
        m_form.codeRow.rewrite(Cells{});
        m_dialogs.messageBox(QStringLiteral("das %1 fehlt!").arg(QChar(*missing)),
                             MessageKind::Error, MessageButtons::Ok);
        return;
    }
    m_form.codeRow.rewrite(proposeCells(ranking, order));
    writeBoxText(m_form.report, reportText(ranking));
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
    QString raw = readBoxRaw(m_form.codeBox);
    const Cells &cells = m_form.codeRow.cells();
    const bool cellsKeepBreaks = std::none_of(cells.begin(), cells.end(), [](const Text &cell) {
        return std::any_of(cell.begin(), cell.end(), isRawBreak);
    });
    if (cellsKeepBreaks && decodeCapitalsInPlace(unitsOf(raw), cells)) {
        beginDecoding();
        writeRightBoxRaw(std::move(raw), RightBox::Decoding);
        return;
    }
    decode(fromBoxRaw(std::move(raw)));
}

void CipherCommands::decode(QString &&text)
{
    if (!decodeCapitalsInPlace(unitsOf(text), m_form.codeRow.cells())) {
        decode(toText(text));
        return;
    }
    beginDecoding();
    writeRightBox(std::move(text), RightBox::Decoding);
}

void CipherCommands::decode(Text codeText)
{
    beginDecoding();
    Decoding result = decodeWithCells(std::move(codeText), m_form.codeRow.cells());
    writeBoxes(std::move(result.capitals), std::move(result.decoded), RightBox::Decoding);
}

void CipherCommands::beginDecoding()
{
    setBoxCaptions(false);
    m_form.original.clear();
    m_rightBox = RightBox::Nothing; // should the right box fail, it shows nothing
}

// The left box is rewritten only where the command changed it: an unchanged
// box would only cost time and lose the user's cursor and undo history.
void CipherCommands::writeBoxes(std::optional<Text> left, Text right, RightBox shows)
{
    if (left)
        writeBoxText(m_form.codeBox, std::move(*left));
    writeRightBox(std::move(right), shows);
}

template <typename String>
void CipherCommands::writeRightBox(String &&right, RightBox shows)
{
    m_rightBox = RightBox::Nothing; // should the right box fail, it shows nothing
    writeBoxText(m_form.original, std::forward<String>(right));
    m_rightBox = shows;
}

void CipherCommands::writeRightBoxRaw(QString &&raw, RightBox shows)
{
    m_rightBox = RightBox::Nothing;
    writeBoxRaw(m_form.original, std::move(raw));
    m_rightBox = shows;
}

void CipherCommands::followRow()
{
    if (m_rightBox == RightBox::Decoding && !m_settings.encoding())
        decode();
}

void CipherCommands::encodeWithStartNumber()
{
    BusyCursor busy;
    m_form.original.clear();
    m_rightBox = RightBox::Nothing;
    setBoxCaptions(true);
    const Text pool = letterPool(m_settings.alphabet());

    const auto typed = m_dialogs.inputBox(QStringLiteral("Zufallsalfabet"),
                                          QStringLiteral("Gib deine Startzahl ein"),
                                          QString::number(defaultStartNumber));
    const std::int32_t startNumber = typed ? strToInt(toText(*typed)) : fallbackStartNumber;
    encodeWith(drawCodeAlphabet(startNumber, pool));
}

// Encoding once the code alphabet is known: the row shows it under the plain one.
void CipherCommands::encodeWith(const Text &codeAlphabet)
{
    m_form.codeRow.rewrite(alphabetCells(codeAlphabet));

    // A plain text in lower case is coded in the string read from the box,
    // as the box holds it (no code alphabet holds its breaks); any other is
    // lower-cased there, for the left box, and coded beside it.
    QString raw = readBoxRaw(m_form.codeBox);
    if (encodeLowerCaseInPlace(unitsOf(raw), codeAlphabet)) {
        writeRightBoxRaw(std::move(raw), RightBox::Encoding);
        return;
    }
    QString coded(raw.size(), Qt::Uninitialized);
    encodeLowerCasing(unitsOf(raw), unitsOf(coded), codeAlphabet);
    writeBoxRaw(m_form.codeBox, std::move(raw));
    writeRightBoxRaw(std::move(coded), RightBox::Encoding);
}

void CipherCommands::encodeWithKeyword()
{
    const auto typed = m_dialogs.inputBox(
        QStringLiteral("Schlüsselwort"),
        QStringLiteral("Gib ein Schlüsselwort oder eine Verschiebung (1–25) ein"), QString());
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
    m_form.original.clear();
    m_rightBox = RightBox::Nothing;
    setBoxCaptions(true);
    encodeWith(*codeAlphabet);
}

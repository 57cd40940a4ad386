/*
 * Keeps the state of one puzzle and lets the window follow it by signals. The setters pass through
 * changeTo(), so a signal goes out only when a value really differs, and those for the user's
 * settings also mark the session as modified. record() gathers boxes, settings and row into a
 * SessionRecord; show() puts one back through the same setters, so the views follow a loaded
 * session as they follow a command. show() has to clear the modified flag last, because its own
 * steps set it.
 */
#include "PuzzleSession.h"

#include "platform/QtText.h"
#include "platform/TextBox.h"

#include <QPlainTextEdit>
#include <QUndoStack>

PuzzleSession::PuzzleSession(QPlainTextEdit &codeBox, QPlainTextEdit &result,
                             QPlainTextEdit &report,
                             std::span<const LanguageDescription> languages, QObject *parent)
    : QObject(parent), m_codeBox(codeBox), m_result(result), m_report(report), m_row(this),
      m_languages(languages)
{
    // Only the row and the code box are watched. Text written to the result or report box does not
    // by itself mark the session as modified.
    const auto changed = [this] { setModified(true); };
    connect(&m_row, &CodeRowState::settled, this, changed);
    connect(m_codeBox.document(), &QTextDocument::contentsChanged, this, changed);
}

namespace {

// Whether the field took a new value.
template <typename T>
bool changeTo(T &field, const T &value)
{
    // Stopping at an equal value also ends the loop when a slot sets the same value again.
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

// A setting the user chose changes the session's work; what a command
// shows (the right box, the captions) follows from it.
void PuzzleSession::setMode(Mode mode)
{
    if (changeTo(m_mode, mode)) {
        // The flag is set before the signal, so slots of modeChanged() already find the session
        // modified.
        setModified(true);
        emit modeChanged();
    }
}

void PuzzleSession::setAlphabet(AlphabetSetting alphabet)
{
    if (changeTo(m_alphabet, alphabet)) {
        setModified(true);
        emit alphabetChanged();
    }
}

void PuzzleSession::setLanguage(Language language)
{
    if (changeTo(m_language, language)) {
        setModified(true);
        emit languageChanged();
    }
}

void PuzzleSession::setFrequencyOrder(const QString &order)
{
    if (changeTo(m_frequencyOrder, order)) {
        setModified(true);
        emit frequencyOrderChanged();
    }
}

void PuzzleSession::setRightBox(RightBox shows)
{
    // Leaves the modified flag alone, unlike the setters for mode, alphabet, language and
    // frequency order.
    if (changeTo(m_rightBox, shows))
        emit rightBoxChanged();
}

void PuzzleSession::setEncodingCaptions(bool encoding)
{
    if (changeTo(m_encodingCaptions, encoding))
        emit captionsChanged();
}

void PuzzleSession::setLastEncoding(std::optional<Encoding> encoding)
{
    m_lastEncoding = std::move(encoding);
}

std::optional<PuzzleSession::Encoding> PuzzleSession::encodingOf(TextView text) const
{
    // The encoding counts only for the plain text it was made from: once the text's fingerprint
    // differs, the caller gets nullopt.
    if (m_lastEncoding && m_lastEncoding->plainFingerprint == textFingerprint(text))
        return m_lastEncoding;
    return std::nullopt;
}

void PuzzleSession::setModified(bool modified)
{
    if (changeTo(m_modified, modified))
        emit modifiedChanged();
}

void PuzzleSession::forgetResults()
{
    m_result.clear();
    m_report.clear();
    setRightBox(RightBox::Nothing);
    m_lastEncoding.reset();
    // Comes last, so that slots find the boxes empty and the encoding gone. The code text, the row
    // and the settings stay.
    emit resultsForgotten();
}

SessionRecord PuzzleSession::record() const
{
    SessionRecord record;
    record.codeText = readBoxString(m_codeBox);
    record.result = readBoxString(m_result);
    record.report = m_report.toPlainText();
    record.rightBox = m_rightBox;
    record.mode = m_mode;
    record.encodingCaptions = m_encodingCaptions;
    record.alphabet = m_alphabet;
    // Stored as the language's id, not its index, so the record does not depend on the order of
    // the list.
    record.language = languageCode(m_language);
    record.frequencyOrder = m_frequencyOrder;
    for (std::size_t c = 0; c < 26; ++c) {
        SessionRecord::Cell &cell = record.row[c];
        cell.code = toQString(m_row.cells()[c]);
        cell.fixed = m_row.fixed()[c];
        cell.unsure = m_row.isUnsure(c);
        // Alternatives are recorded only for an unsure cell; for others the record holds an empty
        // string.
        cell.alternatives = cell.unsure ? toQString(m_row.alternatives()[c]) : QString();
    }
    record.lastEncoding = m_lastEncoding;
    return record;
}

void PuzzleSession::show(const SessionRecord &record)
{
    writeBoxText(m_codeBox, QString(record.codeText));
    writeBoxText(m_result, QString(record.result));
    m_report.setPlainText(record.report);
    setMode(record.mode);
    setAlphabet(record.alphabet);
    // An id that the list does not hold leaves the current language in place.
    if (const auto language = languageOfCode(record.language))
        setLanguage(*language);
    setFrequencyOrder(record.frequencyOrder);
    setEncodingCaptions(record.encodingCaptions);
    m_lastEncoding = record.lastEncoding;
    CodeRowState::State state;
    CodeRowState::Marks unsure{};
    Cells alternatives;
    for (std::size_t c = 0; c < 26; ++c) {
        state.cells[c] = toText(record.row[c].code);
        state.fixed[c] = record.row[c].fixed;
        unsure[c] = record.row[c].unsure;
        alternatives[c] = toText(record.row[c].alternatives);
    }
    // The right box shows what the record says, not what the row would decode.
    setRightBox(RightBox::Nothing);
    // Undo steps of the previous puzzle must not be applied to the row loaded next.
    m_row.undoStack().clear();
    m_row.load(state, unsure, alternatives);
    setRightBox(record.rightBox);
    setModified(false);
}

QString PuzzleSession::languageCode(Language language) const
{
    const std::string_view id = m_languages[language.index].id;
    return QString::fromLatin1(id.data(), static_cast<qsizetype>(id.size()));
}

std::optional<Language> PuzzleSession::languageOfCode(const QString &code) const
{
    for (std::size_t i = 0; i < m_languages.size(); ++i) {
        // The position becomes the index: a match on the third entry gives Language{2}. The cast
        // holds up to 255, so a longer list would wrap around.
        if (code == QLatin1String(m_languages[i].id.data(),
                                  static_cast<qsizetype>(m_languages[i].id.size())))
            return Language{static_cast<unsigned char>(i)};
    }
    return std::nullopt;
}

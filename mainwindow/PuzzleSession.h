#pragma once

#include "analysis/LanguageDescription.h"

#include "CodeRowState.h"
#include "analysis/Alphabet.h"
#include "session/SessionRecord.h"

#include <QObject>
#include <QString>

#include <optional>
#include <span>

class QPlainTextEdit;

// The puzzle as one document: the code text (the left box's document), the
// row with its undo, the mode, the alphabet, the language, the frequency
// order, the last encoding, what the right box shows, and whether anything
// changed since the session was last saved or begun. Commands change it;
// the boxes, the row, the menus' check marks, the chart, the word-pattern
// window, the status bar and the worksheet show it and follow its signals.
class PuzzleSession : public QObject
{
    Q_OBJECT

public:
    using Mode = SessionRecord::Mode;
    using RightBox = SessionRecord::RightBox;
    using Encoding = SessionRecord::Encoding;

    // The boxes whose documents hold the texts: the code text on the left,
    // the decoding or the code text made on the right, the count below.
    // `languages` is the list the window offers (its descriptions outlive
    // the session).
    PuzzleSession(QPlainTextEdit &codeBox, QPlainTextEdit &result, QPlainTextEdit &report,
                  std::span<const LanguageDescription> languages, QObject *parent = nullptr);

    // The language's two-letter code in a session file, and back.
    QString languageCode(Language language) const;
    std::optional<Language> languageOfCode(const QString &code) const;

    CodeRowState &row() { return m_row; }
    const CodeRowState &row() const { return m_row; }
    QPlainTextEdit &codeBox() { return m_codeBox; }
    const QPlainTextEdit &codeBox() const { return m_codeBox; }
    QPlainTextEdit &resultBox() { return m_result; }
    QPlainTextEdit &reportBox() { return m_report; }

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    bool encoding() const { return m_mode == Mode::Codieren; }
    AlphabetSetting alphabet() const { return m_alphabet; }
    void setAlphabet(AlphabetSetting alphabet);
    Language language() const { return m_language; }
    void setLanguage(Language language);
    const QString &frequencyOrder() const { return m_frequencyOrder; }
    void setFrequencyOrder(const QString &order);

    RightBox rightBox() const { return m_rightBox; }
    void setRightBox(RightBox shows);
    // The boxes' captions swapped, as encoding leaves them.
    bool encodingCaptions() const { return m_encodingCaptions; }
    void setEncodingCaptions(bool encoding);

    // The last encoding, as long as the left box holds its plain text.
    const std::optional<Encoding> &lastEncoding() const { return m_lastEncoding; }
    void setLastEncoding(std::optional<Encoding> encoding);
    // The last encoding when the text given is its plain text.
    std::optional<Encoding> encodingOf(TextView text) const;

    // Changed since it was begun, opened or saved.
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    // A new puzzle: no result, no encoding, no count (Neu, Laden).
    void forgetResults();

    SessionRecord record() const;
    // Shows a record in every view, as one new state: the undo history starts anew.
    void show(const SessionRecord &record);

signals:
    void modeChanged();
    void alphabetChanged();
    void languageChanged();
    void frequencyOrderChanged();
    void captionsChanged();
    void rightBoxChanged();
    void modifiedChanged();
    // The counts of the old text are gone.
    void resultsForgotten();

private:
    QPlainTextEdit &m_codeBox;
    QPlainTextEdit &m_result;
    QPlainTextEdit &m_report;
    CodeRowState m_row;
    Mode m_mode = Mode::Decodieren;
    AlphabetSetting m_alphabet = AlphabetSetting::Standard;
    Language m_language = Language::Deutsch;
    QString m_frequencyOrder;
    RightBox m_rightBox = RightBox::Nothing;
    bool m_encodingCaptions = false;
    std::optional<Encoding> m_lastEncoding;
    bool m_modified = false;
    std::span<const LanguageDescription> m_languages;
};



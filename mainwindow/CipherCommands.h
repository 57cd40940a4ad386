#pragma once

#include "text/Text.h"

#include <QString>

#include <optional>

class ChartFeed;
class CodeTextRow;
class CommandSettings;
class Dialogs;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The controls the counting, decoding and encoding commands read and write.
struct CipherForm
{
    QPlainTextEdit &codeBox;
    QPlainTextEdit &original;
    QPlainTextEdit &report;
    QLineEdit &frequencyOrder;
    CodeTextRow &codeRow;
    QLabel &codeCaption;
    QLabel &originalCaption;
};

// Zählen, Start (decoding or encoding) and encoding with a keyword. Each
// reads the controls it needs once, hands plain values to analysis/ and
// writes the results back once.
class CipherCommands
{
public:
    CipherCommands(Dialogs &dialogs, const CommandSettings &settings, const CipherForm &form,
                   ChartFeed &chart);

    void count();
    void start();
    void decode();
    // Decoding once CodeBox has been read (readBoxString), for the commands
    // that change the row and then decode as Start does.
    void decode(QString &&codeText);
    void encodeWithStartNumber();
    void encodeWithKeyword();

    // What the right box shows: a decoding of the code text by the row, or
    // a code text this window encoded (nothing after Neu).
    enum class RightBox { Nothing, Decoding, Encoding };
    RightBox rightBox() const { return m_rightBox; }
    void forget() { m_rightBox = RightBox::Nothing; }
    // After the row changed by undo or redo: a decoding shown under
    // Decodieren follows it, as Start would.
    void followRow();

private:
    void setBoxCaptions(bool encoding);
    void decode(Text codeText); // a text the in-place path cannot take
    void beginDecoding();
    void writeBoxes(std::optional<Text> left, Text right, RightBox shows);
    // A Text or a QString, taken.
    template <typename String>
    void writeRightBox(String &&right, RightBox shows);
    void writeRightBoxRaw(QString &&raw, RightBox shows); // readBoxRaw's kind of string
    void encodeWith(const Text &codeAlphabet);

    Dialogs &m_dialogs;
    const CommandSettings &m_settings;
    CipherForm m_form;
    ChartFeed &m_chart;
    RightBox m_rightBox = RightBox::Nothing;
};

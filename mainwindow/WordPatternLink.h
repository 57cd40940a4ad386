#pragma once

#include "text/Text.h"

#include <string>

class CipherCommands;
class CodeRowState;
class CommandSettings;
class Dialogs;
class QPlainTextEdit;
class QWidget;
class TWortmuster;

// The word-pattern window beside the main one: it follows the row and the
// language, takes the word selected in the code-text box, and a word chosen
// there goes into the row, fixed, as one step, and is decoded as Start does.
class WordPatternLink
{
public:
    WordPatternLink(Dialogs &dialogs, const CommandSettings &settings,
                    const QPlainTextEdit &codeBox, CodeRowState &codeRow, CipherCommands &cipher,
                    QWidget &owner);

    void open();
    // Lists anew after a change of the row or the language.
    void follow();

    TWortmuster *window() const { return m_window; }
    // What the window leaves uncovered on a small screen: the rows and boxes above it.
    void keepVisible(const QWidget &widget) { m_keep = &widget; }

private:
    void wordChosen(const Text &codeWord, const std::string &word);

    Dialogs &m_dialogs;
    const CommandSettings &m_settings;
    const QPlainTextEdit &m_codeBox;
    CodeRowState &m_codeRow;
    CipherCommands &m_cipher;
    QWidget &m_owner;
    TWortmuster *m_window = nullptr;
    const QWidget *m_keep = nullptr;
    bool m_placed = false;
};

/*
 * Joins the word-pattern window to the row and the code-text box, in both directions. The first
 * open makes the window and connects the signals that bring it row changes and selections; later
 * calls reuse it. A word chosen there comes back through wordChosen, run as a guarded command,
 * which changes the row and then decodes.
 */
#include "WordPatternLink.h"

#include "CipherCommands.h"
#include "CodeRowState.h"
#include "CommandSettings.h"
#include "Wortmuster.h"
#include "analysis/language/LanguageResources.h"
#include "platform/BusyCursor.h"
#include "platform/CommandGuard.h"
#include "platform/SoftBreaks.h"
#include "platform/TextBox.h"
#include "platform/WindowPlacement.h"

#include <QPlainTextEdit>

#include <algorithm>

WordPatternLink::WordPatternLink(Dialogs &dialogs, const CommandSettings &settings,
                                 const QPlainTextEdit &codeBox, CodeRowState &codeRow,
                                 CipherCommands &cipher, QWidget &owner)
    : m_dialogs(dialogs), m_settings(settings), m_codeBox(codeBox), m_codeRow(codeRow),
      m_cipher(cipher), m_owner(owner)
{
}

void WordPatternLink::open()
{
    if (!m_window) {
        m_window = new TWortmuster(
            [this](const Text &codeWord, const std::string &word) {
                runCommand(m_dialogs, [&] { wordChosen(codeWord, word); });
            },
            &m_owner);
        // The window is the context object of this connection and the next, so both end when it is
        // destroyed.
        QObject::connect(&m_codeRow, &CodeRowState::shown, m_window, [this] { follow(); });
        // While the window is open, a word selected in the code text is looked up.
        QObject::connect(&m_codeBox, &QPlainTextEdit::selectionChanged, m_window, [this] {
            const QString selected = selectedWithoutSoftBreaks(m_codeBox.textCursor());
            if (m_window->isVisible() && !selected.trimmed().isEmpty())
                m_window->setCodeWord(selected);
        });
        closeOnEscape(*m_window);
    }
    follow();
    const QString selected = selectedWithoutSoftBreaks(m_codeBox.textCursor());
    if (!selected.trimmed().isEmpty())
        m_window->setCodeWord(selected);
    // Only the first opening places the window; later ones leave its position alone.
    const bool first = !m_placed;
    m_window->show();
    // Placed once shown, when its frame's size is known.
    if (first) {
        placeBeside(*m_window, m_owner, m_keep);
        m_placed = true;
    }
    m_window->raise();
    m_window->activateWindow();
}

void WordPatternLink::follow()
{
    // Before the first open there is no window to refresh, and the call does nothing.
    if (m_window)
        m_window->follow(m_settings.resources().patternWords(), m_codeRow.cells());
}

void WordPatternLink::wordChosen(const Text &codeWord, const std::string &word)
{
    BusyCursor busy;
    {
        // The inner block ends the step before the decoding below starts.
        CodeRowState::Step step(m_codeRow);
        const std::vector<Text> characters = codeCharacters(codeWord);
        // Stops at the shorter of the two, so each letter has a code character to pair with.
        for (std::size_t i = 0; i < word.size() && i < characters.size(); ++i) {
            // 'c' gives 2. A character below 'a', such as '-', gives a negative difference that
            // wraps to a huge index, and the test for 26 skips it.
            const auto letter = static_cast<std::size_t>(word[i] - 'a');
            const Text &code = characters[i];
            if (letter < 26 && (m_codeRow.cells()[letter] != code || !m_codeRow.fixed()[letter]))
                m_codeRow.fixCell(letter, code);
        }
    }
    m_cipher.showDecoding(readBoxString(m_codeBox));
}

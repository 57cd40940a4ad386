/*
 * Keeps the figures of the last count and hands them to a chart window that is created at the
 * first open() and then reused. counted() and forget() change the kept figures and call update(),
 * which does nothing until that window exists.
 */
#include "ChartFeed.h"

#include "CommandSettings.h"
#include "analysis/language/LanguageResources.h"
#include "chartwindow/HaeufigkeitsDiagramm.h"
#include "platform/QtText.h"
#include "platform/TextBox.h"
#include "platform/WindowPlacement.h"

#include <QPlainTextEdit>
#include <QTextDocument>

ChartFeed::ChartFeed(const CommandSettings &settings, const QPlainTextEdit &codeBox,
                     QWidget &owner)
    : m_settings(settings), m_codeBox(codeBox), m_owner(owner)
{
}

void ChartFeed::counted(const std::vector<CharacterCount> &ranking, TextView codeText)
{
    // Without a window the text passed is empty; open() takes empty bigrams as the sign that they
    // still have to be counted.
    m_lastCount =
        codeTextStatistics(ranking, m_window ? codeText : TextView(), m_settings.alphabet());
    update();
}

void ChartFeed::forget()
{
    m_lastCount.reset();
    update();
}

void ChartFeed::update()
{
    if (!m_window)
        return;
    const LanguageResources &language = m_settings.resources();
    // A null pointer stands for no count.
    m_window->showStatistics(m_lastCount ? &*m_lastCount : nullptr, language.chart(),
                             language.description());
}

void ChartFeed::open()
{
    if (!m_window) {
        m_window = new THaeufigkeitsDiagramm(&m_owner);
        closeOnEscape(*m_window);
        // Counted before the window existed: the bigrams come from the box as it is now.
        if (m_lastCount && m_lastCount->bigrams.empty()) {
            const QString codeText = readBoxRaw(m_codeBox);
            const CodeTextStatistics now =
                codeTextStatistics({}, viewOf(codeText), m_settings.alphabet());
            // Only these two are taken over: the rest of `now` comes from an empty ranking and
            // would overwrite the counted figures.
            m_lastCount->bigrams = now.bigrams;
            m_lastCount->trigrams = now.trigrams;
        }
        update();
    }
    const bool first = !m_placed;
    m_window->show();
    // Placed once shown, when its frame's size is known.
    if (first) {
        // Later opens leave the window where the user put it.
        placeBeside(*m_window, m_owner, m_keep);
        m_placed = true;
    }
    m_window->raise();
    m_window->activateWindow();
}

#pragma once

#include "analysis/ChartData.h"

#include <optional>
#include <vector>

class CommandSettings;
class QPlainTextEdit;
class QWidget;
class THaeufigkeitsDiagramm;

// Feeds the chart window with the figures of the last count and of the
// language. The bigrams and trigrams cost a pass over the text, so they are
// counted only while the chart window exists.
class ChartFeed
{
public:
    ChartFeed(const CommandSettings &settings, const QPlainTextEdit &codeBox, QWidget &owner);

    // A count of the code text, by Zählen or a search.
    void counted(const std::vector<CharacterCount> &ranking, TextView codeText);
    // Neu: no count any more.
    void forget();
    // Shows the figures again, after a change of language.
    void update();
    // Opens the chart window, the first time with the box's text as it is now.
    void open();

    THaeufigkeitsDiagramm *window() const { return m_window; }
    // What the chart leaves uncovered on a small screen: the rows and boxes above it.
    void keepVisible(const QWidget &widget) { m_keep = &widget; }

private:
    const CommandSettings &m_settings;
    const QPlainTextEdit &m_codeBox;
    QWidget &m_owner;
    THaeufigkeitsDiagramm *m_window = nullptr;
    const QWidget *m_keep = nullptr;
    bool m_placed = false;
    std::optional<CodeTextStatistics> m_lastCount;
};

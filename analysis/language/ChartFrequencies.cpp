/*
 * Turns the chart tables compiled into the program into ranked label and percent lists, built anew
 * on each call. The language's index picks one captureless lambda from a table of function
 * pointers.
 */
#include "ChartFrequencies.h"

namespace {

struct ChartEntry
{
    const char16_t *label;
    double percent;
};

#include "LanguageCharts.inc"

template <std::size_t N>
std::vector<RankedShare> shares(const ChartEntry (&entries)[N])
{
    std::vector<RankedShare> out;
    for (const ChartEntry &e : entries)
        out.push_back({Text(e.label), e.percent});
    return out;
}

} // namespace

LanguageStatistics linkedChartFrequencies(Language language)
{
    using Figures = LanguageStatistics (*)();
    // The index is used unchecked, so the entries of LanguageChartList.inc must stand in the same
    // order as the languages that index counts.
    static const Figures figures[] = {
#define GLYPHOMAT_CHART(id)                                                                     \
    [] {                                                                                        \
        return LanguageStatistics{shares(chart_##id::chartLetters),                             \
                                  shares(chart_##id::chartBigrams),                             \
                                  shares(chart_##id::chartTrigrams)};                           \
    },
#include "LanguageChartList.inc"
#undef GLYPHOMAT_CHART
    };
    return figures[language.index]();
}

/*
 * Turns letter, bigram and trigram tables compiled into the program into the ranked lists of one
 * language.
 */
#include "ChartFrequencies.h"

namespace {

struct ChartEntry
{
    const char16_t *label;
    double percent;
};

namespace de {
#include "ChartFrequenciesDe.inc"
} // namespace de
namespace en {
#include "ChartFrequenciesEn.inc"
} // namespace en

// Taking the array by reference lets N follow from each table's length.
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
    // Every language other than Deutsch gets the English tables.
    if (language == Language::Deutsch)
        return {shares(de::chartLetters), shares(de::chartBigrams), shares(de::chartTrigrams)};
    return {shares(en::chartLetters), shares(en::chartBigrams), shares(en::chartTrigrams)};
}

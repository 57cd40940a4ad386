/*
 * Counts a text's characters, ranks them, and matches the ranks to a letter order to propose a
 * key. The tally covers all codes below 128, and the alphabet setting filters only during ranking.
 * The ranking then feeds both the proposed cells and the written report.
 */
#include "FrequencyCount.h"

#include <algorithm>
#include <array>

namespace {

Text fromAscii(std::string_view text)
{
    return Text(text.begin(), text.end());
}

// Tallies every character below 128 (all others into one spare slot). Four
// tables side by side keep a run of equal characters from waiting on its
// own previous increment.
std::array<std::int64_t, 129> tally(TextView text)
{
    std::array<std::array<std::int64_t, 129>, 4> partial{};
    const std::size_t size = text.size();
    const char16_t *data = text.data();
    std::size_t i = 0;
    // Slot 128 gathers everything outside ASCII; rankCharacters() leaves it out by reading slots 0
    // to 127 only.
    const auto slot = [](char16_t c) { return c < 128 ? c : 128; };
    for (; i + 4 <= size; i += 4) {
        ++partial[0][slot(data[i])];
        ++partial[1][slot(data[i + 1])];
        ++partial[2][slot(data[i + 2])];
        ++partial[3][slot(data[i + 3])];
    }
    for (; i < size; ++i)
        ++partial[0][slot(data[i])];
    std::array<std::int64_t, 129> counts{};
    for (const auto &table : partial) {
        for (std::size_t c = 0; c < counts.size(); ++c)
            counts[c] += table[c];
    }
    return counts;
}

} // namespace

std::vector<CharacterCount> rankCharacters(TextView text, AlphabetSetting alphabet)
{
    const auto counts = tally(text);
    std::size_t distinct = 0;
    // The ranking's final length, which lets the scan below stop early instead of reading a long
    // text to its end again.
    for (char16_t c = 0; c < 128; ++c)
        distinct += counts[c] > 0 && isCounted(c, alphabet);

    // Order of first occurrence: scan only until every counted character is found.
    std::vector<CharacterCount> ranking;
    ranking.reserve(distinct);
    std::array<bool, 128> seen{};
    for (std::size_t i = 0; i < text.size() && ranking.size() < distinct; ++i) {
        const char16_t c = text[i];
        if (c < 128 && !seen[c] && isCounted(c, alphabet)) {
            seen[c] = true;
            ranking.push_back({c, counts[c]});
        }
    }
    // The sort must be stable, as the entries stand in order of first occurrence: in "BAAB" both
    // letters count 2, and B stays ahead of A.
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const CharacterCount &a, const CharacterCount &b) {
                         return a.count > b.count;
                     });
    return ranking;
}

Text defaultFrequencyOrder(const LanguageDescription &language)
{
    return Text(language.frequencyOrder.begin(), language.frequencyOrder.end());
}

Text effectiveFrequencyOrder(const Text &typed, const LanguageDescription &language)
{
    // Only the length decides here; firstMissingLetter() is what tells whether an order lacks a
    // letter.
    return typed.size() < 26 ? defaultFrequencyOrder(language) : typed;
}

std::optional<char16_t> firstMissingLetter(TextView order)
{
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        if (order.find(letter) == TextView::npos)
            return letter;
    }
    return std::nullopt;
}

Cells proposeCells(const std::vector<CharacterCount> &ranking, TextView order)
{
    Cells cells;
    const std::size_t ranks = std::min<std::size_t>({ranking.size(), 26, order.size()});
    for (std::size_t j = 0; j < ranks; ++j) {
        const char16_t letter = order[j];
        // A character that is no capital uses up its rank without filling a cell. With an order
        // starting "EN", the most frequent character goes to cell 4 and the next to cell 13.
        if (letter >= u'A' && letter <= u'Z')
            cells[letter - u'A'] = Text(1, ranking[j].character);
    }
    return cells;
}

Text reportText(const std::vector<CharacterCount> &ranking)
{
    Text report;
    for (std::size_t j = 0; j < ranking.size(); ++j) {
        // Breaks before the third, fifth and later odd entries, so the report doesn't end in a
        // line break.
        if (j > 0 && j % 2 == 0)
            report += u'\n';
        std::string count = std::to_string(ranking[j].count);
        // 42 gets four blanks in front; a count of seven or more digits is written whole and
        // widens its line.
        if (count.size() < 6)
            count.insert(0, 6 - count.size(), ' ');
        report += fromAscii("Das Zeichen ");
        report += ranking[j].character;
        report += fromAscii(" kommt " + count + " mal vor     ");
    }
    return report;
}

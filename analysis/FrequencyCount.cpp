#include "FrequencyCount.h"

#include <algorithm>
#include <array>

namespace {

bool isCounted(char32_t c, AlphabetSetting alphabet)
{
    if (alphabet == AlphabetSetting::Standard)
        return c >= U'A' && c <= U'Z';
    return c >= 32 && c <= 127;
}

Line fromAscii(std::string_view text)
{
    return Line(text.begin(), text.end());
}

} // namespace

std::vector<CharacterCount> rankCharacters(const Lines &lines, AlphabetSetting alphabet)
{
    // Every character below 128 is tallied in one pass; first occurrences are
    // noted as they happen, which keeps the ranking stable for ties.
    std::array<std::int64_t, 128> counts{};
    std::vector<char32_t> firstSeen;
    firstSeen.reserve(128);
    for (const Line &line : lines) {
        for (char32_t c : line) {
            if (c < 128 && counts[c]++ == 0)
                firstSeen.push_back(c);
        }
    }

    std::vector<CharacterCount> ranking;
    for (char32_t c : firstSeen) {
        if (isCounted(c, alphabet))
            ranking.push_back({c, counts[c]});
    }
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const CharacterCount &a, const CharacterCount &b) {
                         return a.count > b.count;
                     });
    return ranking;
}

Line defaultFrequencyOrder(Language language)
{
    return fromAscii(language == Language::Deutsch ? "ENRISTDHAULCGMOBZWFKVPJYQX"
                                                   : "EAOIDHNRSTUYCFGLMWBKPQXZJV");
}

Line effectiveFrequencyOrder(const Line &typed, Language language)
{
    return typed.size() < 26 ? defaultFrequencyOrder(language) : typed;
}

std::optional<char32_t> firstMissingLetter(const Line &order)
{
    for (char32_t letter = U'A'; letter <= U'Z'; ++letter) {
        if (order.find(letter) == Line::npos)
            return letter;
    }
    return std::nullopt;
}

Cells proposeCells(const std::vector<CharacterCount> &ranking, const Line &order)
{
    Cells cells;
    const std::size_t ranks = std::min<std::size_t>({ranking.size(), 26, order.size()});
    for (std::size_t j = 0; j < ranks; ++j) {
        const char32_t letter = order[j];
        if (letter >= U'A' && letter <= U'Z')
            cells[letter - U'A'] = Line(1, ranking[j].character);
    }
    return cells;
}

Lines reportLines(const std::vector<CharacterCount> &ranking)
{
    Lines lines;
    lines.reserve(ranking.size() / 2 + 1);
    Line current;
    for (std::size_t j = 0; j < ranking.size(); ++j) {
        std::string count = std::to_string(ranking[j].count);
        if (count.size() < 6)
            count.insert(0, 6 - count.size(), ' ');
        current += fromAscii("Das Zeichen ");
        current += ranking[j].character;
        current += fromAscii(" kommt " + count + " mal vor     ");
        if (j % 2 == 1) {
            lines.push_back(std::move(current));
            current.clear();
        }
    }
    if (ranking.size() % 2 == 1)
        lines.push_back(std::move(current));
    return lines;
}

// The count's totals add up to the counted characters, the ranking is in
// descending order with ties in order of first occurrence, and the proposal
// and the report agree with it.
#include "analysis/language/LanguageList.h"
#include "FuzzInput.h"
#include "analysis/FrequencyCount.h"

#include <algorithm>
#include <cstdlib>
#include <map>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first byte is needed to choose the alphabet; the text after it may be empty.
    if (size == 0)
        return 0;
    const AlphabetSetting alphabet = data[0] & 1 ? AlphabetSetting::Erweitert
                                                 : AlphabetSetting::Standard;
    const Text text = textFromBytes({reinterpret_cast<const char *>(data) + 1, size - 1});
    // Case is not folded: a small 'a' (97) is left out under Standard but counted under Erweitert,
    // whose range is 32 to 127.
    const auto counted = [&](char16_t c) {
        return alphabet == AlphabetSetting::Standard ? c >= u'A' && c <= u'Z'
                                                     : c >= 32 && c <= 127;
    };

    std::map<char16_t, std::int64_t> expected;
    std::map<char16_t, std::size_t> firstAt;
    std::int64_t total = 0;
    for (std::size_t position = 0; position < text.size(); ++position) {
        const char16_t c = text[position];
        if (counted(c)) {
            ++expected[c];
            // An existing key is left alone by emplace, so the first position stays: in "ABA" the
            // A keeps 0, not 2.
            firstAt.emplace(c, position);
            ++total;
        }
    }

    const auto ranking = rankCharacters(text, alphabet);
    std::int64_t sum = 0;
    for (std::size_t j = 0; j < ranking.size(); ++j) {
        const auto &entry = ranking[j];
        // Looking up a character that was never counted yields 0, which fails against any other
        // count.
        if (expected[entry.character] != entry.count)
            std::abort();
        sum += entry.count;
        if (j > 0) {
            const auto &before = ranking[j - 1];
            if (before.count < entry.count
                || (before.count == entry.count
                    && firstAt[before.character] > firstAt[entry.character]))
                std::abort();
        }
    }
    // A character ranked twice with its count makes the sum too large; a missing one makes it too
    // small.
    if (sum != total || ranking.size() != expected.size())
        std::abort();

    const Text order = defaultFrequencyOrder(linkedLanguage(Language::Deutsch));
    const Cells cells = proposeCells(ranking, order);
    for (std::size_t j = 0; j < 26; ++j) {
        // The character of rank j belongs in the cell of the order's letter j: if the order began
        // with E, rank 0 would go to cell 4. Ranks beyond the ranking's end must leave their cells
        // empty, and ranks from 26 on get no cell.
        const Text &cell = cells[order[j] - u'A'];
        if (j < ranking.size() ? cell != Text(1, ranking[j].character) : !cell.empty())
            std::abort();
    }
    const Text report = reportText(ranking);
    // The report puts two entries on a line with no line break at the end: 5 entries give 2
    // breaks, so 3 lines, and (5 + 1) / 2 is 3.
    const auto lines = report.empty() ? 0 : std::count(report.begin(), report.end(), u'\n') + 1;
    if (static_cast<std::size_t>(lines) != (ranking.size() + 1) / 2)
        std::abort();
    return 0;
}

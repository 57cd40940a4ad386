#include "ChartData.h"


#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// Counts runs of n code symbols; the order of first occurrence breaks ties.
// Code symbols are ASCII, so a run is a number below 128^n and the tallies
// fit flat arrays: one pass, even over a long text.
std::vector<RankedShare> topRuns(TextView text, AlphabetSetting alphabet, std::size_t n)
{
    if (text.size() < n)
        return {}; // without the chart window nothing is passed: skip the 16 MB of tallies
    std::size_t size = 1;
    for (std::size_t k = 0; k < n; ++k)
        size *= 128;
    std::vector<std::uint32_t> counts(size, 0), first(size, 0);
    std::vector<std::uint32_t> seen;
    std::size_t run = 0, key = 0;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isCodeSymbol(text[i], alphabet)) {
            run = 0;
            continue;
        }
        key = (key * 128 + text[i]) % size;
        if (++run < n)
            continue;
        if (counts[key]++ == 0) {
            first[key] = static_cast<std::uint32_t>(std::min<std::size_t>(i, UINT32_MAX));
            seen.push_back(static_cast<std::uint32_t>(key));
        }
        ++total;
    }
    std::sort(seen.begin(), seen.end(), [&](std::uint32_t a, std::uint32_t b) {
        return counts[a] != counts[b] ? counts[a] > counts[b] : first[a] < first[b];
    });
    if (seen.size() > topNgrams)
        seen.resize(topNgrams);
    std::vector<RankedShare> out;
    for (const std::uint32_t k : seen) {
        Text label(n, u' ');
        std::uint32_t rest = k;
        for (std::size_t j = n; j-- > 0; rest /= 128)
            label[j] = static_cast<char16_t>(rest % 128);
        out.push_back({label, 100.0 * counts[k] / double(total), counts[k]});
    }
    return out;
}

} // namespace

CodeTextStatistics codeTextStatistics(const std::vector<CharacterCount> &ranking,
                                      TextView codeText, AlphabetSetting alphabet)
{
    CodeTextStatistics result;
    std::int64_t total = 0;
    for (const CharacterCount &c : ranking)
        total += c.count;
    for (const CharacterCount &c : ranking)
        result.characters.push_back({Text(1, c.character),
                                     100.0 * double(c.count) / double(total), c.count});
    result.bigrams = topRuns(codeText, alphabet, 2);
    result.trigrams = topRuns(codeText, alphabet, 3);
    return result;
}

#include "ChartData.h"

#include "analysis/keysearch/CodeTextEvents.h"
#include "analysis/keysearch/LanguageModel.h"
#include "analysis/keysearch/LetterClass.h"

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

std::vector<RankedShare> ranked(std::vector<std::pair<std::string, double>> counts,
                                std::size_t keep)
{
    double total = 0;
    for (const auto &c : counts)
        total += c.second;
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
    if (counts.size() > keep)
        counts.resize(keep);
    std::vector<RankedShare> out;
    for (const auto &[label, count] : counts)
        out.push_back({Text(label.begin(), label.end()), total > 0 ? 100.0 * count / total : 0.0});
    return out;
}

LanguageStatistics build(Language language)
{
    LanguageStatistics result;
    const NgramModel &letters = languageModel(language, false);
    std::vector<std::pair<std::string, double>> unigrams;
    for (int l = 0; l < 26; ++l)
        unigrams.push_back({std::string(1, char('a' + l)), letters.unigram()[std::size_t(l)]});
    result.letters = ranked(unigrams, 26);

    // Bigrams and trigrams inside words: the last symbols of the gap model's 5-grams.
    const NgramModel &gaps = languageModel(language, true);
    const auto a = static_cast<std::uint32_t>(gaps.alphabet());
    std::vector<double> bigrams(26 * 26, 0.0), trigrams(26 * 26 * 26, 0.0);
    const auto entries = gaps.entries();
    for (std::size_t i = 0; i + 1 < entries.size(); i += 2) {
        const std::uint32_t c = entries[i] % a, b = entries[i] / a % a, x = entries[i] / a / a % a;
        if (b < 26 && c < 26) {
            bigrams[b * 26 + c] += entries[i + 1];
            if (x < 26)
                trigrams[(x * 26 + b) * 26 + c] += entries[i + 1];
        }
    }
    std::vector<std::pair<std::string, double>> b2, b3;
    for (std::size_t k = 0; k < bigrams.size(); ++k)
        b2.push_back({{char('a' + k / 26), char('a' + k % 26)}, bigrams[k]});
    for (std::size_t k = 0; k < trigrams.size(); ++k)
        b3.push_back({{char('a' + k / 676), char('a' + k / 26 % 26), char('a' + k % 26)},
                      trigrams[k]});
    result.bigrams = ranked(b2, topNgrams);
    result.trigrams = ranked(b3, topNgrams);
    return result;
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

const LanguageStatistics &languageStatistics(Language language)
{
    if (language == Language::Deutsch) {
        static const LanguageStatistics german = build(Language::Deutsch);
        return german;
    }
    static const LanguageStatistics english = build(Language::Englisch);
    return english;
}

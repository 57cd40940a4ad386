/*
 * Solves a simple substitution over A–Z by hill climbing on quadgram scores. The language's
 * quadgram counts become a table of log frequencies, and the code text becomes numbers 0 to 25,
 * dropping everything else. Each restart shuffles the key and swaps pairs of plain letters while
 * the score rises. The best key over all restarts is inverted into cells indexed by plain letter.
 */
#include "TextbookSolver.h"

#include "analysis/language/LanguageResources.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

namespace {

// log10 of each quadgram's relative frequency, unseen ones at a floor.
std::vector<double> quadgramTable(const LanguageResources &language)
{
    // Entries alternate between a quadgram's number and its count, hence the step of two.
    const NgramModel &model = language.letters(false);
    std::vector<double> counts(26 * 26 * 26 * 26, 0.0);
    const auto entries = model.entries();
    double total = 0;
    for (std::size_t i = 0; i + 1 < entries.size(); i += 2) {
        counts[entries[i] % counts.size()] += entries[i + 1];
        total += entries[i + 1];
    }
    // An unseen quadgram counts as 0.01, because the logarithm of zero would swamp every sum.
    for (double &c : counts)
        c = std::log10((c > 0 ? c : 0.01) / total);
    return counts;
}

// The index reads four plain letters as base-26 digits: 0, 1, 2, 3 gives ((0·26+1)·26+2)·26+3 =
// 731.
double score(const std::vector<int> &text, const std::array<int, 26> &key,
             const std::vector<double> &table)
{
    double sum = 0;
    for (std::size_t i = 3; i < text.size(); ++i)
        sum += table[static_cast<std::size_t>(((key[text[i - 3]] * 26 + key[text[i - 2]]) * 26
                                               + key[text[i - 1]]) * 26 + key[text[i]])];
    return sum;
}

} // namespace

Cells solveTextbook(TextView codeText, const LanguageResources &language, double seconds)
{
    // The benchmark solves many texts of one language.
    static const std::vector<double> table = quadgramTable(language);
    std::vector<int> text;
    std::array<bool, 26> present{};
    for (const char16_t c : codeText) {
        if (c >= u'A' && c <= u'Z') {
            text.push_back(c - u'A');
            present[static_cast<std::size_t>(c - u'A')] = true;
        }
    }
    // key[code letter] = plain letter
    std::array<int, 26> best{};
    std::iota(best.begin(), best.end(), 0);
    double bestScore = -1e300;
    std::mt19937 random(12345);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The clock is read only between climbs, so the last one may overrun the budget. Below four
    // letters there is no quadgram, and the identity key stays.
    while (text.size() >= 4 && std::chrono::steady_clock::now() < deadline) {
        std::array<int, 26> key = best;
        std::shuffle(key.begin(), key.end(), random);
        double current = score(text, key, table);
        // A climb ends after 1000 failed swaps in a row; equal draws don't count.
        for (int stale = 0; stale < 1000;) {
            const auto a = random() % 26, b = random() % 26;
            if (a == b)
                continue;
            std::swap(key[a], key[b]);
            const double s = score(text, key, table);
            if (s > current) {
                current = s;
                stale = 0;
            } else {
                std::swap(key[a], key[b]);
                ++stale;
            }
        }
        if (current > bestScore) {
            bestScore = current;
            best = key;
        }
    }
    Cells cells;
    for (std::size_t code = 0; code < 26; ++code) {
        if (present[code])
            cells[static_cast<std::size_t>(best[code])] = Text(1, static_cast<char16_t>(u'A' + code));
    }
    return cells;
}

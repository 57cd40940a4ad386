#include "WordReadings.h"

#include "analysis/language/LetterClass.h"
#include "SearchTuning.h"
#include "analysis/language/WordPatterns.h"

#include "analysis/FrequencyCount.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <string_view>
#include <unordered_set>

namespace {

using LetterOf = std::array<std::int8_t, CodeTextEvents::fixedBase>; // per free id, or -1

struct Candidate
{
    std::string_view spelling;
    double logP;
};

struct CodeWord
{
    std::vector<std::uint8_t> ids; // a free id, or the fixed id of a letter
    std::uint32_t count = 0;
    std::size_t freeSymbols = 0; // distinct
    std::vector<Candidate> candidates;
};

struct Partial
{
    LetterOf letterOf;
    std::uint32_t taken = 0; // letters given, or fixed, as bits
    double score = 0;
};

std::uint64_t hashOf(const LetterOf &letterOf)
{
    std::uint64_t h = letterclass::fnv1aStart;
    for (const std::int8_t l : letterOf)
        h = letterclass::fnv1aStep(h, static_cast<std::uint8_t>(l));
    return h;
}

// The known words that could stand for the code word: the same pattern, a
// fixed cell's letter where it stands, and no fixed letter elsewhere; the
// `most` most frequent of them.
void findCandidates(CodeWord &word, const PatternWordList &list, std::uint32_t fixedLetters,
                    double total, std::size_t most)
{
    const std::size_t n = word.ids.size();
    const auto required = [&word](std::size_t i) {
        const std::uint8_t id = word.ids[i];
        return id >= CodeTextEvents::fixedBase ? id - CodeTextEvents::fixedBase : -1;
    };
    const auto open = [fixedLetters](int letter) { return !(fixedLetters >> letter & 1u); };
    for (const PatternWord &known : list.ofLength(n)) {
        const std::string_view w = known.spelling;
        if (!fitsCodeWord(word.ids, w, required, open))
            continue;
        const double count = known.count > 0 ? known.count : tuning::listedWordCount;
        word.candidates.push_back({w, std::log(count / total)});
        if (word.candidates.size() >= most)
            break;
    }
}

// The code words of the text, each with at most `fitsPerWord` fits.
std::vector<CodeWord> codeWords(const SearchProblem &problem, const PatternWordList &known,
                                std::uint32_t fixedLetters, double total, std::size_t fitsPerWord)
{
    const CodeTextEvents &text = *problem.text.events;
    const auto symbols = text.symbols.size();
    std::vector<CodeWord> words;
    for (const CodeTextEvents::Word &w : text.words) {
        if (!w.searched)
            continue;
        CodeWord word;
        word.count = w.count;
        bool readable = true;
        std::uint64_t seen[2] = {0, 0};
        for (std::size_t k = 0; k < w.length; ++k) {
            const std::uint8_t id = text.wordIds[w.begin + k];
            const bool fixed =
                id >= CodeTextEvents::fixedBase && id < CodeTextEvents::otherLetterId;
            if (id >= symbols && !fixed) {
                readable = false; // a letter no key touches: not spelt in a–z
                break;
            }
            if (!fixed && !(seen[id / 64] >> (id % 64) & 1u)) {
                seen[id / 64] |= std::uint64_t{1} << (id % 64);
                ++word.freeSymbols;
            }
            word.ids.push_back(id);
        }
        if (!readable || word.freeSymbols == 0)
            continue;
        findCandidates(word, known, fixedLetters, total, fitsPerWord);
        words.push_back(std::move(word));
    }
    // The words with the fewest fits first ("lasts" before "laughs"): the
    // beam then holds all of their fits, and the frequent words with many
    // fits are narrowed by the letters those gave, not cut to their most
    // frequent few.
    std::stable_sort(words.begin(), words.end(), [](const CodeWord &a, const CodeWord &b) {
        if (a.candidates.size() != b.candidates.size())
            return a.candidates.size() < b.candidates.size();
        return a.freeSymbols > b.freeSymbols;
    });
    return words;
}

// Keeps the best `width` partial keys, each once.
void prune(std::vector<Partial> &next, std::size_t width)
{
    std::sort(next.begin(), next.end(),
              [](const Partial &a, const Partial &b) { return a.score > b.score; });
    std::unordered_set<std::uint64_t> seen;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < next.size() && kept < width; ++k) {
        if (seen.insert(hashOf(next[k].letterOf)).second)
            next[kept++] = next[k];
    }
    next.resize(kept);
}

// The letters no search may give: a bit for each fixed cell's letter.
std::uint32_t fixedLettersOf(const KeySpace &keys)
{
    std::uint32_t fixed = (1u << 26) - 1;
    for (const std::uint8_t letter : keys.letterAt)
        fixed &= ~(1u << letter);
    return fixed;
}

// The position of each free letter, -1 for a fixed one.
std::array<int, 26> freePositionOf(const KeySpace &keys)
{
    std::array<int, 26> positionOf;
    positionOf.fill(-1);
    for (int p = 0; p < keys.freeLetters(); ++p)
        positionOf[keys.letterAt[static_cast<std::size_t>(p)]] = p;
    return positionOf;
}

// A whole key from a partial one: the symbols no word gave a letter take
// the letters left, the most frequent symbol the most frequent letter; the
// settling moves them where they read best.
Slots slotsOf(const SearchProblem &problem, const Partial &partial,
              const LanguageDescription &language)
{
    const CodeTextEvents &text = *problem.text.events;
    const auto symbols = text.symbols.size();
    const KeySpace &keys = problem.keys;
    Slots slots(static_cast<std::size_t>(keys.positions), -1);
    const std::array<int, 26> positionOf = freePositionOf(keys);
    std::vector<std::int16_t> left;
    for (std::size_t id = 0; id < symbols; ++id) {
        const std::int8_t letter = partial.letterOf[id];
        if (letter >= 0)
            slots[static_cast<std::size_t>(positionOf[static_cast<std::size_t>(letter)])] =
                static_cast<std::int16_t>(id);
        else
            left.push_back(static_cast<std::int16_t>(id));
    }
    std::stable_sort(left.begin(), left.end(), [&text](std::int16_t a, std::int16_t b) {
        return text.symbolCounts[static_cast<std::size_t>(a)]
               > text.symbolCounts[static_cast<std::size_t>(b)];
    });
    std::vector<int> open;
    for (const char16_t c : defaultFrequencyOrder(language)) {
        const int p = positionOf[static_cast<std::size_t>(c - u'A')];
        if (p >= 0 && slots[static_cast<std::size_t>(p)] < 0)
            open.push_back(p);
    }
    for (int p = keys.freeLetters(); p < keys.positions; ++p)
        open.push_back(p);
    for (std::size_t k = 0; k < left.size() && k < open.size(); ++k)
        slots[static_cast<std::size_t>(open[k])] = left[k];
    return slots;
}

} // namespace

std::vector<Slots> wordReadings(const SearchProblem &problem, std::size_t most)
{
    const LanguageDescription &language = problem.text.language->description();
    const PatternWordList &known = problem.text.language->patternWords();
    const CodeTextEvents &text = *problem.text.events;
    if (!text.withGaps || text.symbols.size() > CodeTextEvents::fixedBase || most == 0)
        return {};
    const std::uint32_t fixedLetters = fixedLettersOf(problem.keys);
    const double total = std::max<double>(1.0, double(known.total()));
    const std::vector<CodeWord> words =
        codeWords(problem, known, fixedLetters, total, tuning::readingFitsPerWord);
    if (words.empty())
        return {};
    const double unread = std::log(tuning::unreadWordCount / total);

    const std::size_t width = text.letters <= tuning::readingsTrustedUpTo
                                  ? tuning::readingBeamWidthShort
                                  : tuning::readingBeamWidth;
    Partial start;
    start.letterOf.fill(-1);
    start.taken = fixedLetters;
    std::vector<Partial> beam{start};
    std::vector<Partial> next, skips;
    for (const CodeWord &word : words) {
        next.clear();
        skips.clear();
        for (const Partial &state : beam) {
            Partial skipped = state;
            skipped.score += unread * word.count;
            skips.push_back(skipped);
            std::size_t fits = 0;
            for (const Candidate &candidate : word.candidates) {
                Partial child = state;
                bool agrees = true;
                for (std::size_t i = 0; agrees && i < word.ids.size(); ++i) {
                    const std::uint8_t id = word.ids[i];
                    if (id >= CodeTextEvents::fixedBase)
                        continue;
                    const auto letter = static_cast<std::int8_t>(candidate.spelling[i] - 'a');
                    if (child.letterOf[id] >= 0) {
                        agrees = child.letterOf[id] == letter;
                    } else if (child.taken >> letter & 1u) {
                        agrees = false;
                    } else {
                        child.letterOf[id] = letter;
                        child.taken |= 1u << letter;
                    }
                }
                if (!agrees)
                    continue;
                child.score += candidate.logP * word.count;
                next.push_back(child);
                // The fits come most frequent first: later ones of this
                // state could not enter the beam.
                if (++fits >= width)
                    break;
            }
        }
        // A name fits some rare word of its pattern, each fit better than
        // leaving it unread, and the words after it may then find none:
        // the best that leave this word unread keep a share of the beam.
        prune(skips, static_cast<std::size_t>(tuning::readingUnreadShare * double(width)));
        prune(next, width - skips.size());
        next.insert(next.end(), skips.begin(), skips.end());
        prune(next, width);
        beam.swap(next);
    }
    std::vector<Slots> readings;
    for (std::size_t k = 0; k < beam.size() && readings.size() < most; ++k)
        readings.push_back(slotsOf(problem, beam[k], language));
    return readings;
}

std::vector<Slots> wordRefits(const SearchProblem &problem, const Slots &from,
                              std::size_t fitsPerWord)
{
    const PatternWordList &known = problem.text.language->patternWords();
    const CodeTextEvents &text = *problem.text.events;
    if (!text.withGaps || text.symbols.size() > CodeTextEvents::fixedBase || fitsPerWord == 0)
        return {};
    const KeySpace &keys = problem.keys;
    const std::uint32_t fixedLetters = fixedLettersOf(keys);
    const double total = std::max<double>(1.0, double(known.total()));
    const std::vector<CodeWord> words = codeWords(problem, known, fixedLetters, total, fitsPerWord);
    const std::array<int, 26> positionOf = freePositionOf(keys);
    std::vector<Slots> refits;
    std::set<Slots> seen; // two words may move the key to the same place
    for (const CodeWord &word : words) {
        for (const Candidate &candidate : word.candidates) {
            Slots slots = from;
            bool changed = false;
            for (std::size_t i = 0; i < word.ids.size(); ++i) {
                const std::uint8_t id = word.ids[i];
                if (id >= CodeTextEvents::fixedBase)
                    continue;
                const int target = positionOf[static_cast<std::size_t>(candidate.spelling[i] - 'a')];
                if (target < 0)
                    continue;
                const auto at = std::find(slots.begin(), slots.end(), static_cast<std::int16_t>(id));
                if (at == slots.end())
                    continue;
                const auto here = static_cast<std::size_t>(at - slots.begin());
                if (here == static_cast<std::size_t>(target))
                    continue;
                std::swap(slots[here], slots[static_cast<std::size_t>(target)]);
                changed = true;
            }
            if (changed && seen.insert(slots).second)
                refits.push_back(std::move(slots));
        }
    }
    return refits;
}

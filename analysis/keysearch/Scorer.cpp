/*
 * Scores are whole numbers kept per n-gram event and per word pair, and the total is their sum.
 * `scoreAll` fills these stores and has to run before the first `propose`, which works out
 * differences against them and leaves the new values pending until `accept` writes them in. A
 * generation number ties this together: items and words stamped with the current one belong to the
 * proposal at hand, so raising it drops an old proposal without clearing any stamps.
 * `readingScore` stands apart and is worked out anew for a whole map.
 */
#include "Scorer.h"

#include "analysis/language/LetterClass.h"
#include "SearchTuning.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Events = CodeTextEvents;
using EventLookup = Scorer::EventLookup;

// Finds which model entry scores the event's last symbol, without reading the table, so that
// `propose` can prefetch the entry first. A length of 0 means there is no model term and only
// `own` counts.
EventLookup locateEvent(const SearchProblem &problem, const Events::Event &event,
                        const SymbolMap &map)
{
    EventLookup lookup;
    const int length = event.length;
    const std::uint8_t targetId = event.ids[static_cast<std::size_t>(length - 1)];
    const std::uint8_t target = map[targetId];
    // Only ids below `fixedBase` pay for being read as a mark; a gap or break under any other id
    // is free. The price is multiplied by the count here, so `scoreOf` must not multiply `own`
    // again.
    const bool readAsMark = targetId < Events::fixedBase
                            && (target == contextBreak || target == letterclass::gap);
    if (readAsMark)
        lookup.own = -tuning::markCost * event.count;
    if (target == contextBreak)
        return lookup;
    const bool gaps = problem.text->withGaps;
    std::uint8_t context[Events::window];
    int size = 0;
    std::uint8_t last = target;
    for (int j = length - 2; j >= 0; --j) {
        const std::uint8_t s = map[event.ids[static_cast<std::size_t>(j)]];
        // Symbols before a break are out of reach, so the context may be shorter than the window,
        // or empty.
        if (s == contextBreak)
            break;
        // `last` is the symbol just to the right. In "x gap gap e" the second gap met is skipped,
        // and e is scored after "x gap" with length 3. If the target itself is a gap after a gap,
        // the event has no model term at all.
        if (gaps && s == letterclass::gap && last == letterclass::gap) {
            if (j == length - 2)
                return lookup; // a gap after a gap is the same gap
            continue;
        }
        context[size++] = s;
        last = s;
    }
    const auto a = static_cast<std::uint32_t>(problem.model->alphabet());
    std::uint32_t code = 0;
    // The context was gathered from nearest to farthest, so it is read backwards to put the oldest
    // symbol in the highest digit. With an alphabet of 10, the symbols 1, 2 and then target 3 give
    // 1, 12 and 123.
    for (int j = size - 1; j >= 0; --j)
        code = code * a + context[j];
    lookup.length = size + 1;
    lookup.code = code * a + target;
    return lookup;
}

std::int64_t scoreOf(const SearchProblem &problem, const EventLookup &lookup, std::uint32_t count)
{
    if (lookup.length == 0)
        return lookup.own;
    return lookup.own
           + static_cast<std::int64_t>(problem.model->logProb(lookup.length, lookup.code)) * count;
}

// log P(word) of the letter model, from the gap before it to the gap after it.
double letterLogProb(const NgramModel &model, const std::uint8_t *symbols, std::size_t length)
{
    const auto a = static_cast<std::uint32_t>(model.alphabet());
    std::int64_t sum = 0;
    // Starts at 1 because the gap at 0 serves only as context. The windows grow from two symbols
    // (the gap and the first letter) up to the model's order; the last one ends on the closing
    // gap.
    for (std::size_t i = 1; i <= length + 1; ++i) {
        const std::size_t from = i >= NgramModel::order - 1 ? i - (NgramModel::order - 1) : 0;
        std::uint32_t code = 0;
        for (std::size_t j = from; j <= i; ++j)
            code = code * a + symbols[j];
        sum += model.logProb(static_cast<int>(i - from + 1), code);
    }
    return static_cast<double>(sum) / NgramModel::logScale;
}

} // namespace

// Reads one word of the text under the map and hashes it letter by letter. A gap or a break inside
// it gives the empty result with hash 0, for which `scorePair` adds nothing.
Scorer::DecodedWord Scorer::decode(std::uint32_t index, const SymbolMap &map)
{
    DecodedWord result;
    const Events::Word &word = m_p.text->words[index];
    const std::uint8_t *ids = m_p.text->wordIds.data() + word.begin;
    // Holds the word with a gap on either side, so no word of the text may be longer than
    // `longestWord`.
    std::uint8_t symbols[letterclass::longestWord + 2];
    std::uint64_t hash = letterclass::wordHashStart;
    for (std::size_t k = 0; k < word.length; ++k) {
        const std::uint8_t s = map[ids[k]];
        if (s >= letterclass::gap)
            return result;
        hash = letterclass::wordHashStep(hash, s);
        symbols[k + 1] = s;
    }
    result.hash = hash;
    // Each hash has just one place, and a newcomer overwrites what is there. The mask works only
    // while `recentWords` is a power of two.
    RecentWord &recent = m_recent[(hash ^ hash >> 29) & (recentWords - 1)];
    if (recent.hash != hash) {
        recent = {hash, m_p.words->word(hash), 0.0};
        // The letters' reading is worked out for known words only, as `scorePair` returns before
        // using it for others.
        if (recent.known.own > 0) {
            symbols[0] = symbols[word.length + 1] = letterclass::gap;
            recent.letters = letterLogProb(*m_p.model, symbols, word.length);
        }
    }
    result.known = recent.known;
    result.letters = recent.letters;
    return result;
}

// What the word model adds to the letter model's reading of a word after
// the word before it: the log of the mixture of the two, less the letter
// model's own. A word nobody knows (a name) costs only the share the word
// model would have taken; a known one earns the more, the less the letters
// alone expect it.
std::int64_t Scorer::scorePair(std::uint32_t index) const
{
    const Events::WordPair &pair = m_p.text->wordPairs[index];
    const DecodedWord &word = decoded(pair.word);
    if (word.hash == 0)
        return 0;
    // The gain formula below with p = 0: log(1 - share), weighted and scaled once for all calls.
    static const auto unknown = static_cast<std::int64_t>(std::lround(
        std::log1p(-tuning::wordModelShare) * tuning::wordModelWeight * NgramModel::logScale));
    if (word.known.own == 0)
        return unknown * pair.count;
    double p;
    // Three contexts: the start of the text, the word before, or none. A previous word that did
    // not decode is passed on with hash 0, just as when there is none.
    if (pair.previous == Events::textStart) {
        p = m_p.words->probability(letterclass::wordHashStart, m_textStart, word.hash, word.known);
    } else if (pair.previous >= 0) {
        const DecodedWord &before = decoded(static_cast<std::uint32_t>(pair.previous));
        p = m_p.words->probability(before.hash, before.known, word.hash, word.known);
    } else {
        p = m_p.words->probability(0, {}, word.hash, word.known);
    }
    // With L the letters' probability, this is log((share * p + (1 - share) * L) / L), where
    // exp(-letters) is 1 / L. For a share of 0.5, p = 0.01 and L = 0.001 it is log(5.5), about
    // 1.7; where p equals L it is 0.
    const double gain = std::log(tuning::wordModelShare * p * std::exp(-word.letters)
                                 + (1 - tuning::wordModelShare));
    return static_cast<std::int64_t>(
               std::lround(gain * tuning::wordModelWeight * NgramModel::logScale))
           * pair.count;
}

Scorer::Scorer(const SearchProblem &problem, Scoring scoring)
    : m_p(problem), m_wordModel(scoring.wordModel)
{
    m_events.scores.resize(problem.text->events.size());
    // Stamps start at 0, and both `scoreAll` and `propose` raise the generation before using it,
    // so nothing counts as stamped at first.
    m_events.stamps.assign(problem.text->events.size(), 0);
    m_pairs.scores.resize(problem.text->wordPairs.size());
    m_pairs.stamps.assign(problem.text->wordPairs.size(), 0);
    if (m_wordModel) {
        const std::size_t words = problem.text->words.size();
        m_words.resize(words);
        m_proposedWords.resize(words);
        m_wordStamps.assign(words, 0);
        m_recent.resize(recentWords);
        m_textStart = problem.words->word(letterclass::wordHashStart);
    }
}

std::int64_t Scorer::scoreAll(const SymbolMap &map)
{
    m_total = 0;
    const auto &events = m_p.text->events;
    for (std::size_t e = 0; e < events.size(); ++e) {
        m_events.scores[e] = scoreOf(m_p, locateEvent(m_p, events[e], map), events[e].count);
        m_total += m_events.scores[e];
    }
    m_work = static_cast<std::int64_t>(events.size());
    ++m_generation; // drops the words of a proposal not taken
    if (m_wordModel) {
        // Every word is decoded before any pair is scored, because a pair also reads the word
        // before it.
        for (std::uint32_t w = 0; w < m_words.size(); ++w)
            m_words[w] = decode(w, map);
        for (std::uint32_t pair = 0; pair < m_pairs.scores.size(); ++pair) {
            m_pairs.scores[pair] = scorePair(pair);
            m_total += m_pairs.scores[pair];
        }
    }
    // Pending values were measured against the old scores; left here, a later `accept` would write
    // them over the new ones.
    m_events.pending.clear();
    m_pairs.pending.clear();
    m_changedWords.clear();
    m_pendingDelta = 0;
    return m_total;
}

// Rescores, once each, the items that hold one of the symbols, and returns
// the change. Every item is located first, then scored: the locating of
// n-gram events prefetches their table entries, so that the cache misses
// overlap instead of queueing.
template <typename Located, typename Locate, typename Score>
std::int64_t Scorer::rescore(Items &items, const std::vector<std::vector<std::uint32_t>> &itemsOf,
                             std::span<const std::int16_t> symbols,
                             std::vector<std::pair<std::uint32_t, Located>> &located,
                             Locate locate, Score score)
{
    located.clear();
    for (const std::int16_t s : symbols) {
        // An empty position of a key holds -1 and has no items.
        if (s < 0)
            continue;
        for (const std::uint32_t item : itemsOf[static_cast<std::size_t>(s)]) {
            // A window holding both symbols of a swap is listed under each; without the stamp its
            // difference would be added twice.
            if (items.stamps[item] == m_generation)
                continue;
            items.stamps[item] = m_generation;
            located.emplace_back(item, locate(item));
        }
    }
    items.pending.clear();
    std::int64_t delta = 0;
    for (const auto &[item, where] : located) {
        const std::int64_t now = score(item, where);
        // The stored score stays untouched until `accept`. One of -500 that now comes to -430 adds
        // 70 to the difference.
        delta += now - items.scores[item];
        items.pending.emplace_back(item, now);
    }
    m_work += static_cast<std::int64_t>(located.size());
    return delta;
}

// The map must already show the change, and `symbols` must name every id whose reading differs
// from the accepted map; an item left out would keep an outdated score.
std::int64_t Scorer::propose(const SymbolMap &map, std::span<const std::int16_t> symbols)
{
    ++m_generation;
    const auto &events = m_p.text->events;
    std::int64_t delta = rescore(
        m_events, m_p.eventsOf, symbols, m_locatedEvents,
        [&](std::uint32_t e) {
            const EventLookup lookup = locateEvent(m_p, events[e], map);
            if (lookup.length != 0)
                __builtin_prefetch(m_p.model->entry(lookup.length, lookup.code));
            return lookup;
        },
        [&](std::uint32_t e, const EventLookup &lookup) {
            return scoreOf(m_p, lookup, events[e].count);
        });
    // Cleared here as well because the pairs go through `rescore` only when the word model is on.
    m_pairs.pending.clear();
    m_changedWords.clear();
    if (m_wordModel) {
        for (const std::int16_t s : symbols) {
            if (s < 0)
                continue;
            // The changed words are decoded into `m_proposedWords` before the pairs are scored,
            // since `scorePair` reads them through `decoded()`. `m_words` keeps the accepted
            // readings in case the move is dropped.
            for (const std::uint32_t w : m_p.wordsOf[static_cast<std::size_t>(s)]) {
                if (m_wordStamps[w] == m_generation)
                    continue;
                m_wordStamps[w] = m_generation;
                m_proposedWords[w] = decode(w, map);
                m_changedWords.push_back(w);
            }
        }
        // Pairs have nothing to locate ahead, so the first step yields a dummy 0.
        delta += rescore(
            m_pairs, m_p.wordPairsOf, symbols, m_locatedPairs, [](std::uint32_t) { return 0; },
            [&](std::uint32_t pair, int) { return scorePair(pair); });
    }
    m_pendingDelta = delta;
    return delta;
}

// Takes on the last proposal by writing only what it changed, which keeps the total equal to the
// sum of the stored scores. Since the lists and the difference are emptied, a second call changes
// nothing.
void Scorer::accept()
{
    for (const std::uint32_t w : m_changedWords)
        m_words[w] = m_proposedWords[w];
    m_changedWords.clear();
    for (Items *items : {&m_events, &m_pairs}) {
        for (const auto &[item, score] : items->pending)
            items->scores[item] = score;
        items->pending.clear();
    }
    m_total += m_pendingDelta;
    m_pendingDelta = 0;
}

std::int64_t readingScore(const SearchProblem &problem, const SymbolMap &map,
                          std::vector<std::int64_t> &best)
{
    const auto &run = problem.text->run;
    const std::size_t n = run.size();
    constexpr auto uncovered =
        static_cast<std::int64_t>(tuning::uncoveredLetterNats * NgramModel::logScale);
    // `best[i]` is the best score of the first i symbols. The low filler loses every comparison,
    // and it never enters a sum, because the step from i - 1 has set `best[i]` before it is read.
    best.assign(n + 1, std::numeric_limits<std::int64_t>::min() / 2);
    best[0] = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t here = best[i];
        // One way on is to leave this symbol uncovered and pay for it; the other, below, is to
        // cover several with a known word at no cost. Ten letters with words over 1 to 4 and 7 to
        // 10 cost two uncovered letters.
        best[i + 1] = std::max(best[i + 1], here - uncovered);
        std::uint64_t hash = letterclass::wordHashStart;
        const std::size_t longest = std::min(tuning::longestReadWord, n - i);
        for (std::size_t length = 1; length <= longest; ++length) {
            const std::uint8_t s = map[run[i + length - 1]];
            // No word can run across a symbol that is not a plain letter, so longer ones from this
            // start are ruled out too.
            if (s >= letterclass::otherLetter)
                break;
            hash = letterclass::wordHashStep(hash, s);
            if (length >= tuning::shortestReadWord && problem.readWords->contains(hash))
                best[i + length] = std::max(best[i + length], here);
        }
    }
    return best[n];
}

std::int64_t scoreOfMap(const SearchProblem &problem, const SymbolMap &map)
{
    // A scorer of its own leaves the state of any search under way alone.
    Scorer scorer(problem, problem.scoring);
    std::int64_t total = scorer.scoreAll(map);
    if (problem.scoring.reading) {
        std::vector<std::int64_t> best;
        total += readingScore(problem, map, best);
    }
    return total;
}

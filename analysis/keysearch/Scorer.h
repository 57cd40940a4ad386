#pragma once

#include "SearchProblem.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// The score of a key (log-probability × NgramModel::logScale): each distinct
// 5-symbol window of the text scored once and weighted by its count, less the
// price of the symbols read as marks, plus what the word model adds for
// each decoded word after the word before it.
//
// Two paths give the same numbers: scoreAll() scores every window and word
// under a map; propose() rescores only those that hold one of the symbols a
// move changed, and tells the change in score, which accept() takes on. A
// proposal not accepted is simply dropped by the next one.
class Scorer
{
public:
    // The letters' 5-grams, and the terms `scoring` adds that the scorer
    // follows move by move (the word model; the reading is measured apart).
    Scorer(const SearchProblem &problem, Scoring scoring);
    // By the problem's whole score.
    explicit Scorer(const SearchProblem &problem) : Scorer(problem, problem.scoring) {}

    std::int64_t scoreAll(const SymbolMap &map);
    std::int64_t propose(const SymbolMap &map, std::span<const std::int16_t> symbols);
    void accept();

    std::int64_t total() const { return m_total; }

    // Where an event's score comes from: a part of its own, plus, when length
    // is not 0, the model's log-probability (table `length`, entry `code`) of
    // the event's last symbol after the ones before it, a run of gaps read as one.
    struct EventLookup
    {
        std::int64_t own = 0;
        int length = 0;
        std::uint32_t code = 0;
    };
    // Windows and words scored since the last scoreAll(), which counts the
    // windows once: the work the search's budget is counted in.
    std::int64_t work() const { return m_work; }

private:
    struct Items
    {
        std::vector<std::int64_t> scores;
        std::vector<std::uint32_t> stamps;
        std::vector<std::pair<std::uint32_t, std::int64_t>> pending;
    };
    template <typename Located, typename Locate, typename Score>
    std::int64_t rescore(Items &items, const std::vector<std::vector<std::uint32_t>> &itemsOf,
                         std::span<const std::int16_t> symbols,
                         std::vector<std::pair<std::uint32_t, Located>> &located, Locate locate,
                         Score score);

    // A word of the text as decoded under a map, looked up once for all
    // the pairs it stands in.
    struct DecodedWord
    {
        std::uint64_t hash = 0; // 0: a symbol of it is no letter
        double letters = 0;     // log P of the letter model
        WordModel::Word known;
    };
    DecodedWord decode(std::uint32_t word, const SymbolMap &map);
    // The words looked up lately, by hash, with their letters' reading:
    // annealing decodes the same few readings of a word again and again, and
    // the model's tables are far bigger than the cache.
    static constexpr std::size_t recentWords = 4096;
    struct RecentWord
    {
        std::uint64_t hash = 0;
        WordModel::Word known;
        double letters = 0; // of a known word
    };
    std::vector<RecentWord> m_recent;
    const DecodedWord &decoded(std::uint32_t word) const
    {
        return m_wordStamps[word] == m_generation ? m_proposedWords[word] : m_words[word];
    }
    std::int64_t scorePair(std::uint32_t pair) const;

    const SearchProblem &m_p;
    const bool m_wordModel;
    Items m_events;
    Items m_pairs;
    std::vector<DecodedWord> m_words, m_proposedWords;
    std::vector<std::uint32_t> m_wordStamps;
    std::vector<std::uint32_t> m_changedWords;
    WordModel::Word m_textStart;
    std::vector<std::pair<std::uint32_t, EventLookup>> m_locatedEvents;
    std::vector<std::pair<std::uint32_t, int>> m_locatedPairs;
    std::uint32_t m_generation = 0;
    std::int64_t m_pendingDelta = 0;
    std::int64_t m_total = 0;
    std::int64_t m_work = 0;
};

// How well a short text without gaps reads as words: minus the price of
// every letter that no known word covers, in the best reading (a dynamic
// programme over the text's positions). `best` is scratch space.
std::int64_t readingScore(const SearchProblem &problem, const SymbolMap &map,
                          std::vector<std::int64_t> &best);

// The whole score of a key, the reading as words included where the text
// is read so: what the search maximises.
std::int64_t scoreOfMap(const SearchProblem &problem, const SymbolMap &map);

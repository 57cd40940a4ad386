#pragma once

#include "LetterTerm.h"
#include "ReadingTerm.h"
#include "SearchProblem.h"
#include "WordContextTerm.h"

#include <cstdint>
#include <optional>
#include <span>

// The score of a key (log-probability × NgramModel::logScale): the sum of
// a closed set of terms, the letters' 5-grams always, and those `scoring`
// names (the words in their context for a text with gaps, the reading as
// words for a short run without). The annealer, the certainty of the cells
// and the final judge all read it here.
//
// Two paths give the same numbers: scoreAll() scores a key whole;
// propose() rescores, term by term, only what a move changed and tells the
// change, which accept() takes on. A proposal not accepted is simply
// dropped by the next one.
class Scorer
{
public:
    Scorer(const SearchProblem &problem, Scoring scoring);
    // By the problem's whole score.
    explicit Scorer(const SearchProblem &problem) : Scorer(problem, problem.plan.scoring) {}

    std::int64_t scoreAll(const SymbolMap &map);
    // The change in score of a move, by every term.
    std::int64_t propose(const SymbolMap &map, std::span<const std::int16_t> symbols);
    // The change, where the move may raise the score; nothing where the
    // cheap terms lose more than the costly ones could gain by this move.
    // `gainAtMost` gets, in either case, the cheap terms' change plus the
    // most the costly ones could gain by any move.
    std::optional<std::int64_t> proposeIfGain(const SymbolMap &map,
                                              std::span<const std::int16_t> symbols,
                                              std::int64_t &gainAtMost);
    // A move's change by the cheap terms, with the most that the costly ones
    // could add: `exact` where there are none, else complete() tells the
    // change itself. An annealing turns most moves down on the bound alone.
    struct Bound
    {
        std::int64_t atMost = 0;
        bool exact = false;
    };
    Bound proposeBound(const SymbolMap &map, std::span<const std::int16_t> symbols);
    std::int64_t complete(const SymbolMap &map);
    // Takes on the last proposal that told its change.
    void accept();

    std::int64_t total() const { return m_total; }
    // Windows and words scored since the last scoreAll(), which counts the
    // windows once: the work the search's budget is counted in.
    std::int64_t work() const { return m_work; }

private:
    std::int64_t proposeCheap(const SymbolMap &map, std::span<const std::int16_t> symbols);

    LetterTerm m_letters;
    std::optional<WordContextTerm> m_words;
    std::optional<ReadingTerm> m_reading;
    std::int64_t m_pendingDelta = 0;
    std::int64_t m_cheapDelta = 0; // of the move proposeBound() last bounded
    std::int64_t m_total = 0;
    std::int64_t m_work = 0;
};

// The whole score of a key: what the search maximises.
std::int64_t scoreOfMap(const SearchProblem &problem, const SymbolMap &map);

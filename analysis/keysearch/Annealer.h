#pragma once

#include "Moves.h"
#include "Random.h"
#include "RestartJudge.h"
#include "Scorer.h"
#include "SearchProblem.h"

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

// One restart of the search, and the settling of the key found. Each thread
// has an annealer of its own; the problem is shared and read-only.
class Annealer
{
public:
    // Anneals and settles by the terms of `scoring`.
    Annealer(const SearchProblem &problem, Scoring scoring);
    // By the problem's whole score.
    explicit Annealer(const SearchProblem &problem) : Annealer(problem, problem.plan.scoring) {}

    // Simulated annealing from a random key that follows from `restart`,
    // then greedy swaps until none improves. Stops early, with an outcome
    // nobody reads, once `stopAt` says that this restart will not be judged.
    // A search that goes on with further restarts numbers them on from
    // `numberedFrom`, so that they start from keys of their own.
    RestartOutcome run(std::uint64_t restart, const std::atomic<std::size_t> &stopAt,
                       std::uint64_t numberedFrom = 0);

    // Greedy swaps and rotations from a key found, judged by the whole
    // score: for a short text without gaps, by how well it reads as words
    // too ("jemand", not "lemand"); for a text with gaps searched by its
    // letters alone, by its words ("kann", not "mann").
    RestartOutcome refine(const RestartOutcome &start);

    // refine(), then two swaps at once of those that each lost little in the
    // last sweep, each followed by refine() where it gains.
    RestartOutcome refineByTwoSwaps(const RestartOutcome &start);

    // A short, cool annealing from a key found, by the scorer's terms, then
    // refine(): a key that reads as words may lie several swaps away from
    // the one the letters led to.
    RestartOutcome reanneal(const RestartOutcome &start, std::uint64_t seed, std::int64_t steps,
                            double temperatureNats);

private:
    void placeAll();
    // Swaps of random letters for `steps` steps, kept by the Metropolis rule
    // at a temperature falling from `hottest` to 0; false once `stop(step)`
    // says so.
    template <typename Stop>
    bool annealSwaps(Random &random, std::int64_t steps, double hottest, Stop stop);
    // Applies a move; the symbols it touched.
    template <typename Move>
    auto moved(const Move &move);
    // keep() takes on the move proposed last, revert() takes a move back.
    void keep() { m_scorer.accept(); }
    template <typename Move>
    void revert(const Move &move);

    template <typename Move>
    bool keepIfBetter(const Move &move, std::int64_t *gainAtMost = nullptr);
    bool greedySwaps();
    bool greedyRotations();
    bool greedyTwoSwaps();
    void settleBySwapsAndRotations();

    bool isEmpty(int position) const { return m_slots[static_cast<std::size_t>(position)] < 0; }
    RestartOutcome outcome() const;

    const SearchProblem &m_p;
    const KeySpace &m_keys;
    SymbolMap m_map;
    Slots m_slots;
    Scorer m_scorer;
    // For each position, the most that a swap of it could gain in the last
    // sweep of greedySwaps(): few cells come close to a better reading, and
    // only they are worth rotating.
    std::vector<std::int64_t> m_swapGain;
    // The swaps of the last sweep of greedySwaps() that lost less than
    // tuning::twoSwapsMarginNats, with the most each could gain: the only
    // ones worth pairing.
    std::vector<std::pair<std::int64_t, Swap>> m_closeSwaps;
};

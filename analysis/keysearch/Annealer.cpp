#include "Annealer.h"

#include "Random.h"
#include "SearchTuning.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Each restart's random generator starts from its number, spread over the
// seeds by an odd 64-bit multiplier (xorshift*'s) and kept off 0, where
// xorshift would stay.
constexpr std::uint64_t seedMultiplier = 0x2545F4914F6CDD1Dull;
constexpr std::uint64_t seedOffset = 0x1234567ull;
// The schedules' temperatures are set for a text of this many letters;
// score differences grow with the text, and so do they.
constexpr double lettersOfTheSchedule = 100.0;
// How often a restart looks whether the judge still needs it: often enough
// to stop within a fraction of a millisecond, seldom enough to cost nothing.
constexpr std::int64_t stepsBetweenLooks = 0x1000;

} // namespace

Annealer::Annealer(const SearchProblem &problem, Scoring scoring)
    : m_p(problem), m_keys(problem.keys), m_map(problem.keys.baseMap), m_scorer(problem, scoring)
{
}

RestartOutcome Annealer::run(std::uint64_t judged, const std::atomic<std::size_t> &stopAt,
                             std::uint64_t numberedFrom)
{
    const std::uint64_t restart = judged + numberedFrom;
    Random random(restart * seedMultiplier + seedOffset);
    const auto symbols = static_cast<int>(m_keys.symbols);
    // A random key that gives every symbol a letter while letters last:
    // from a start full of "no letter" the search would rarely climb out.
    m_slots.assign(static_cast<std::size_t>(m_keys.positions), -1);
    const int freeLetters = m_keys.freeLetters();
    std::vector<int> order(static_cast<std::size_t>(freeLetters));
    for (int k = 0; k < freeLetters; ++k)
        order[static_cast<std::size_t>(k)] = k;
    for (int k = freeLetters - 1; k > 0; --k)
        std::swap(order[static_cast<std::size_t>(k)],
                  order[random.below(static_cast<std::uint32_t>(k + 1))]);
    int lettered = 0;
    int marks = freeLetters;
    for (int s = 0; s < symbols; ++s) {
        const int position = m_keys.startsAsMark[static_cast<std::size_t>(s)]
                                 ? marks++
                                 : order[static_cast<std::size_t>(lettered++)];
        m_slots[static_cast<std::size_t>(position)] = static_cast<std::int16_t>(s);
    }
    placeAll();
    m_scorer.scoreAll(m_map);

    // Score differences grow with the text, so the temperature does too.
    const double letters = static_cast<double>(std::max<std::uint64_t>(m_p.text->letters, 1));
    const double scale = std::max(1.0, letters / lettersOfTheSchedule);
    const tuning::Schedule &schedule = *m_p.plan.schedule;
    const double start = schedule.startTemperature * NgramModel::logScale * scale;
    const double pairs = double(m_keys.annealedPositions) * m_keys.annealedPositions;
    const double growth =
        schedule.restartsToGrow > 0
            ? std::min(schedule.longestGrowth,
                       1.0 + static_cast<double>(restart) / schedule.restartsToGrow)
            : 1.0;
    const auto steps = static_cast<std::int64_t>(
        growth * std::max(tuning::fewestSteps, schedule.stepsPerPair * pairs / scale));
    const bool ended = annealSwaps(random, steps, start, [&](std::int64_t step) {
        return step % stepsBetweenLooks == 0 && judged >= stopAt.load(std::memory_order_relaxed);
    });
    if (!ended)
        return {};
    greedySwaps();
    return outcome();
}

template <typename Move>
auto Annealer::moved(const Move &move)
{
    move.apply(m_slots);
    for (const int position : move.positions())
        m_keys.place(m_map, m_slots, position);
    // The symbols the move touched, where they are now.
    const auto positions = move.positions();
    std::array<std::int16_t, std::tuple_size_v<decltype(positions)>> symbols{};
    for (std::size_t k = 0; k < positions.size(); ++k)
        symbols[k] = m_slots[static_cast<std::size_t>(positions[k])];
    return symbols;
}

template <typename Stop>
bool Annealer::annealSwaps(Random &random, std::int64_t steps, double hottest, Stop stop)
{
    const int annealed = m_keys.annealedPositions;
    for (std::int64_t step = 0; annealed >= 2 && step < steps; ++step) {
        if (stop(step))
            return false;
        const int i = static_cast<int>(random.below(static_cast<std::uint32_t>(annealed)));
        int j = static_cast<int>(random.below(static_cast<std::uint32_t>(annealed - 1)));
        if (j >= i)
            ++j;
        if (isEmpty(i) && isEmpty(j))
            continue;
        const Swap swap{i, j};
        const auto symbols = moved(swap);
        const Scorer::Bound bound = m_scorer.proposeBound(m_map, symbols);
        const double temperature = hottest * (1.0 - static_cast<double>(step) / steps);
        // Metropolis: a move that may gain is scored whole; one that surely
        // loses draws first, and the costly terms are read only where the
        // draw could pass. The draws and decisions are those of scoring
        // every move whole.
        bool kept = false;
        if (bound.atMost >= 0) {
            const std::int64_t delta = bound.exact ? bound.atMost : m_scorer.complete(m_map);
            kept = delta >= 0 || (temperature > 0 && random.chance(delta / temperature));
        } else if (temperature > 0) {
            const double draw = random.unit();
            kept = Random::passes(draw, bound.atMost / temperature)
                   && (bound.exact || Random::passes(draw, m_scorer.complete(m_map) / temperature));
        }
        if (kept)
            keep();
        else
            revert(swap);
    }
    return true;
}

RestartOutcome Annealer::refine(const RestartOutcome &start)
{
    m_slots = start.slots;
    placeAll();
    m_scorer.scoreAll(m_map);
    settleBySwapsAndRotations();
    return outcome();
}

RestartOutcome Annealer::refineByTwoSwaps(const RestartOutcome &start)
{
    m_slots = start.slots;
    placeAll();
    m_scorer.scoreAll(m_map);
    settleBySwapsAndRotations();
    while (greedyTwoSwaps())
        settleBySwapsAndRotations();
    return outcome();
}

void Annealer::settleBySwapsAndRotations()
{
    greedySwaps();
    while (greedyRotations() && greedySwaps()) {
    }
}

RestartOutcome Annealer::reanneal(const RestartOutcome &start, std::uint64_t seed,
                                  std::int64_t steps, double temperatureNats)
{
    m_slots = start.slots;
    placeAll();
    m_scorer.scoreAll(m_map);
    Random random(seed * seedMultiplier + seedOffset);
    annealSwaps(random, steps, temperatureNats * NgramModel::logScale,
                [](std::int64_t) { return false; });
    return refine(outcome());
}

void Annealer::placeAll()
{
    m_map = m_keys.mapOf(m_slots);
}

template <typename Move>
void Annealer::revert(const Move &move)
{
    move.undo(m_slots);
    for (const int position : move.positions())
        m_keys.place(m_map, m_slots, position);
}

// Keeps a move tried if it raises the score, and takes it back otherwise;
// `gainAtMost`, where given, gets the most it could have gained.
template <typename Move>
bool Annealer::keepIfBetter(const Move &move, std::int64_t *gainAtMost)
{
    const auto symbols = moved(move);
    std::int64_t bound = 0;
    const std::optional<std::int64_t> delta = m_scorer.proposeIfGain(m_map, symbols, bound);
    if (gainAtMost)
        *gainAtMost = bound;
    if (delta && *delta > 0) {
        keep();
        return true;
    }
    revert(move);
    return false;
}

namespace {

// Runs `sweep`, which tells whether it kept a move, until a sweep keeps
// none; tells whether any did.
template <typename Sweep>
bool sweepWhileAnyHelps(Sweep sweep)
{
    bool any = false;
    while (sweep())
        any = true;
    return any;
}

} // namespace

// Swaps any two positions while that raises the score; tells whether any
// swap was made.
bool Annealer::greedySwaps()
{
    constexpr auto closeMargin =
        static_cast<std::int64_t>(tuning::twoSwapsMarginNats * NgramModel::logScale);
    const int n = m_keys.positions;
    return sweepWhileAnyHelps([&] {
        m_swapGain.assign(static_cast<std::size_t>(n), std::numeric_limits<std::int64_t>::min());
        m_closeSwaps.clear();
        bool kept = false;
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                if (isEmpty(i) && isEmpty(j))
                    continue;
                std::int64_t gain = 0;
                if (keepIfBetter(Swap{i, j}, &gain))
                    kept = true;
                else if (gain >= -closeMargin)
                    m_closeSwaps.emplace_back(gain, Swap{i, j});
                auto &gi = m_swapGain[static_cast<std::size_t>(i)];
                auto &gj = m_swapGain[static_cast<std::size_t>(j)];
                gi = std::max(gi, gain);
                gj = std::max(gj, gain);
            }
        }
        return kept;
    });
}

// As greedySwaps(), moving three positions round, either way; only
// positions that some swap brought close to a gain in the last sweep of
// greedySwaps() take part, since a rotation that mends a chain of wrong
// cells (w read as v, v as x) mends one of them by a swap as well.
bool Annealer::greedyRotations()
{
    constexpr auto margin =
        static_cast<std::int64_t>(tuning::rotationSwapMarginNats * NgramModel::logScale);
    std::vector<int> close;
    for (int p = 0; p < m_keys.positions; ++p) {
        if (m_swapGain.empty() || m_swapGain[static_cast<std::size_t>(p)] >= -margin)
            close.push_back(p);
    }
    const auto n = close.size();
    return sweepWhileAnyHelps([&] {
        bool kept = false;
        for (std::size_t a = 0; a < n; ++a) {
            for (std::size_t b = a + 1; b < n; ++b) {
                for (std::size_t c = b + 1; c < n; ++c) {
                    const int i = close[a], j = close[b], k = close[c];
                    if (isEmpty(i) + isEmpty(j) + isEmpty(k) >= 2)
                        continue; // the same as a swap
                    const bool one = keepIfBetter(Rotation{i, j, k});
                    const bool other = keepIfBetter(Rotation{i, k, j});
                    if (one || other)
                        kept = true;
                }
            }
        }
        return kept;
    });
}

// Two of the swaps that each came close, of four positions, at once, while
// that raises the score; tells whether any was kept. The list is that of the
// last sweep of greedySwaps(), as the key stood then, the closest first
// (tuning::twoSwapsMostPaired).
bool Annealer::greedyTwoSwaps()
{
    // The next sweep of greedySwaps() makes the list afresh, so it is
    // sorted in place; ties keep the sweep's order, on every run.
    auto &swaps = m_closeSwaps;
    std::stable_sort(swaps.begin(), swaps.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    const std::size_t paired = std::min(swaps.size(), tuning::twoSwapsMostPaired);
    bool kept = false;
    for (std::size_t x = 0; x < paired; ++x) {
        for (std::size_t y = x + 1; y < paired; ++y) {
            const Swap &first = swaps[x].second;
            const Swap &second = swaps[y].second;
            if (first.a == second.a || first.a == second.b || first.b == second.a
                || first.b == second.b)
                continue; // three positions: a rotation's
            if (keepIfBetter(TwoSwaps{first, second}))
                kept = true;
        }
    }
    return kept;
}

RestartOutcome Annealer::outcome() const
{
    return {m_slots, m_keys.canonical(m_slots), m_scorer.total(), m_scorer.work()};
}

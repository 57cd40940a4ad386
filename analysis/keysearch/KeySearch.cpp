#include "KeySearch.h"

#include "CodeTextEvents.h"
#include "LanguageModel.h"
#include "LetterClass.h"
#include "RestartJudge.h"
#include "SearchSample.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using Events = CodeTextEvents;

// What an id stands for in the model: a symbol of its alphabet, or a break
// that neither is scored nor lets a context reach across it.
constexpr std::uint8_t contextBreak = 0xFE;

// Tuned on texts apart from those the benchmark reports (scripts/heldout-texts dev).
// A text without gaps gives fewer clues, so its restarts agree less often
// and need more of the budget; each of them is shorter and cooler, and
// later ones anneal longer: the short first runs settle the easy texts, the
// longer ones find the keys that short runs keep missing in a short text.
// Without gaps, a word the text repeats can hold most short runs in a wrong
// key ("library" read as "bronand" wherever it stands), and three of them
// may end in the same one before any run finds the true key: so the three
// agreeing runs must also be at least half of those judged.
struct Schedule
{
    double startTemperature; // nats, per hundred letters
    double stepsPerPair;     // annealing steps per pair of positions
    double restartsToGrow;   // restarts per further length of the first (0: never grows)
    double longestGrowth;    // at most this many times the first
    double agreeingShare;    // of the restarts judged, at least this share must agree
    std::int64_t budget;     // event scorings of all restarts: under a second on 2 cores
};
constexpr Schedule withGapsSchedule{4.0, 30.0, 0.0, 1.0, 0.0, 20'000'000};
constexpr Schedule withoutGapsSchedule{3.0, 20.0, 2.0, 8.0, 0.5, 44'000'000};
constexpr int agreeingRestarts = 3; // restarts that must reach the best key
constexpr double wordBonusNats = 2.0;
// Reading a text without gaps as words: the price of a letter outside any
// known word of three to sixteen letters.
constexpr double uncoveredLetterNats = 1.5;
constexpr std::size_t shortestReadWord = 3;
constexpr std::size_t longestReadWord = 16;

// A small mixing generator (the splitmix64 steps): the numbers a restart
// draws follow from its start value alone.
class Random
{
public:
    explicit Random(std::uint64_t start) : m_state(start) {}
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint32_t below(std::uint32_t range)
    {
        return static_cast<std::uint32_t>(((next() >> 32) * range) >> 32);
    }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t m_state;
};

// The problem, shared read-only by every restart.
struct Problem
{
    const Events *text = nullptr;
    const NgramModel *model = nullptr;
    int positions = 0;                  // free letters, then slots for "no letter"
    // Annealing moves only the letters. A symbol read as a mark costs little
    // more than a letter does on average, so with slots for marks open a
    // long text anneals into reading its most frequent symbols as gaps and
    // never climbs out. The symbols beyond the free letters start as marks,
    // the rarest ones; the final greedy swaps, over every slot, decide which
    // symbols really are marks.
    int annealedPositions = 0;
    std::vector<bool> startsAsMark; // per free id
    std::vector<std::uint8_t> letterAt; // model symbol of each free-letter position
    std::uint8_t noLetter = 0;          // what a symbol without a letter becomes
    std::array<std::uint8_t, Events::idCount> baseMap{};
    std::vector<std::vector<std::uint32_t>> eventsOf; // per free id
    const WordList *words = nullptr; // only for a text with gaps
    const WordList *readWords = nullptr; // for reading a short text without gaps
    std::vector<std::vector<std::uint32_t>> wordsOf;  // per free id
    std::int64_t wordBonus = 0;
    std::int64_t budget = 0; // event scorings all restarts together may use
    double agreeingShare = 0; // of the restarts judged, the share that must agree
};

// A code symbol read as a mark of the plain text, not as a letter, costs as
// much as a rare letter would; without that price, reading every symbol as a
// gap would score best of all.
constexpr std::int64_t markCost = 3 * NgramModel::logScale;

// Where an event's score comes from: a part of its own, plus, when length is
// not 0, the model's log-probability (table `length`, entry `code`) of the
// event's last symbol after the ones before it, a run of gaps read as one.
struct EventLookup
{
    std::int64_t own = 0;
    int length = 0;
    std::uint32_t code = 0;
};

EventLookup locateEvent(const Problem &problem, const Events::Event &event,
                        const std::uint8_t *map)
{
    EventLookup lookup;
    const int length = event.length;
    const std::uint8_t targetId = event.ids[static_cast<std::size_t>(length - 1)];
    const std::uint8_t target = map[targetId];
    const bool readAsMark = targetId < Events::fixedBase
                            && (target == contextBreak || target == letterclass::gap);
    if (readAsMark)
        lookup.own = -markCost * event.count;
    if (target == contextBreak)
        return lookup;
    const bool gaps = problem.text->withGaps;
    std::uint8_t context[Events::window];
    int size = 0;
    std::uint8_t last = target;
    for (int j = length - 2; j >= 0; --j) {
        const std::uint8_t s = map[event.ids[static_cast<std::size_t>(j)]];
        if (s == contextBreak)
            break;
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
    for (int j = size - 1; j >= 0; --j)
        code = code * a + context[j];
    lookup.length = size + 1;
    lookup.code = code * a + target;
    return lookup;
}

std::int64_t scoreOf(const Problem &problem, const EventLookup &lookup, std::uint32_t count)
{
    if (lookup.length == 0)
        return lookup.own;
    return lookup.own
           + static_cast<std::int64_t>(problem.model->logProb(lookup.length, lookup.code)) * count;
}

std::int64_t scoreEvent(const Problem &problem, const Events::Event &event,
                        const std::uint8_t *map)
{
    return scoreOf(problem, locateEvent(problem, event, map), event.count);
}

// A decoded word the language knows earns a bonus: the n-gram model alone
// cannot tell "proxy" from "prozy" when x is the text's only rare letter.
std::int64_t scoreWord(const Problem &problem, const Events::Word &word,
                       const std::uint8_t *map)
{
    std::uint64_t hash = letterclass::wordHashStart;
    const std::uint8_t *ids = problem.text->wordIds.data() + word.begin;
    for (std::size_t k = 0; k < word.length; ++k) {
        const std::uint8_t s = map[ids[k]];
        if (s >= letterclass::gap)
            return 0;
        hash = letterclass::wordHashStep(hash, s);
    }
    return problem.words->contains(hash) ? problem.wordBonus * word.count : 0;
}

// How well a short text without gaps reads as words: minus the price of
// every letter that no known word covers, in the best reading (a dynamic
// programme over the text's positions). `best` is scratch space.
std::int64_t readingScore(const Problem &problem, const std::uint8_t *map,
                          std::vector<std::int64_t> &best)
{
    const auto &run = problem.text->run;
    const std::size_t n = run.size();
    constexpr auto uncovered =
        static_cast<std::int64_t>(uncoveredLetterNats * NgramModel::logScale);
    best.assign(n + 1, std::numeric_limits<std::int64_t>::min() / 2);
    best[0] = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t here = best[i];
        best[i + 1] = std::max(best[i + 1], here - uncovered);
        std::uint64_t hash = letterclass::wordHashStart;
        const std::size_t longest = std::min(longestReadWord, n - i);
        for (std::size_t length = 1; length <= longest; ++length) {
            const std::uint8_t s = map[run[i + length - 1]];
            if (s >= letterclass::otherLetter)
                break;
            hash = letterclass::wordHashStep(hash, s);
            if (length >= shortestReadWord && problem.readWords->contains(hash))
                best[i + length] = std::max(best[i + length], here);
        }
    }
    return best[n];
}

using Outcome = RestartOutcome;

// One restart: simulated annealing from a random key, then greedy swaps
// until none improves.
class Annealer
{
public:
    explicit Annealer(const Problem &problem)
        : m_p(problem), m_map(problem.baseMap), m_scores(problem.text->events.size()),
          m_stamp(problem.text->events.size(), 0), m_wordScores(problem.text->words.size()),
          m_wordStamp(problem.text->words.size(), 0)
    {
    }

    // Stops early, with an outcome nobody reads, once `stopAt` says that
    // this restart will not be judged.
    Outcome run(std::uint64_t restart, const std::atomic<std::size_t> &stopAt)
    {
        Random random(restart * 0x2545F4914F6CDD1Dull + 0x1234567ull);
        const int n = m_p.positions;
        const auto symbols = static_cast<int>(m_p.text->symbols.size());
        // A random key that gives every symbol a letter while letters last:
        // from a start full of "no letter" the search would rarely climb out.
        m_slots.assign(static_cast<std::size_t>(n), -1);
        const int freeLetters = static_cast<int>(m_p.letterAt.size());
        std::vector<int> order(static_cast<std::size_t>(freeLetters));
        for (int k = 0; k < freeLetters; ++k)
            order[static_cast<std::size_t>(k)] = k;
        for (int k = freeLetters - 1; k > 0; --k)
            std::swap(order[static_cast<std::size_t>(k)],
                      order[random.below(static_cast<std::uint32_t>(k + 1))]);
        int lettered = 0;
        int marks = freeLetters;
        for (int s = 0; s < symbols; ++s) {
            const int pos = m_p.startsAsMark[static_cast<std::size_t>(s)]
                                ? marks++
                                : order[static_cast<std::size_t>(lettered++)];
            m_slots[static_cast<std::size_t>(pos)] = static_cast<std::int16_t>(s);
        }
        scoreAll();

        // Score differences grow with the text, so the temperature does too.
        const double letters = static_cast<double>(std::max<std::uint64_t>(m_p.text->letters, 1));
        const double scale = std::max(1.0, letters / 100.0);
        const Schedule &schedule = m_p.text->withGaps ? withGapsSchedule : withoutGapsSchedule;
        const double start = schedule.startTemperature * NgramModel::logScale * scale;
        const double pairs = double(m_p.annealedPositions) * m_p.annealedPositions;
        const double growth =
            schedule.restartsToGrow > 0
                ? std::min(schedule.longestGrowth,
                           1.0 + static_cast<double>(restart) / schedule.restartsToGrow)
                : 1.0;
        const auto steps = static_cast<std::int64_t>(
            growth * std::max(4000.0, schedule.stepsPerPair * pairs / scale));
        const int annealed = m_p.annealedPositions;
        for (std::int64_t step = 0; annealed >= 2 && step < steps; ++step) {
            if ((step & 0xFFF) == 0 && restart >= stopAt.load(std::memory_order_relaxed))
                return {};
            const int i = static_cast<int>(random.below(static_cast<std::uint32_t>(annealed)));
            int j = static_cast<int>(random.below(static_cast<std::uint32_t>(annealed - 1)));
            if (j >= i)
                ++j;
            if (m_slots[static_cast<std::size_t>(i)] < 0 && m_slots[static_cast<std::size_t>(j)] < 0)
                continue;
            const std::int64_t delta = trySwap(i, j);
            const double temperature = start * (1.0 - static_cast<double>(step) / steps);
            if (delta >= 0 || (temperature > 0 && random.unit() < std::exp(delta / temperature)))
                commit();
            else
                undo(i, j);
        }
        polish();
        return {m_slots, m_total, m_work};
    }

    // For a short text without gaps: greedy swaps and rotations from a key
    // found, judged by the n-grams and by how well the text reads as words.
    // Settles the rare letters that the n-grams alone leave wrong ("jemand",
    // not "lemand").
    Outcome refine(const Outcome &start)
    {
        m_slots = start.slots;
        scoreAll();
        const auto measure = [this] { return readingScore(m_p, m_map.data(), m_reading); };
        std::int64_t reading = measure();
        greedySwaps(reading, measure);
        while (greedyRotations(reading, measure) && greedySwaps(reading, measure)) {
        }
        return {m_slots, m_total + reading, m_work};
    }

private:
    void place(int pos)
    {
        const std::int16_t s = m_slots[static_cast<std::size_t>(pos)];
        if (s >= 0)
            m_map[static_cast<std::size_t>(s)] =
                pos < static_cast<int>(m_p.letterAt.size())
                    ? m_p.letterAt[static_cast<std::size_t>(pos)]
                    : m_p.noLetter;
    }

    // Scores anew each item (event or word) that holds a symbol at position i
    // or j, once, and returns the change; the new scores wait in `changed`.
    template <typename Score>
    std::int64_t rescore(int i, int j, const std::vector<std::vector<std::uint32_t>> &itemsOf,
                         std::vector<std::uint32_t> &stamps, const std::vector<std::int64_t> &scores,
                         std::vector<std::pair<std::uint32_t, std::int64_t>> &changed,
                         Score score)
    {
        changed.clear();
        std::int64_t delta = 0;
        for (const int pos : {i, j}) {
            const std::int16_t s = m_slots[static_cast<std::size_t>(pos)];
            if (s < 0)
                continue;
            for (const std::uint32_t item : itemsOf[static_cast<std::size_t>(s)]) {
                if (stamps[item] == m_generation)
                    continue;
                stamps[item] = m_generation;
                const std::int64_t now = score(item);
                delta += now - scores[item];
                changed.emplace_back(item, now);
            }
        }
        return delta;
    }

    // As rescore(), for the n-gram events: all lookups are located and
    // fetched first, so that their cache misses overlap instead of queueing.
    std::int64_t rescoreEvents(int i, int j)
    {
        m_changed.clear();
        m_lookups.clear();
        const auto &events = m_p.text->events;
        for (const int pos : {i, j}) {
            const std::int16_t s = m_slots[static_cast<std::size_t>(pos)];
            if (s < 0)
                continue;
            for (const std::uint32_t e : m_p.eventsOf[static_cast<std::size_t>(s)]) {
                if (m_stamp[e] == m_generation)
                    continue;
                m_stamp[e] = m_generation;
                const EventLookup lookup = locateEvent(m_p, events[e], m_map.data());
                if (lookup.length != 0)
                    __builtin_prefetch(m_p.model->entry(lookup.length, lookup.code));
                m_lookups.emplace_back(e, lookup);
            }
        }
        std::int64_t delta = 0;
        for (const auto &[e, lookup] : m_lookups) {
            const std::int64_t now = scoreOf(m_p, lookup, events[e].count);
            delta += now - m_scores[e];
            m_changed.emplace_back(e, now);
        }
        return delta;
    }

    // Swaps two positions and returns the change in score; the new scores
    // wait for commit().
    std::int64_t trySwap(int i, int j)
    {
        std::swap(m_slots[static_cast<std::size_t>(i)], m_slots[static_cast<std::size_t>(j)]);
        place(i);
        place(j);
        ++m_generation;
        std::int64_t delta = rescoreEvents(i, j);
        m_changedWords.clear();
        if (m_p.words) {
            delta += rescore(i, j, m_p.wordsOf, m_wordStamp, m_wordScores, m_changedWords,
                             [this](std::uint32_t w) {
                                 return scoreWord(m_p, m_p.text->words[w], m_map.data());
                             });
        }
        m_work += static_cast<std::int64_t>(m_changed.size() + m_changedWords.size());
        m_delta = delta;
        return delta;
    }

    void commit()
    {
        for (const auto &[e, score] : m_changed)
            m_scores[e] = score;
        for (const auto &[w, score] : m_changedWords)
            m_wordScores[w] = score;
        m_total += m_delta;
    }

    // As commit(), and keeps what it overwrites for restoreKept().
    void commitKeeping()
    {
        m_kept.clear();
        for (const auto &[e, score] : m_changed)
            m_kept.emplace_back(e, m_scores[e]);
        m_keptWords.clear();
        for (const auto &[w, score] : m_changedWords)
            m_keptWords.emplace_back(w, m_wordScores[w]);
        m_keptTotal = m_total;
        commit();
    }

    void restoreKept()
    {
        for (const auto &[e, score] : m_kept)
            m_scores[e] = score;
        for (const auto &[w, score] : m_keptWords)
            m_wordScores[w] = score;
        m_total = m_keptTotal;
    }

    void undo(int i, int j)
    {
        std::swap(m_slots[static_cast<std::size_t>(i)], m_slots[static_cast<std::size_t>(j)]);
        place(i);
        place(j);
    }

    // Places every position of m_slots and scores the whole text anew.
    void scoreAll()
    {
        for (int pos = 0; pos < m_p.positions; ++pos)
            place(pos);
        m_total = 0;
        const auto &events = m_p.text->events;
        for (std::size_t e = 0; e < events.size(); ++e) {
            m_scores[e] = scoreEvent(m_p, events[e], m_map.data());
            m_total += m_scores[e];
        }
        m_work = static_cast<std::int64_t>(events.size());
        if (m_p.words) {
            const auto &words = m_p.text->words;
            for (std::size_t w = 0; w < words.size(); ++w) {
                m_wordScores[w] = scoreWord(m_p, words[w], m_map.data());
                m_total += m_wordScores[w];
            }
        }
    }

    // Swaps any two positions while that raises the n-gram score plus
    // `extra`, a further part of the score that `measure` gives for the key
    // as it stands; keeps the last `extra` and tells whether any swap was
    // made.
    template <typename Measure>
    bool greedySwaps(std::int64_t &extra, Measure measure)
    {
        const int n = m_p.positions;
        return sweepWhileAnyHelps([&] {
            bool kept = false;
            for (int i = 0; i < n; ++i) {
                for (int j = i + 1; j < n; ++j) {
                    if (isEmpty(i) && isEmpty(j))
                        continue;
                    if (keepIfBetter(trySwap(i, j), extra, measure))
                        kept = true;
                    else
                        undo(i, j);
                }
            }
            return kept;
        });
    }

    // As greedySwaps(), moving three positions round (either way) at once.
    // Two wrong letters in a chain (w read as v, v read as x) are set right
    // only so: each swap alone makes the text read worse.
    template <typename Measure>
    bool greedyRotations(std::int64_t &extra, Measure measure)
    {
        const int n = m_p.positions;
        return sweepWhileAnyHelps([&] {
            bool kept = false;
            for (int i = 0; i < n; ++i) {
                for (int j = i + 1; j < n; ++j) {
                    for (int k = j + 1; k < n; ++k) {
                        if (isEmpty(i) + isEmpty(j) + isEmpty(k) >= 2)
                            continue; // the same as a swap
                        const bool one = tryRotation(i, j, k, extra, measure);
                        const bool other = tryRotation(i, k, j, extra, measure);
                        if (one || other)
                            kept = true;
                    }
                }
            }
            return kept;
        });
    }

    // Runs `sweep`, which tells whether it kept a move, until a sweep keeps
    // none; tells whether any did.
    template <typename Sweep>
    static bool sweepWhileAnyHelps(Sweep sweep)
    {
        bool any = false;
        while (sweep())
            any = true;
        return any;
    }

    // Moves a's symbol to c, c's to b and b's to a, by two swaps, and keeps
    // it if the score rises.
    template <typename Measure>
    bool tryRotation(int a, int b, int c, std::int64_t &extra, Measure measure)
    {
        const std::int64_t first = trySwap(a, b);
        commitKeeping();
        if (keepIfBetter(first + trySwap(b, c), extra, measure))
            return true;
        undo(b, c);
        undo(a, b);
        restoreKept();
        return false;
    }

    // Commits the move tried last if its n-gram change `delta` plus the
    // change in `extra` raises the score. `measure` is never above 0, so a
    // move that loses more n-gram score than `extra` costs cannot pay and is
    // not measured.
    template <typename Measure>
    bool keepIfBetter(std::int64_t delta, std::int64_t &extra, Measure measure)
    {
        if (delta - extra <= 0)
            return false;
        const std::int64_t now = measure();
        if (delta + now - extra <= 0)
            return false;
        commit();
        extra = now;
        return true;
    }

    bool isEmpty(int pos) const { return m_slots[static_cast<std::size_t>(pos)] < 0; }

    void polish()
    {
        std::int64_t none = 0;
        greedySwaps(none, [] { return std::int64_t{0}; });
    }

    const Problem &m_p;
    std::array<std::uint8_t, Events::idCount> m_map;
    std::vector<std::int16_t> m_slots;
    std::vector<std::int64_t> m_scores;
    std::vector<std::uint32_t> m_stamp;
    std::uint32_t m_generation = 0;
    std::vector<std::pair<std::uint32_t, std::int64_t>> m_changed;
    std::vector<std::pair<std::uint32_t, EventLookup>> m_lookups;
    std::vector<std::int64_t> m_wordScores;
    std::vector<std::uint32_t> m_wordStamp;
    std::vector<std::pair<std::uint32_t, std::int64_t>> m_changedWords;
    std::vector<std::int64_t> m_reading;
    std::vector<std::pair<std::uint32_t, std::int64_t>> m_kept;
    std::vector<std::pair<std::uint32_t, std::int64_t>> m_keptWords;
    std::int64_t m_keptTotal = 0;
    std::int64_t m_delta = 0;
    std::int64_t m_total = 0;
    std::int64_t m_work = 0;
};

RestartOutcome searchRestarts(const Problem &problem, unsigned threads)
{
    JudgingRule rule;
    rule.agreeing = agreeingRestarts;
    rule.agreeingShare = problem.agreeingShare;
    rule.budget = problem.budget;
    return judgeRestarts(rule, threads, [&problem]() -> RestartRun {
        auto annealer = std::make_shared<Annealer>(problem);
        return [annealer](std::size_t restart, const std::atomic<std::size_t> &stopAt) {
            return annealer->run(restart, stopAt);
        };
    });
}

} // namespace

namespace {

Problem makeProblem(const KeySearchRequest &request, const Events &text)
{
    Problem problem;
    problem.text = &text;
    problem.model = &languageModel(request.language, text.withGaps);
    problem.noLetter = text.withGaps ? letterclass::gap : contextBreak;
    problem.baseMap.fill(contextBreak);
    for (std::size_t letter = 0; letter < 26; ++letter) {
        problem.baseMap[Events::fixedId(letter)] = static_cast<std::uint8_t>(letter);
        if (!request.fixed[letter])
            problem.letterAt.push_back(static_cast<std::uint8_t>(letter));
    }
    if (text.withGaps) {
        problem.baseMap[Events::otherLetterId] = letterclass::otherLetter;
        problem.baseMap[Events::gapId] = letterclass::gap;
    }
    const int symbols = static_cast<int>(text.symbols.size());
    const int freeLetters = static_cast<int>(problem.letterAt.size());
    // Under Erweitert a code symbol may be a mark of the plain text that
    // encoding left alone, so any of them may go without a letter.
    const int noLetterSlots = request.alphabet == AlphabetSetting::Erweitert
                                  ? symbols
                                  : std::max(0, symbols - freeLetters);
    problem.positions = freeLetters + noLetterSlots;
    problem.annealedPositions = freeLetters;
    std::vector<int> byCount(static_cast<std::size_t>(symbols));
    for (int id = 0; id < symbols; ++id)
        byCount[static_cast<std::size_t>(id)] = id;
    std::stable_sort(byCount.begin(), byCount.end(), [&text](int a, int b) {
        return text.symbolCounts[static_cast<std::size_t>(a)]
               > text.symbolCounts[static_cast<std::size_t>(b)];
    });
    problem.startsAsMark.assign(static_cast<std::size_t>(symbols), false);
    for (int k = freeLetters; k < symbols; ++k)
        problem.startsAsMark[static_cast<std::size_t>(byCount[static_cast<std::size_t>(k)])] = true;
    problem.eventsOf.resize(static_cast<std::size_t>(symbols));
    for (std::size_t e = 0; e < text.events.size(); ++e) {
        const auto &event = text.events[e];
        for (int k = 0; k < event.length; ++k) {
            const std::uint8_t id = event.ids[static_cast<std::size_t>(k)];
            if (id < symbols) {
                auto &list = problem.eventsOf[id];
                if (list.empty() || list.back() != e)
                    list.push_back(static_cast<std::uint32_t>(e));
            }
        }
    }
    if (text.withGaps && !text.words.empty()) {
        problem.words = &languageWords(request.language);
        problem.wordBonus = static_cast<std::int64_t>(wordBonusNats * NgramModel::logScale);
        problem.wordsOf.resize(static_cast<std::size_t>(symbols));
        for (std::size_t w = 0; w < text.words.size(); ++w) {
            const auto &word = text.words[w];
            for (std::size_t k = 0; k < word.length; ++k) {
                const std::uint8_t id = text.wordIds[word.begin + k];
                if (id < symbols) {
                    auto &list = problem.wordsOf[id];
                    if (list.empty() || list.back() != w)
                        list.push_back(static_cast<std::uint32_t>(w));
                }
            }
        }
    }
    if (!text.run.empty())
        problem.readWords = &languageWords(request.language);
    const Schedule &schedule = text.withGaps ? withGapsSchedule : withoutGapsSchedule;
    problem.budget = schedule.budget;
    problem.agreeingShare = schedule.agreeingShare;
    return problem;
}

} // namespace

KeySearchResult searchKey(const KeySearchRequest &request)
{
    KeySearchResult result;
    result.cells = request.cells;
    Text storage;
    const Events text = readCodeText(searchSample(request.codeText, request.alphabet, storage),
                                     request.alphabet, request.cells, request.fixed);
    result.hasSymbols = text.letters > 0;
    for (std::size_t letter = 0; letter < 26; ++letter) {
        if (!request.fixed[letter])
            result.cells[letter].clear();
    }
    if (text.symbols.empty())
        return result;

    const Problem problem = makeProblem(request, text);
    const auto freeLetters = problem.letterAt.size();
    if (problem.positions >= 2) {
        Outcome outcome = searchRestarts(problem, request.threads);
        if (problem.readWords) {
            Annealer annealer(problem);
            outcome = annealer.refine(outcome);
        }
        for (std::size_t pos = 0; pos < freeLetters; ++pos) {
            const std::int16_t s = outcome.slots[pos];
            if (s >= 0)
                result.cells[problem.letterAt[pos]] =
                    Text(1, text.symbols[static_cast<std::size_t>(s)]);
        }
    } else if (freeLetters == 1) {
        result.cells[problem.letterAt[0]] = Text(1, text.symbols[0]);
    }
    return result;
}

std::int64_t scoreOfKey(const KeySearchRequest &request, const Cells &key)
{
    Text storage;
    const Events text = readCodeText(searchSample(request.codeText, request.alphabet, storage),
                                     request.alphabet, request.cells, request.fixed);
    if (text.symbols.empty())
        return 0;
    const Problem problem = makeProblem(request, text);
    std::array<std::uint8_t, Events::idCount> map = problem.baseMap;
    for (std::size_t s = 0; s < text.symbols.size(); ++s) {
        map[s] = problem.noLetter;
        for (const std::uint8_t letter : problem.letterAt) {
            if (key[letter].find(text.symbols[s]) != Text::npos) {
                map[s] = letter;
                break;
            }
        }
    }
    std::int64_t total = 0;
    for (const auto &event : text.events)
        total += scoreEvent(problem, event, map.data());
    if (problem.words) {
        for (const auto &word : text.words)
            total += scoreWord(problem, word, map.data());
    }
    if (problem.readWords) {
        std::vector<std::int64_t> best;
        total += readingScore(problem, map.data(), best);
    }
    return total;
}

#include "LetterBeam.h"

#include "SearchCancelled.h"
#include "SearchTuning.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <system_error>
#include <thread>

namespace {

// A beam this narrow is expanded on one thread; the threads would cost more.
constexpr std::size_t smallestSplitBeam = 256;
constexpr unsigned mostThreads = 16;
// A window read whole, against the square of the symbols of any other.
constexpr std::int64_t wholeWindowWeight = 1000;

struct Partial
{
    SymbolMap map;
    std::uint32_t lettersUsed = 0; // bit per free-letter position
    std::int64_t score = 0;
};

struct Candidate
{
    std::uint32_t parent;
    std::uint8_t position; // the free-letter position the symbol takes
    std::int64_t score;
    std::int64_t rank;  // with the estimate of the positions still open
};

// Whether an id reads as a letter, where the free ids of `assigned` have one.
bool known(std::uint8_t id, const std::vector<bool> &assigned, const SymbolMap &baseMap)
{
    return id < assigned.size() ? assigned[id] : baseMap[id] != contextBreak;
}

// How well the scored windows read, where the ids of `assigned` have
// letters: each window whole counts most, and each other by the square of
// the symbols it reads up to the first open one before its last. The next
// symbol is the one that raises it most: a partial key is judged best on
// windows the letters score whole (dev groups of five up to 75 letters: 3
// texts more solved, one fewer at up to 30 letters, than by the symbols
// alone; the symbols by count, or in the order they first come, solved
// fewer).
std::int64_t scoredContext(const CodeTextEvents &text, const std::vector<bool> &assigned,
                           const SymbolMap &baseMap)
{
    const auto known = [&](std::uint8_t id) { return ::known(id, assigned, baseMap); };
    std::int64_t total = 0;
    for (const auto &event : text.events) {
        int k = event.length - 1;
        if (!known(event.ids[static_cast<std::size_t>(k)]))
            continue;
        int length = 1;
        while (--k >= 0 && known(event.ids[static_cast<std::size_t>(k)]))
            ++length;
        const std::int64_t weight =
            length == event.length ? wholeWindowWeight : static_cast<std::int64_t>(length) * length;
        total += weight * event.count;
    }
    return total;
}

// The symbols in the order the beam gives them letters.
std::vector<std::uint8_t> symbolOrder(const CodeTextEvents &text, const SymbolMap &baseMap)
{
    const std::size_t symbols = text.symbols.size();
    std::vector<bool> assigned(symbols, false);
    std::vector<std::uint8_t> order;
    for (std::size_t step = 0; step < symbols; ++step) {
        std::size_t best = symbols;
        std::int64_t bestContext = -1;
        for (std::size_t s = 0; s < symbols; ++s) {
            if (assigned[s])
                continue;
            assigned[s] = true;
            const std::int64_t context = scoredContext(text, assigned, baseMap);
            assigned[s] = false;
            if (best == symbols || context > bestContext
                || (context == bestContext && text.symbolCounts[s] > text.symbolCounts[best])) {
                best = s;
                bestContext = context;
            }
        }
        assigned[best] = true;
        order.push_back(static_cast<std::uint8_t>(best));
    }
    return order;
}

Slots slotsOf(const KeySpace &keys, const Partial &partial, std::size_t symbols)
{
    Slots slots(static_cast<std::size_t>(keys.positions), -1);
    std::array<int, 256> positionOf;
    positionOf.fill(-1);
    for (int p = 0; p < keys.freeLetters(); ++p)
        positionOf[keys.letterAt[static_cast<std::size_t>(p)]] = p;
    int mark = keys.freeLetters();
    for (std::size_t s = 0; s < symbols; ++s) {
        const int p = positionOf[partial.map[s]];
        if (p >= 0)
            slots[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(s);
        else if (mark < keys.positions)
            slots[static_cast<std::size_t>(mark++)] = static_cast<std::int16_t>(s);
    }
    return slots;
}

// A window whose score the letter of the next symbol changes: its symbols
// from `from` on read as one context once that symbol has its letter, and
// `weight` places that letter in the window's code.
struct Touched
{
    std::uint32_t event;
    int from;
    int length;        // of the context with the symbol read
    int lengthBefore;  // of the context read now, 0 where the symbol is the last
    std::uint32_t weight;
};

// The windows of `events` that the letter of `symbol` changes, where those
// in `assigned` have letters.
std::vector<Touched> touchedBy(const CodeTextEvents &text, const std::vector<std::uint32_t> &events,
                               std::uint8_t symbol, const std::vector<bool> &assigned,
                               const SymbolMap &baseMap, std::uint32_t a)
{
    const auto known = [&](std::uint8_t id) { return ::known(id, assigned, baseMap); };
    std::vector<Touched> touched;
    for (const std::uint32_t e : events) {
        const auto &event = text.events[e];
        const int last = event.length - 1;
        const auto id = [&](int j) { return event.ids[static_cast<std::size_t>(j)]; };
        if (id(last) != symbol && !known(id(last)))
            continue;
        int from = last;
        while (from > 0 && (id(from - 1) == symbol || known(id(from - 1))))
            --from;
        std::uint32_t weight = 0, place = 1;
        int lengthBefore = -1;
        for (int j = last; j >= from; --j, place *= a) {
            if (id(j) == symbol) {
                weight += place;
                if (lengthBefore < 0)
                    lengthBefore = last - j;
            }
        }
        if (weight == 0)
            continue;
        touched.push_back({e, from, last - from + 1, lengthBefore, weight});
    }
    return touched;
}

// The positions no window of a partial key reads yet: how many end in each
// symbol still open, the most first.
struct OpenPositions
{
    std::vector<std::int64_t> counts;
    // The free letters by their plain shares, the commonest first.
    std::vector<std::pair<std::int32_t, int>> letters; // share, position
    double weight = 0;
};

std::vector<std::pair<std::int32_t, int>> lettersByShare(const NgramModel &model,
                                                         const KeySpace &keys)
{
    std::vector<std::pair<std::int32_t, int>> letters;
    for (int p = 0; p < keys.freeLetters(); ++p)
        letters.emplace_back(model.marginalLogProb(1, keys.letterAt[static_cast<std::size_t>(p)]),
                             p);
    std::sort(letters.begin(), letters.end(), std::greater<>());
    return letters;
}

std::vector<std::int64_t> openCounts(const CodeTextEvents &text, const std::vector<bool> &assigned)
{
    std::vector<std::int64_t> bySymbol(assigned.size(), 0);
    for (const auto &event : text.events) {
        const std::uint8_t id = event.ids[static_cast<std::size_t>(event.length - 1)];
        if (id < assigned.size() && !assigned[id])
            bySymbol[id] += event.count;
    }
    std::vector<std::int64_t> counts;
    for (const std::int64_t c : bySymbol)
        if (c > 0)
            counts.push_back(c);
    std::sort(counts.begin(), counts.end(), std::greater<>());
    return counts;
}

// For each free letter the next symbol may take, the best the open positions
// could then read alone, `open.weight` times: the open symbols, the most
// frequent first, take the letters left, the commonest first. Without it a
// partial key that spent a common letter on a rare symbol looks as good as
// one that kept it for the frequent symbols still open (dev groups of five:
// the English "the package has any problems, it would be discovered by"
// lost its true key at the ninth symbol, though that key reads 34 nats
// better than any found).
std::array<std::int64_t, 32> openEstimate(const OpenPositions &open, std::uint32_t lettersUsed)
{
    std::array<std::int64_t, 32> estimate{};
    std::array<std::pair<std::int32_t, int>, 32> free{};
    int f = 0;
    for (const auto &letter : open.letters)
        if (!(lettersUsed >> letter.second & 1u))
            free[static_cast<std::size_t>(f++)] = letter;
    // The letter of rank r taken, the open symbols before r keep theirs and
    // those from r on take the next one: two running sums give every r.
    const int m = std::min(static_cast<int>(open.counts.size()), f - 1);
    std::array<std::int64_t, 33> kept{}, moved{};
    for (int i = 0; i < m; ++i) {
        const auto u = static_cast<std::size_t>(i);
        kept[u + 1] = kept[u] + open.counts[u] * free[u].first;
        moved[u + 1] = moved[u] + open.counts[u] * free[u + 1].first;
    }
    const auto um = static_cast<std::size_t>(std::max(m, 0));
    for (int r = 0; r < f; ++r) {
        const auto ur = static_cast<std::size_t>(r);
        const std::int64_t best = r < m ? kept[ur] + moved[um] - moved[ur] : kept[um];
        estimate[static_cast<std::size_t>(free[ur].second)] =
            static_cast<std::int64_t>(open.weight * static_cast<double>(best));
    }
    return estimate;
}

// The candidates of the partial keys `beam[begin, end)`.
void expand(const CodeTextEvents &text, const NgramModel &model, const KeySpace &keys,
            const std::vector<Partial> &beam, std::size_t begin, std::size_t end,
            std::uint8_t symbol, const std::vector<Touched> &touched,
            const OpenPositions &open, std::vector<Candidate> &candidates)
{
    const auto a = static_cast<std::uint32_t>(model.alphabet());
    const int freeLetters = keys.freeLetters();
    for (std::size_t h = begin; h < end; ++h) {
        const Partial &partial = beam[h];
        std::array<std::int64_t, 32> gain{};
        std::int64_t before = 0;
        for (const Touched &t : touched) {
            const auto &event = text.events[t.event];
            const int last = event.length - 1;
            std::uint32_t base = 0, place = 1, beforeCode = 0;
            for (int j = last; j >= t.from; --j, place *= a) {
                const std::uint8_t id = event.ids[static_cast<std::size_t>(j)];
                if (id != symbol)
                    base += partial.map[id] * place;
                if (last - j + 1 == t.lengthBefore)
                    beforeCode = base;
            }
            // A window read in part is scored by the plain shares of the
            // letters after its context (dev groups of five up to 50
            // letters: English quotes .661 -> .670 solved, Spanish .600 ->
            // .625): the model's own lower orders are there to back off to,
            // and read alone they make e as likely as q.
            if (t.lengthBefore > 0)
                before += static_cast<std::int64_t>(
                              model.marginalLogProb(t.lengthBefore, beforeCode))
                          * event.count;
            const std::int16_t *row = t.length == event.length
                                          ? model.entry(t.length, base)
                                          : model.marginalEntry(t.length, base);
            for (int p = 0; p < freeLetters; ++p) {
                if (partial.lettersUsed >> p & 1u)
                    continue;
                gain[static_cast<std::size_t>(p)] +=
                    static_cast<std::int64_t>(row[keys.letterAt[static_cast<std::size_t>(p)] * t.weight])
                    * event.count;
            }
        }
        const std::array<std::int64_t, 32> estimate = openEstimate(open, partial.lettersUsed);
        for (int p = 0; p < freeLetters; ++p) {
            const auto u = static_cast<std::size_t>(p);
            if (!(partial.lettersUsed >> p & 1u)) {
                const std::int64_t score = partial.score + gain[u] - before;
                candidates.push_back({static_cast<std::uint32_t>(h), static_cast<std::uint8_t>(p),
                                      score, score + estimate[u]});
            }
        }
    }
}

} // namespace

std::vector<Slots> letterBeamKeys(const SearchProblem &problem, std::size_t width,
                                  std::size_t most, unsigned threads,
                                  const std::atomic<bool> *cancelled)
{
    const CodeTextEvents &text = *problem.text.events;
    const KeySpace &keys = problem.keys;
    const NgramModel &model = *problem.text.model;
    if (text.withGaps || width == 0 || keys.freeLetters() < 2 || keys.freeLetters() > 32)
        return {};
    const auto a = static_cast<std::uint32_t>(model.alphabet());
    const int freeLetters = keys.freeLetters();
    OpenPositions open;
    open.letters = lettersByShare(model, keys);
    open.weight = tuning::keysBuiltOpenWeight;
    std::vector<Partial> beam(1);
    beam[0].map = keys.baseMap;
    std::vector<bool> assigned(text.symbols.size(), false);
    std::vector<Candidate> candidates;
    std::vector<Partial> next;
    const unsigned count =
        std::clamp(threads ? threads : std::thread::hardware_concurrency(), 1u, mostThreads);
    std::vector<std::vector<Candidate>> slices(count);
    int given = 0;
    for (const std::uint8_t s : symbolOrder(text, keys.baseMap)) {
        if (given++ == freeLetters)
            break; // the rest stay without a letter
        if (cancelled && cancelled->load(std::memory_order_relaxed))
            throw SearchCancelled();
        const std::vector<Touched> touched =
            touchedBy(text, problem.text.eventsOf[s], s, assigned, keys.baseMap, a);
        assigned[s] = true;
        open.counts = openCounts(text, assigned);
        const std::size_t n = beam.size();
        // The partial keys split over the threads, their candidates joined in
        // order: the same beam on any number of threads.
        const unsigned used = n < smallestSplitBeam ? 1u : count;
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < used; ++t) {
            slices[t].clear();
            const std::size_t begin = n * t / used, end = n * (t + 1) / used;
            const auto work = [&, t, begin, end] {
                expand(text, model, keys, beam, begin, end, s, touched, open, slices[t]);
            };
            bool started = false;
            if (t + 1 < used) {
                try {
                    pool.emplace_back(work);
                    started = true;
                } catch (const std::system_error &) {
                }
            }
            if (!started)
                work();
        }
        for (auto &thread : pool)
            thread.join();
        candidates.clear();
        for (unsigned t = 0; t < used; ++t)
            candidates.insert(candidates.end(), slices[t].begin(), slices[t].end());
        const auto better = [](const Candidate &x, const Candidate &y) {
            return x.rank != y.rank ? x.rank > y.rank
                                      : x.parent != y.parent ? x.parent < y.parent
                                                             : x.position < y.position;
        };
        if (candidates.size() > width) {
            std::nth_element(candidates.begin(),
                             candidates.begin() + static_cast<std::ptrdiff_t>(width),
                             candidates.end(), better);
            candidates.resize(width);
        }
        std::sort(candidates.begin(), candidates.end(), better);
        next.clear();
        for (const Candidate &c : candidates) {
            Partial partial = beam[c.parent];
            partial.map[s] = keys.letterAt[c.position];
            partial.lettersUsed |= 1u << c.position;
            partial.score = c.score;
            next.push_back(partial);
        }
        beam.swap(next);
    }
    std::vector<Slots> found;
    for (std::size_t k = 0; k < beam.size() && k < most; ++k)
        found.push_back(slotsOf(keys, beam[k], text.symbols.size()));
    return found;
}

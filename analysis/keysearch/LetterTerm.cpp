/*
 * Scores a key, given as a map from code symbols to letters, by looking up the text's windows in
 * the letter model. Finding a window's table entry and reading it are separate steps, and the
 * value read is weighted by the window's count. A full pass sets the stored score of every window;
 * a proposal then rescores the windows that hold changed symbols, and accept() takes it on.
 */
#include "LetterTerm.h"

#include "analysis/language/LetterClass.h"
#include "SearchTuning.h"

using Events = CodeTextEvents;

namespace {

// A whole window of a run without gaps, the most of its events: five
// letters, no break, no mark, coded at once. False for any other window.
inline bool locateWhole(const Events::Event &event, const SymbolMap &map, std::uint32_t a,
                        LetterTerm::EventLookup &lookup)
{
    if (event.length != Events::window)
        return false;
    const std::uint8_t s0 = map[event.ids[0]], s1 = map[event.ids[1]], s2 = map[event.ids[2]],
                       s3 = map[event.ids[3]], s4 = map[event.ids[4]];
    if (s0 == contextBreak || s1 == contextBreak || s2 == contextBreak || s3 == contextBreak
        || s4 == contextBreak)
        return false;
    lookup.length = Events::window;
    // The symbols are digits of a number in base a, the first one highest: with a = 10, symbols 1
    // 2 3 4 5 would give 12345.
    lookup.code = (((s0 * a + s1) * a + s2) * a + s3) * a + s4;
    return true;
}

} // namespace

LetterTerm::LetterTerm(const SearchProblem &problem) : m_text(problem.text)
{
    m_items.resize(m_text->events.size());
}

// Small, so that the proposals inline it: most windows of a run are whole.
inline LetterTerm::EventLookup LetterTerm::locate(const Events::Event &event,
                                                  const SymbolMap &map) const
{
    EventLookup lookup;
    if (!m_text->withGaps
        && locateWhole(event, map, static_cast<std::uint32_t>(m_text.model->alphabet()), lookup))
        return lookup;
    return locateInParts(event, map);
}

LetterTerm::EventLookup LetterTerm::locateInParts(const Events::Event &event,
                                                  const SymbolMap &map) const
{
    EventLookup lookup;
    const bool gaps = m_text->withGaps;
    const auto a = static_cast<std::uint32_t>(m_text.model->alphabet());
    const int length = event.length;
    const std::uint8_t targetId = event.ids[static_cast<std::size_t>(length - 1)];
    const std::uint8_t target = map[targetId];
    // Only the window's last symbol is charged, so a mark costs nothing where it is mere context;
    // ids from fixedBase up are never charged.
    const bool readAsMark = targetId < Events::fixedBase
                            && (target == contextBreak || target == letterclass::gap);
    if (readAsMark)
        lookup.own = -tuning::markCost * event.count;
    if (target == contextBreak)
        return lookup;
    std::uint8_t context[Events::window];
    int size = 0;
    std::uint8_t last = target;
    for (int j = length - 2; j >= 0; --j) {
        const std::uint8_t s = map[event.ids[static_cast<std::size_t>(j)]];
        if (s == contextBreak)
            break;
        // last starts as the target and stays a gap while a run is skipped, so b, gap, gap, x is
        // read as b, gap, x with length 3.
        if (gaps && s == letterclass::gap && last == letterclass::gap) {
            if (j == length - 2)
                return lookup; // a gap after a gap is the same gap
            continue;
        }
        context[size++] = s;
        last = s;
    }
    // The context holds the nearest symbol first, so it is walked backwards to give the digit
    // order of locateWhole.
    std::uint32_t code = 0;
    for (int j = size - 1; j >= 0; --j)
        code = code * a + context[j];
    lookup.length = size + 1;
    lookup.code = code * a + target;
    return lookup;
}

std::int64_t LetterTerm::scoreOf(const EventLookup &lookup, std::uint32_t count) const
{
    if (lookup.length == 0)
        return lookup.own;
    return lookup.own
           + static_cast<std::int64_t>(m_text.model->logProb(lookup.length, lookup.code)) * count;
}

std::int64_t LetterTerm::scoreAll(const SymbolMap &map, std::int64_t &work)
{
    std::int64_t total = 0;
    const auto &events = m_text->events;
    for (std::size_t e = 0; e < events.size(); ++e) {
        m_items.scores[e] = scoreOf(locate(events[e], map), events[e].count);
        total += m_items.scores[e];
    }
    m_items.pending.clear();
    work += static_cast<std::int64_t>(events.size());
    return total;
}

// The map must already hold the change, and symbols must name each symbol whose letter differs, or
// some windows keep their score under the old key.
std::int64_t LetterTerm::propose(const SymbolMap &map, std::span<const std::int16_t> symbols,
                                 std::int64_t &work)
{
    const auto &events = m_text->events;
    return m_items.rescore(
        m_text.eventsOf, symbols, m_located,
        [&](std::uint32_t e) {
            const EventLookup lookup = locate(events[e], map);
            // Asks for the table entry as soon as its code is known, ahead of the read in scoreOf;
            // a length of 0 has no entry.
            if (lookup.length != 0)
                __builtin_prefetch(m_text.model->entry(lookup.length, lookup.code));
            return lookup;
        },
        [&](std::uint32_t e, const EventLookup &lookup) { return scoreOf(lookup, events[e].count); },
        work);
}

/*
 * A key's score is kept as a running total over two cheap terms, letters and words, and a costly
 * one, the reading. A move is proposed either at once by propose(), or in two steps:
 * proposeBound() works out the cheap change and a ceiling, and complete() adds the reading. Either
 * way the change waits in `m_pendingDelta` until accept() adds it to the total.
 */
#include "Scorer.h"

Scorer::Scorer(const SearchProblem &problem, Scoring scoring) : m_letters(problem)
{
    if (scoring.wordModel && problem.text.words)
        m_words.emplace(problem);
    if (scoring.reading && !problem.text->run.empty())
        m_reading.emplace(problem);
}

std::int64_t Scorer::scoreAll(const SymbolMap &map)
{
    m_work = 0;
    m_total = m_letters.scoreAll(map, m_work);
    if (m_words)
        m_total += m_words->scoreAll(map, m_work);
    if (m_reading)
        m_total += m_reading->scoreAll(map);
    m_pendingDelta = 0;
    return m_total;
}

std::int64_t Scorer::proposeCheap(const SymbolMap &map, std::span<const std::int16_t> symbols)
{
    std::int64_t delta = m_letters.propose(map, symbols, m_work);
    if (m_words)
        delta += m_words->propose(map, symbols, m_work);
    return delta;
}

std::int64_t Scorer::propose(const SymbolMap &map, std::span<const std::int16_t> symbols)
{
    std::int64_t delta = proposeCheap(map, symbols);
    if (m_reading)
        delta += m_reading->propose(map);
    m_pendingDelta = delta;
    return delta;
}

std::optional<std::int64_t> Scorer::proposeIfGain(const SymbolMap &map,
                                                  std::span<const std::int16_t> symbols,
                                                  std::int64_t &gainAtMost)
{
    const Bound bound = proposeBound(map, symbols);
    // This uses the reading's gain for any move, not for this one: with a cheap change of -300, a
    // reading at -500 and 200 to gain by this move, the bound is -100 and nothing is returned, yet
    // `gainAtMost` is 200.
    gainAtMost = m_cheapDelta + (m_reading ? m_reading->mostGain() : 0);
    if (bound.atMost <= 0)
        return std::nullopt;
    return complete(map);
}

Scorer::Bound Scorer::proposeBound(const SymbolMap &map, std::span<const std::int16_t> symbols)
{
    m_cheapDelta = proposeCheap(map, symbols);
    // Without a reading the bound is the change itself, so accept() may follow directly; with one,
    // complete() must come first.
    m_pendingDelta = m_cheapDelta;
    if (!m_reading)
        return {m_cheapDelta, true};
    return {m_cheapDelta + m_reading->mostGain(map), false};
}

std::int64_t Scorer::complete(const SymbolMap &map)
{
    m_pendingDelta = m_cheapDelta + (m_reading ? m_reading->propose(map) : 0);
    return m_pendingDelta;
}

void Scorer::accept()
{
    m_letters.accept();
    if (m_words)
        m_words->accept();
    if (m_reading)
        m_reading->accept();
    m_total += m_pendingDelta;
    m_pendingDelta = 0;
}

std::int64_t scoreOfMap(const SearchProblem &problem, const SymbolMap &map)
{
    return Scorer(problem).scoreAll(map);
}

#pragma once

#include "SearchProblem.h"
#include "TermItems.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// The letters' term: each distinct 5-symbol window of the text scored once
// by the letter model and weighted by its count, less the price of the
// symbols read as marks.
class LetterTerm
{
public:
    explicit LetterTerm(const SearchProblem &problem);

    std::int64_t scoreAll(const SymbolMap &map, std::int64_t &work);
    std::int64_t propose(const SymbolMap &map, std::span<const std::int16_t> symbols,
                         std::int64_t &work);
    void accept() { m_items.accept(); }

    // Where an event's score comes from: a part of its own, plus, when length
    // is not 0, the model's log-probability (table `length`, entry `code`) of
    // the event's last symbol after the ones before it, a run of gaps read as one.
    struct EventLookup
    {
        std::int64_t own = 0;
        int length = 0;
        std::uint32_t code = 0;
    };

private:
    EventLookup locate(const CodeTextEvents::Event &event, const SymbolMap &map) const;
    // Any window, symbol by symbol: marks, breaks and runs of gaps.
    EventLookup locateInParts(const CodeTextEvents::Event &event, const SymbolMap &map) const;
    std::int64_t scoreOf(const EventLookup &lookup, std::uint32_t count) const;

    const SearchText &m_text;
    TermItems m_items;
    std::vector<std::pair<std::uint32_t, EventLookup>> m_located;
};

#pragma once

#include "SearchProblem.h"

#include <cstdint>
#include <span>
#include <vector>

// The reading term of a short text without gaps: how well it reads as
// words, minus the price of every letter that no known word covers and of
// the unlikely words in the best reading (a dynamic programme over the
// text's positions, each word read after the two before it). A move is
// scored by a pass over the whole run, so the term is never above 0, and a
// move whose other terms lose more than the term costs now cannot pay.
class ReadingTerm
{
public:
    explicit ReadingTerm(const SearchProblem &problem) : m_text(problem.text) {}

    std::int64_t scoreAll(const SymbolMap &map);
    std::int64_t propose(const SymbolMap &map);
    // Takes on the reading read last.
    void accept();

    // The most any move can gain by this term.
    std::int64_t mostGain() const { return -m_total; }
    // The most the move that gives `map` can gain: the letters before the
    // first it changes read as they do now, and the words after the last
    // gap of the reading before that letter can only cost.
    std::int64_t mostGain(const SymbolMap &map) const;

private:
    std::int64_t read(const SymbolMap &map);

    const SearchText &m_text;
    // Scratch: the best reading up to each position, and its last words.
    struct Last
    {
        std::uint64_t hash = 0;
        std::uint64_t previous = 0; // the word read before it, 0 for none
        WordModel::Word word;
    };
    // What a word costs after the two before it, as last worked out in the
    // slot its hashes pick: a move changes few words, and most of a pass
    // reads the words the pass before read (dev English quotes in groups of
    // five: the same keys, the median at up to 50 letters 5-10 % lower;
    // 4,096 slots gained a third as much).
    struct Cost
    {
        std::uint64_t previous = 0;
        std::uint64_t before = 0;
        std::uint64_t hash = 0;
        std::int64_t cost = -1; // -1: none kept
        std::size_t length = 0;
    };
    static constexpr std::size_t costSlots = 32768;
    static std::size_t costSlot(std::uint64_t previous, std::uint64_t before, std::uint64_t hash);
    std::vector<Cost> m_costs = std::vector<Cost>(costSlots);
    std::vector<std::int64_t> m_best;
    std::vector<Last> m_last;
    std::vector<std::uint8_t> m_letters; // of the run, as read last
    // The reading taken on: its best up to each position, and its letters.
    std::vector<std::int64_t> m_acceptedBest;
    std::vector<std::uint8_t> m_acceptedLetters;
    std::int64_t m_total = 0;
    std::int64_t m_proposed = 0;
};

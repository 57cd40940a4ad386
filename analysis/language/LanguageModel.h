#pragma once

#include "analysis/Alphabet.h"
#include "text/LargeBlockAllocator.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The language model's tables, read at random: on huge pages.
template <typename T>
using TableVector = std::vector<T, LargeBlockAllocator<T, hugePageSize>>;

// A 5-gram model of a language's letters, interpolated Kneser–Ney, built
// from counts that the table generator took from a corpus. Log-probabilities
// are held as integers (logScale per nat), so that scores add up exactly and
// the key search gives the same result however its work is split.
class NgramModel
{
public:
    static constexpr int order = 5;
    static constexpr int logScale = 256;

    // entries: (code, count) pairs, code = the 5 symbols in base `alphabet`.
    NgramModel(int alphabet, std::span<const std::uint32_t> entries);

    int alphabet() const { return m_alphabet; }

    // log P(symbol | context) × logScale; the context holds the last
    // `length` - 1 symbols before it, the code is the whole window in base
    // alphabet(). length runs from 1 to order.
    std::int32_t logProb(int length, std::uint32_t code) const
    {
        return m_tables[static_cast<std::size_t>(length - 1)][code];
    }

    // Where that log-probability is stored, for prefetching.
    const std::int16_t *entry(int length, std::uint32_t code) const
    {
        return m_tables[static_cast<std::size_t>(length - 1)].data() + code;
    }

    // As logProb(), for a window whose first symbols are not known: the
    // plain share of the symbol after the context in the corpus. logProb()'s
    // lower orders are there to back off to, and count how many symbols
    // precede a context, which makes them near uniform (e as likely as q).
    // length runs from 1 to order - 1.
    const std::int16_t *marginalEntry(int length, std::uint32_t code) const
    {
        return m_marginal[static_cast<std::size_t>(length - 1)].data() + code;
    }
    std::int32_t marginalLogProb(int length, std::uint32_t code) const
    {
        return *marginalEntry(length, code);
    }

    // The relative frequency of each symbol in the corpus.
    const std::vector<double> &unigram() const { return m_unigram; }

    // Corpus counts of every 5-gram, for references and statistics.
    std::span<const std::uint32_t> entries() const { return m_entries; }

private:
    int m_alphabet;
    std::span<const std::uint32_t> m_entries;
    std::array<TableVector<std::int16_t>, order> m_tables;
    std::array<std::vector<std::int16_t>, order - 1> m_marginal;
    std::vector<double> m_unigram;
};

// The words a language knows, from its corpus and a word list, by hash.
class WordList
{
public:
    explicit WordList(std::span<const std::uint32_t> hashes);

    bool contains(std::uint64_t hash) const
    {
        for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            if (m_slots[i] == hash)
                return true;
            if (m_slots[i] == 0)
                return false;
        }
    }

    std::size_t size() const { return m_size; }

    template <typename Visit>
    void forEach(Visit visit) const
    {
        for (const std::uint64_t hash : m_slots) {
            if (hash != 0)
                visit(hash);
        }
    }

private:
    TableVector<std::uint64_t> m_slots; // open addressing, 0 is empty
    std::size_t m_mask = 0;
    std::size_t m_size = 0;
};

#pragma once

#include "SearchProblem.h"
#include "TermItems.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// The words' term of a text with gaps: what the word model, and the
// corpora's word n-grams, add to the letter model's reading of each decoded
// word after the words before it.
// Each word of the text is decoded once for all the contexts it stands in.
class WordContextTerm
{
public:
    explicit WordContextTerm(const SearchProblem &problem);

    std::int64_t scoreAll(const SymbolMap &map, std::int64_t &work);
    std::int64_t propose(const SymbolMap &map, std::span<const std::int16_t> symbols,
                         std::int64_t &work);
    void accept();

private:
    // A word of the text as decoded under a map.
    struct DecodedWord
    {
        std::uint64_t hash = 0; // 0: a symbol of it is no letter
        double letters = 0;     // log P of the letter model
        std::int64_t start = 0; // of it, its first letters after the gap (× logScale)
        WordModel::Word known;
    };
    DecodedWord decode(std::uint32_t word, const SymbolMap &map);
    const DecodedWord &decoded(std::uint32_t word) const
    {
        return m_wordStamps[word] == m_generation ? m_proposedWords[word] : m_words[word];
    }
    std::int64_t scoreContext(std::uint32_t index, const SymbolMap &map) const;
    // What the letters of a word's start gain, by the letter model, from
    // the end of the words before it.
    std::int64_t contextLetters(std::uint32_t context, const SymbolMap &map) const;
    // Of each context, the symbols around the gap that contextLetters()
    // read last, and their 5-grams' sum.
    struct LettersBefore
    {
        std::uint64_t key = 0;
        std::int64_t sum = 0;
    };
    mutable std::vector<LettersBefore> m_lettersBefore;

    // The words looked up lately, by hash, with their letters' reading:
    // annealing decodes the same few readings of a word again and again, and
    // the model's tables are far bigger than the cache.
    static constexpr std::size_t recentWords = 4096;
    struct RecentWord
    {
        std::uint64_t hash = 0;
        WordModel::Word known;
        double letters = 0; // of a known word
        std::int64_t start = 0;
    };
    std::vector<RecentWord> m_recent;

    const SearchText &m_text;
    TermItems m_items;
    std::vector<DecodedWord> m_words, m_proposedWords;
    std::vector<std::uint32_t> m_wordStamps;
    std::vector<std::uint32_t> m_changedWords;
    std::uint32_t m_generation = 0;
    WordModel::Word m_textStart;
    std::vector<std::pair<std::uint32_t, int>> m_located;
};

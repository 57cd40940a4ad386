#pragma once

#include "HashTable.h"
#include "LanguageModel.h"
#include "LetterClass.h"

#include "analysis/Alphabet.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tuning {
// A word only a word list knows counts as if the training text had held it
// this often.
inline constexpr double listedWordCount = 0.5;
} // namespace tuning

// How likely a word is after the word before it, by hash
// (letterclass::wordHashStep, wordPairHash): the pairs of neighbouring words
// of the running text (and of books' most frequent pairs) interpolated by
// absolute discounting with the words alone, whose frequency comes from the
// running text and from the frequency lists of large corpora together, so
// that a common word costs less than a rare one of the same pattern. A word
// only a word list knows counts as if the text had held it a little; a word
// nobody knows (a name) has no probability here, and the key search then
// reads it by its letters alone.
class WordModel
{
public:
    // counts: make_word_model's output after its mark.
    WordModel(std::span<const std::uint32_t> counts, const WordList &known, double listedWordCount);

    // What the model knows of one word, looked up once for all its pairs.
    struct Word
    {
        float own = 0;        // P(word) of the words alone; 0 for a word nobody knows
        float perContext = 0; // 1 / (times it stands first in a pair); 0 if never
        float freedMass = 0;  // the share of the pairs after it left to P(word)
    };
    Word word(std::uint64_t hash) const;

    // Where the pair's count is kept, for prefetching.
    const void *pairSlot(std::uint64_t previous, std::uint64_t word) const
    {
        return m_pairs.keys.data() + (letterclass::wordPairHash(previous, word) & m_pairs.mask);
    }

    // P(word | previous), the previous word being wordHashStart at the start
    // of a text, or 0 where no word the model could know stands before it.
    double probability(std::uint64_t previous, const Word &before, std::uint64_t hash,
                       const Word &current) const;
    double probability(std::uint64_t previous, std::uint64_t hash) const
    {
        return probability(previous, word(previous), hash, word(hash));
    }

private:
    // One bit per word anybody knows, by hash: most words a wrong key
    // decodes are known to none, and the bit tells so from cache.
    static constexpr int filterBits = 23;
    static std::size_t filterBit(std::uint64_t hash)
    {
        return static_cast<std::size_t>(hash >> 32) & ((std::size_t{1} << filterBits) - 1);
    }
    TableVector<std::uint64_t> m_filter;

    const WordList &m_known;
    HashTable<Word> m_words;
    HashTable<float> m_pairs; // count less the discount
    double m_listedOnly = 0; // P(word) of a word only a list knows
    double m_discount = 0.75;
};

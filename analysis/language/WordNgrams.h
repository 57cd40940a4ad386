#pragma once

#include "HashTable.h"
#include "LanguageModel.h"
#include "LetterClass.h"

#include <cstdint>
#include <span>

namespace tuning {
// The neighbours of a word in large corpora: a trigram model of their own
// (interpolated absolute discounting: trigrams, then pairs, then the word
// model's own frequency of the word), of which this share is mixed into
// what the word model gives the word after the word before it. A mixture,
// so that a word a debate never said after a common pair ("any link does")
// costs no more than the share against one the debates never used ("any
// ling does"): the corpora are formal speech.
inline constexpr double corpusDiscount = 0.75;
inline constexpr double corpusShare = 0.5;
// Two words that begin no trigram kept leave the third to the pair alone,
// but only this share of it: the corpora's pairs that begin trigrams give
// what their trigrams do not take to it as well, and a reading that makes
// two words the corpora never wrote together would otherwise gain by that
// ("he self-reliant" over "be self-reliant").
inline constexpr double corpusUnseenContextShare = 0.5;
} // namespace tuning

struct WordNgramTuning
{
    double discount = tuning::corpusDiscount;
    double share = tuning::corpusShare;
    double unseenContextShare = tuning::corpusUnseenContextShare;
};

// How likely a word is after the one or two words before it in large
// corpora (make_word_ngrams), by hash, mixed with what the word model says.
class WordNgrams
{
public:
    // counts: make_word_ngrams's output after its mark; empty for none.
    explicit WordNgrams(std::span<const std::uint32_t> counts,
                        const WordNgramTuning &tuning = WordNgramTuning());

    bool empty() const { return m_pairs.mask == 0; }

    // P(word | first, second), given the word model's P(word | second) and
    // P(word); first is 0 where no word the corpora could know stands there.
    // Where the corpora know nothing of what follows `second`, the word
    // model's alone.
    double probability(std::uint64_t first, std::uint64_t second, std::uint64_t word,
                       double modelProbability, double wordProbability) const;

private:
    // A word or a pair as the context of what follows it.
    struct Context
    {
        float scale = 0; // 1 / its count
        float freed = 1; // the share its followers leave to the shorter context
    };
    struct Pair
    {
        float count = 0; // less the discount
        Context context; // for its trigrams; scale 0 where none was kept
    };
    // The trigrams by a 32-bit fingerprint of their hash, whose low bits
    // place them: 8 bytes a slot, where a 64-bit key would take 12.
    struct Trigrams
    {
        TableVector<std::uint32_t> fingerprints; // 0 is empty
        TableVector<float> counts;               // less the discount
        std::size_t mask = 0;
    };
    static std::uint32_t fingerprint(std::uint64_t hash)
    {
        return static_cast<std::uint32_t>(hash >> 32) | 1u;
    }

    double m_share = 0;
    double m_unseenContextShare = 1;
    HashTable<Context> m_firsts;
    HashTable<Pair> m_pairs;
    Trigrams m_trigrams;
};

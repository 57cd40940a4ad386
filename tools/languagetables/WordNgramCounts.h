#pragma once

// The word n-grams of large corpora, from their counts, for the word
// model's neighbours: how often a word stood first in a pair, each pair and
// each trigram, by hash, the words spelt in a–z as ciphers write them
// ("fuer" for "für").

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <unordered_map>

namespace languagetables {

class WordNgramCounts
{
public:
    // A corpus's words, pairs or trigrams (n = 1, 2, 3), "count<TAB>words"
    // a line, weighing `weight` times their counts. False, with the
    // message, for a line that is not a count.
    bool add(std::istream &in, int n, double weight, const std::string &name);

    // "GWN1"; then for the words, the pairs and the trigrams each the number
    // of entries and for each its hash (low, high half; a word's
    // letterclass hash, a pair's wordPairHash, a trigram's wordTrigramHash
    // of its pair and its third word) and its weighted count (a float); a
    // word and a pair also the counts of the n-grams they begin (a float)
    // and how many there are. Words are kept where they begin a pair. Sorted
    // by hash.
    void write(std::ostream &out) const;

private:
    struct Context
    {
        double count = 0;
        double following = 0; // the counts of the n-grams it begins
        std::uint32_t types = 0;
    };
    std::unordered_map<std::uint64_t, Context> m_words, m_pairs;
    std::unordered_map<std::uint64_t, double> m_trigrams;
};

} // namespace languagetables

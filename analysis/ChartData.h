#pragma once

#include "FrequencyCount.h"

#include <cstdint>
#include <vector>

// Plain values for the frequency chart: what was counted, and what the
// language's training text shows at each rank.
struct RankedShare
{
    Text label;     // a character, or two or three of them
    double percent; // of all counted characters, or all n-grams of that length
    std::int64_t count = 0; // in the code text; 0 for the language
};

struct CodeTextStatistics
{
    std::vector<RankedShare> characters; // most frequent first
    std::vector<RankedShare> bigrams;    // the most frequent, at most topNgrams
    std::vector<RankedShare> trigrams;
};

// The language's side, from the key search's training text
// (analysis/keysearch/ChartFrequencies).
struct LanguageStatistics
{
    std::vector<RankedShare> letters; // a–z, most frequent first
    std::vector<RankedShare> bigrams;
    std::vector<RankedShare> trigrams;
};

inline constexpr std::size_t topNgrams = 15;

// The characters as the count ranked them; bigrams and trigrams are runs of
// code symbols (capitals for Standard, all counted characters but the blank
// for Erweitert) with nothing between them. Ties keep the order of first
// occurrence.
CodeTextStatistics codeTextStatistics(const std::vector<CharacterCount> &ranking,
                                      TextView codeText, AlphabetSetting alphabet);

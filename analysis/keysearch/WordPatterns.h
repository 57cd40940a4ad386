#pragma once

#include "analysis/Alphabet.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The words of a language that a code word may stand for: the same pattern
// of repeated letters ("XQZZX": "tippt"), and in agreement with the row as
// it stands: a code character already in a cell decodes to that cell's
// letter, and a letter whose cell holds another code character is taken.
struct WordPatternMatches
{
    std::vector<std::string> words; // the most frequent first, at most the number asked for
    std::size_t total = 0;          // all that match
};

// A known word spelt in a–z, with how often the training text wrote it
// (0: only a word list knows it).
struct PatternWord
{
    std::string_view spelling;
    std::uint32_t count = 0;
};

// The known words of `length` letters, the most frequent first.
std::span<const PatternWord> patternWordsOfLength(Language language, std::size_t length);
// How many words the training text wrote in all.
std::uint64_t patternWordsTotal(Language language);

WordPatternMatches matchWordPattern(Language language, TextView codeWord, const Cells &row,
                                    std::size_t most);

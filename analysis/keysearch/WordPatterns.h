#pragma once

#include "analysis/Alphabet.h"

#include <cstddef>
#include <string>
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

WordPatternMatches matchWordPattern(Language language, TextView codeWord, const Cells &row,
                                    std::size_t most);

#pragma once

#include "SearchProblem.h"

#include "analysis/Alphabet.h"

#include <cstddef>
#include <vector>

// Keys read off whole words, for a short text with gaps. There the letters
// leave the key open, and the annealing may end in a different wrong key on
// every restart ("some assembly rentired") without ever reaching the true
// one. Fitting each code word to the known words of its pattern, the most
// frequent first, with a beam of partial keys that agree with each other,
// finds the keys that read as words; the settling then judges them by the
// whole score. A code word may also stay unread (a name), at a price.
//
// Gives at most `most` keys, the best by their words first; none for a
// text without gaps.
std::vector<Slots> wordReadings(const SearchProblem &problem, std::size_t most);

// Keys one word away from `from`: each code word made to read as one of
// the `fitsPerWord` most frequent known words of its pattern, by moving
// each of its symbols to the letter the word gives it. The symbols that
// held those letters take the word's old ones; the rest of the key stays.
// None for a text without gaps.
std::vector<Slots> wordRefits(const SearchProblem &problem, const Slots &from,
                              std::size_t fitsPerWord);

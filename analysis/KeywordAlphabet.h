#pragma once

#include "Alphabet.h"

#include <optional>

// The code alphabets teachers set by hand, in capitals, one character for
// each plain letter a–z:
// - a keyword: its letters, each the first time it occurs, then the rest of
//   A–Z in order ("Kryptologie": KRYPTOLGIEABCDFHJMNQSUVWXZ). Blanks and
//   other characters are dropped; ä, ö, ü and ß are spelt ae, oe, ue, ss;
// - a number from 1 to 25: A–Z moved on by that many places (3: DEF…ZABC).
// Empty for anything else: no letter at all, digits mixed with letters, or a
// number outside 1 to 25.
std::optional<Text> keywordAlphabet(TextView typed);

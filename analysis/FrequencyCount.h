#pragma once

#include "Alphabet.h"

#include <cstdint>
#include <optional>
#include <vector>

struct CharacterCount
{
    char32_t character;
    std::int64_t count;
};

// The counted characters, most frequent first; equal counts keep the order
// of first occurrence. Standard counts the capitals A–Z, Erweitert the codes
// 32 to 127. The lines are taken as they stand, case included.
std::vector<CharacterCount> rankCharacters(const Lines &lines, AlphabetSetting alphabet);

// The language's frequency order, most frequent letter first.
Line defaultFrequencyOrder(Language language);

// The order a count uses: the typed one, or the language's when the typed
// one is shorter than 26 characters.
Line effectiveFrequencyOrder(const Line &typed, Language language);

// The first capital A–Z, in alphabetical order, that the order lacks.
std::optional<char32_t> firstMissingLetter(const Line &order);

// The j-th most frequent character goes under the j-th letter of the order;
// only the first 26 ranks get a cell. The order must hold all 26 capitals.
Cells proposeCells(const std::vector<CharacterCount> &ranking, const Line &order);

// Two entries a line, each "Das Zeichen X kommt" + count in six columns +
// " mal vor" + five blanks; an odd count of entries ends with a one-entry line.
Lines reportLines(const std::vector<CharacterCount> &ranking);

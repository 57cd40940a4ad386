#pragma once

#include "Alphabet.h"
#include "LanguageDescription.h"

#include <cstdint>
#include <optional>
#include <vector>

struct CharacterCount
{
    char16_t character;
    std::int64_t count;

    bool operator==(const CharacterCount &) const = default;
};

// The counted characters, most frequent first; equal counts keep the order
// of first occurrence. Standard counts the capitals A–Z, Erweitert the codes
// 32 to 127. The text is taken as it stands, case included.
std::vector<CharacterCount> rankCharacters(TextView text, AlphabetSetting alphabet);

// The language's frequency order, most frequent letter first.
Text defaultFrequencyOrder(const LanguageDescription &language);

// The order a count uses: the typed one, or the language's when the typed
// one is shorter than 26 characters.
Text effectiveFrequencyOrder(const Text &typed, const LanguageDescription &language);

// The first capital A–Z, in alphabetical order, that the order lacks.
std::optional<char16_t> firstMissingLetter(TextView order);

// The j-th most frequent character goes under the j-th letter of the order;
// only the first 26 ranks get a cell.
Cells proposeCells(const std::vector<CharacterCount> &ranking, TextView order);

// Two entries a line, each "Das Zeichen X kommt" + count in six columns +
// " mal vor" + five blanks; an odd number of entries ends with a one-entry
// line. Lines are separated by '\n'.
Text reportText(const std::vector<CharacterCount> &ranking);

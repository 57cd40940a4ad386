#pragma once

#include "text/Text.h"

#include <array>
#include <vector>

// The code-text alphabet row: cell c holds the code character(s) of the
// plain letter 'a' + c, or nothing.
using Cells = std::array<Text, 26>;

enum class AlphabetSetting { Standard, Erweitert };
// A language by its place in the program's list of languages; Deutsch
// and Englisch come first, in the menu's order.
struct Language
{
    unsigned char index = 0;
    static const Language Deutsch;
    static const Language Englisch;
    friend constexpr bool operator==(Language, Language) = default;
};
inline constexpr Language Language::Deutsch{0};
inline constexpr Language Language::Englisch{1};

inline constexpr char16_t plainLetter(std::size_t column)
{
    return static_cast<char16_t>(u'a' + column);
}

// What a count counts: the capitals A–Z under Standard, the codes 32 to 127
// under Erweitert.
inline constexpr bool isCounted(char16_t c, AlphabetSetting alphabet)
{
    if (alphabet == AlphabetSetting::Standard)
        return c >= u'A' && c <= u'Z';
    return c >= 32 && c <= 127;
}

// What the key search may give a letter: every counted character but the blank.
inline constexpr bool isCodeSymbol(char16_t c, AlphabetSetting alphabet)
{
    return c != u' ' && isCounted(c, alphabet);
}

Cells plainAlphabetCells(); // "a" to "z"

// One character of the alphabet a cell, in order.
Cells alphabetCells(TextView alphabet);

// The characters of a text as a cell holds them: a surrogate pair (an
// emoji) is one character, a lone surrogate one too.
std::vector<Text> codeCharacters(TextView text);

#pragma once

#include "text/Text.h"

#include <array>

// The code-text alphabet row: cell c holds the code character(s) of the
// plain letter 'a' + c, or nothing.
using Cells = std::array<Text, 26>;

enum class AlphabetSetting { Standard, Erweitert };
enum class Language { Deutsch, Englisch };

inline constexpr char16_t plainLetter(std::size_t column)
{
    return static_cast<char16_t>(u'a' + column);
}

Cells plainAlphabetCells(); // "a" to "z"

// One character of the alphabet a cell, in order.
Cells alphabetCells(TextView alphabet);

#pragma once

#include "Alphabet.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

// Looks a code character up by cell: it decodes to the letter of the
// leftmost cell whose text contains it. An empty cell matches nothing, and
// a cell with several characters maps each of them to its own letter.
class DecodingTable
{
public:
    explicit DecodingTable(const Cells &cells);

    // The plain letter, or 0 when no cell holds the character.
    char16_t plainFor(char32_t code) const;

    // Every character with a cell, as (code character, plain letter).
    const std::vector<std::pair<char32_t, char16_t>> &entries() const { return m_entries; }

    // Whether a cell holds a character beyond the BMP or a lone surrogate,
    // which a lookup by UTF-16 unit cannot decide.
    bool needsCodePoints() const { return m_needsCodePoints; }

private:
    std::vector<std::pair<char32_t, char16_t>> m_entries; // sorted by code character
    bool m_needsCodePoints = false;
};

struct Decoding
{
    Text decoded;
    // The code text in capitals, only where converting it changed it.
    std::optional<Text> capitals;
};

// Converts the coded text to capitals and decodes it: mapped characters
// become plain letters, all others stay capitals. A text already in
// capitals is decoded in its own buffer.
Decoding decodeWithCells(Text codeText, const Cells &cells);

// The same for a text already in capitals, in the caller's buffer (a text
// box's own string, say, saving two copies of a large text). False, and the
// text unchanged, where the text is not all capitals or a cell needs whole
// code points: decodeWithCells then.
bool decodeCapitalsInPlace(std::span<char16_t> text, const Cells &cells);

#pragma once

#include "Alphabet.h"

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
    char32_t plainFor(char32_t code) const
    {
        if (code < m_latin.size())
            return m_latin[code];
        return plainForWide(code);
    }

private:
    char32_t plainForWide(char32_t code) const;

    std::array<char32_t, 256> m_latin{};
    std::vector<std::pair<char32_t, char32_t>> m_wide; // sorted by code character
};

// Converts every line of the coded text to capitals in place and returns
// the decoded lines: mapped characters become plain letters, all others
// stay as they are.
Lines decodeLines(Lines &codeText, const Cells &cells);

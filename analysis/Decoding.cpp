#include "Decoding.h"

#include <algorithm>

DecodingTable::DecodingTable(const Cells &cells)
{
    for (std::size_t column = cells.size(); column-- > 0;) {
        for (char32_t code : cells[column]) {
            if (code < m_latin.size())
                m_latin[code] = plainLetter(column);
            else
                m_wide.emplace_back(code, plainLetter(column));
        }
    }
    // Columns were visited right to left, so the last entry of a character
    // is its leftmost cell; keep that one.
    std::stable_sort(m_wide.begin(), m_wide.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<std::pair<char32_t, char32_t>> leftmost;
    for (std::size_t i = 0; i < m_wide.size(); ++i) {
        if (i + 1 == m_wide.size() || m_wide[i + 1].first != m_wide[i].first)
            leftmost.push_back(m_wide[i]);
    }
    m_wide = std::move(leftmost);
}

char32_t DecodingTable::plainForWide(char32_t code) const
{
    const auto it = std::lower_bound(m_wide.begin(), m_wide.end(), code,
                                     [](const auto &entry, char32_t c) {
                                         return entry.first < c;
                                     });
    return it != m_wide.end() && it->first == code ? it->second : 0;
}

Lines decodeLines(Lines &codeText, const Cells &cells)
{
    const DecodingTable table(cells);
    Lines decoded;
    decoded.reserve(codeText.size());
    for (Line &line : codeText) {
        line = toUpper(std::move(line));
        Line out(line.size(), U'\0');
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char32_t plain = table.plainFor(line[i]);
            out[i] = plain ? plain : line[i];
        }
        decoded.push_back(std::move(out));
    }
    return decoded;
}

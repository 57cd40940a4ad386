#include "Decoding.h"

#include "TableMap.h"
#include "text/Utf8.h"

#include <algorithm>

namespace {

bool isSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// Reads the code point at i of a UTF-16 text, a lone surrogate as itself.
char32_t codePointAt(TextView text, std::size_t &i)
{
    const char16_t unit = text[i++];
    if (unit >= 0xD800 && unit <= 0xDBFF && i < text.size() && text[i] >= 0xDC00
        && text[i] <= 0xDFFF)
        return 0x10000 + ((unit - 0xD800) << 10) + (text[i++] - 0xDC00);
    return unit;
}

// Characters beyond the BMP, or cells holding lone surrogates: walk code points.
Text decodeByCodePoints(Text &codeText, const DecodingTable &table)
{
    const char16_t *upper = upperCaseTable();
    Text decoded;
    decoded.reserve(codeText.size());
    for (std::size_t i = 0; i < codeText.size();) {
        const std::size_t start = i;
        char32_t c = codePointAt(codeText, i);
        if (c < 0x10000) {
            c = upper[c];
            codeText[start] = static_cast<char16_t>(c);
        }
        const char16_t plain = table.plainFor(c);
        if (plain)
            decoded += plain;
        else
            appendUtf16(decoded, c);
    }
    return decoded;
}

} // namespace

DecodingTable::DecodingTable(const Cells &cells)
{
    for (std::size_t column = 0; column < cells.size(); ++column) {
        const Text &cell = cells[column];
        for (std::size_t i = 0; i < cell.size();) {
            const char32_t code = codePointAt(cell, i);
            m_needsCodePoints = m_needsCodePoints || code >= 0x10000 || isSurrogate(code);
            m_entries.emplace_back(code, plainLetter(column));
        }
    }
    // Entries were added left to right; a stable sort keeps the leftmost
    // cell first among equal characters, and only that one is kept.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    m_entries.erase(std::unique(m_entries.begin(), m_entries.end(),
                                [](const auto &a, const auto &b) { return a.first == b.first; }),
                    m_entries.end());
}

char16_t DecodingTable::plainFor(char32_t code) const
{
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), code,
                                     [](const auto &entry, char32_t c) {
                                         return entry.first < c;
                                     });
    return it != m_entries.end() && it->first == code ? it->second : 0;
}

namespace {

// One table from every UTF-16 unit to its decoded form: its capital, unless
// a cell holds that capital. Only a character and its small partner share a
// capital, so each cell entry patches two slots.
std::vector<char16_t> unitTable(const DecodingTable &table)
{
    const char16_t *upper = upperCaseTable();
    const char16_t *lower = lowerCaseTable();
    std::vector<char16_t> decodes(upper, upper + 0x10000);
    for (const auto &[code, plain] : table.entries()) {
        const auto capital = static_cast<char16_t>(code);
        if (upper[capital] == capital)
            decodes[capital] = plain;
        const char16_t small = lower[capital];
        if (small != capital && upper[small] == capital)
            decodes[small] = plain;
    }
    return decodes;
}

} // namespace

bool decodeCapitalsInPlace(std::span<char16_t> text, const Cells &cells)
{
    if (!isUpperCase(TextView(text.data(), text.size())))
        return false;
    const DecodingTable table(cells);
    if (table.needsCodePoints())
        return false;
    mapInPlace(text.data(), text.size(), unitTable(table).data());
    return true;
}

Decoding decodeWithCells(Text codeText, const Cells &cells)
{
    const bool changes = !isUpperCase(codeText);
    const DecodingTable table(cells);
    if (table.needsCodePoints()) {
        Text decoded = decodeByCodePoints(codeText, table);
        return {std::move(decoded), changes ? std::optional(std::move(codeText)) : std::nullopt};
    }

    const char16_t *upper = upperCaseTable();
    const std::vector<char16_t> decodes = unitTable(table);
    if (!changes) {
        mapInPlace(codeText.data(), codeText.size(), decodes.data());
        return {std::move(codeText), std::nullopt};
    }
    Text decoded(codeText.size(), u'\0');
    mapThroughTables(codeText.data(), decoded.data(), codeText.size(), decodes.data(), upper);
    return {std::move(decoded), std::move(codeText)};
}

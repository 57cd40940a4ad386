/*
 * Maps and tests letter case through two tables with an entry for each of the 65536 UTF-16 units.
 * They are built together on first use and only read afterwards. Since any unit is a valid index,
 * lookups need no range check, and a mapped text keeps its length.
 */
#include "Text.h"

#include <vector>

namespace {

struct CaseTables
{
    std::vector<char16_t> upper = std::vector<char16_t>(0x10000);
    std::vector<char16_t> lower = std::vector<char16_t>(0x10000);

    void pair(char16_t small, char16_t capital)
    {
        upper[small] = capital;
        lower[capital] = small;
    }

    CaseTables()
    {
        // Each unit first maps to itself, so whatever is not paired below, surrogates included,
        // stays unchanged.
        for (std::size_t c = 0; c < upper.size(); ++c) {
            upper[c] = static_cast<char16_t>(c);
            lower[c] = static_cast<char16_t>(c);
        }
        for (char16_t c = u'a'; c <= u'z'; ++c)
            pair(c, c - 32);
        // à–þ pair with À–Þ, except the signs ÷ and × that share the rows.
        for (char16_t c = 0xE0; c <= 0xFE; ++c) {
            if (c != 0xF7)
                pair(c, c - 32);
        }
        // Outside the loop because its capital is not 32 below: 0xFF - 32 is 0xDF, the ß.
        pair(0xFF, 0x178);  // ÿ Ÿ
        pair(0x161, 0x160); // š Š
        pair(0x153, 0x152); // œ Œ
        pair(0x17E, 0x17D); // ž Ž
    }
};

const CaseTables &caseTables()
{
    static const CaseTables tables;
    return tables;
}

Text mapped(Text text, const char16_t *table)
{
    for (char16_t &c : text)
        c = table[c];
    return text;
}

bool unchangedBy(TextView text, const char16_t *table)
{
    for (char16_t c : text) {
        if (table[c] != c)
            return false;
    }
    return true;
}

} // namespace

const char16_t *upperCaseTable()
{
    return caseTables().upper.data();
}

const char16_t *lowerCaseTable()
{
    return caseTables().lower.data();
}

char16_t toUpperChar(char16_t c)
{
    return upperCaseTable()[c];
}

char16_t toLowerChar(char16_t c)
{
    return lowerCaseTable()[c];
}

Text toUpper(Text text)
{
    return mapped(std::move(text), upperCaseTable());
}

Text toLower(Text text)
{
    return mapped(std::move(text), lowerCaseTable());
}

// True when capitalising would change nothing, so an empty text or one of digits passes both this
// and isLowerCase.
bool isUpperCase(TextView text)
{
    return unchangedBy(text, upperCaseTable());
}

bool isLowerCase(TextView text)
{
    return unchangedBy(text, lowerCaseTable());
}

#include "Text.h"

#include <array>

namespace {

struct CaseTables
{
    std::array<char32_t, 256> upper{};
    std::array<char32_t, 256> lower{};

    CaseTables()
    {
        for (char32_t c = 0; c < 256; ++c) {
            upper[c] = c;
            lower[c] = c;
        }
        for (char32_t c = U'a'; c <= U'z'; ++c) {
            upper[c] = c - 32;
            lower[c - 32] = c;
        }
        // À–Þ pair with à–þ, except the signs × and ÷ that share the rows.
        for (char32_t c = 0xE0; c <= 0xFE; ++c) {
            if (c == 0xF7)
                continue;
            upper[c] = c - 32;
            lower[c - 32] = c;
        }
        upper[0xFF] = 0x178; // ÿ → Ÿ, whose capital lies outside Latin-1
    }
};

const CaseTables &caseTables()
{
    static const CaseTables tables;
    return tables;
}

} // namespace

char32_t toUpperChar(char32_t c)
{
    if (c < 256)
        return caseTables().upper[c];
    switch (c) {
    case 0x161: return 0x160; // š
    case 0x153: return 0x152; // œ
    case 0x17E: return 0x17D; // ž
    default: return c;
    }
}

char32_t toLowerChar(char32_t c)
{
    if (c < 256)
        return caseTables().lower[c];
    switch (c) {
    case 0x160: return 0x161; // Š
    case 0x152: return 0x153; // Œ
    case 0x17D: return 0x17E; // Ž
    case 0x178: return 0xFF;  // Ÿ
    default: return c;
    }
}

Line toUpper(Line line)
{
    const auto &table = caseTables().upper;
    for (char32_t &c : line)
        c = c < 256 ? table[c] : toUpperChar(c);
    return line;
}

Line toLower(Line line)
{
    const auto &table = caseTables().lower;
    for (char32_t &c : line)
        c = c < 256 ? table[c] : toLowerChar(c);
    return line;
}

/*
 * Converts single bytes to code points and back, with one table for 0x80 to 0x9F serving both
 * directions; elsewhere byte and code point are equal.
 */
#include "Cp1252.h"

#include <array>

namespace {

// 0x80 to 0x9F; 0 where the code page has no character.
constexpr std::array<char32_t, 32> upperControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

char32_t fromCp1252(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0 && upperControls[byte - 0x80] != 0)
        return upperControls[byte - 0x80];
    return byte;
}

std::optional<unsigned char> toCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c < 0x100))
        return static_cast<unsigned char>(c);
    // A zero entry matches the control of its own value: U+0081 is found at i = 1 and gives 0x81,
    // while U+0080 finds nothing.
    for (unsigned i = 0; i < upperControls.size(); ++i) {
        const char32_t mapped = upperControls[i];
        if (mapped == c || (mapped == 0 && c == 0x80 + i))
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

/*
 * Reads a 32-bit integer from leading spaces, an optional sign and decimal digits, or hexadecimal
 * ones after "$", "x" or "0x". parseInteger returns nothing for malformed or out-of-range text,
 * and strToInt turns that into a PlatformError quoting it.
 */
#include "IntegerParse.h"

#include "PlatformError.h"
#include "Utf8.h"

std::optional<std::int32_t> parseInteger(std::u32string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == U' ')
        ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == U'+' || text[i] == U'-')) {
        negative = text[i] == U'-';
        ++i;
    }

    unsigned base = 10;
    if (i < text.size() && (text[i] == U'$' || text[i] == U'x' || text[i] == U'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == U'0'
               && (text[i + 1] == U'x' || text[i + 1] == U'X')) {
        base = 16;
        i += 2;
    }

    // The negative side reaches one further: "-2147483648" passes, "2147483648" does not.
    // Hexadecimal has the same bounds, so "$FFFFFFFF" is refused and not read as -1.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    const std::size_t firstDigit = i;
    for (; i < text.size(); ++i) {
        const char32_t c = text[i];
        unsigned digit;
        if (c >= U'0' && c <= U'9')
            digit = c - U'0';
        else if (base == 16 && c >= U'a' && c <= U'f')
            digit = c - U'a' + 10;
        else if (base == 16 && c >= U'A' && c <= U'F')
            digit = c - U'A' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > limit)
            return std::nullopt;
    }
    // Refuses empty text, a lone "-" and a bare "0x".
    if (i == firstDigit)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t strToInt(std::u32string_view text)
{
    if (const auto value = parseInteger(text))
        return *value;
    throw PlatformError("'" + toUtf8(text) + "' ist kein gültiger Integerwert");
}

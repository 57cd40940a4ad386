/*
 * Parses UTF-16 text in one pass over blanks, sign, base prefix and digits. parseInteger answers
 * bad input with nullopt, which strToInt turns into an exception.
 */
#include "IntegerParse.h"

#include "PlatformError.h"
#include "Utf8.h"

std::optional<std::int32_t> parseInteger(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    unsigned base = 10;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0'
               && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }

    // The magnitude is gathered without its sign, so the negative limit is one higher:
    // "-2147483648" passes, "2147483648" does not. Checking after each digit keeps the 64-bit
    // value from overflowing.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    const std::size_t firstDigit = i;
    for (; i < text.size(); ++i) {
        const char32_t c = text[i];
        unsigned digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        // "$1F" gives 1, then 1 * 16 + 15 = 31.
        value = value * base + digit;
        if (value > limit)
            return std::nullopt;
    }
    // Refuses empty text and a sign or prefix without digits, such as "-" or "0x".
    if (i == firstDigit)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t strToInt(std::u16string_view text)
{
    if (const auto value = parseInteger(text))
        return *value;
    throw PlatformError("'" + toUtf8(text) + "' ist kein gültiger Integerwert");
}

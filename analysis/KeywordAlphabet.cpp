/*
 * Turns typed text into a code alphabet of 26 different capitals. Outer blanks are trimmed, then
 * the digits decide: all digits mean a shift of A–Z, some digits are refused, and none mean a
 * keyword, whose letters come first and the unused ones after.
 */
#include "KeywordAlphabet.h"

#include <algorithm>
#include <array>

namespace {

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The capitals a character of a keyword stands for, or nothing.
std::u16string_view spelt(char16_t c)
{
    static constexpr char16_t capitals[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (c >= u'a' && c <= u'z')
        c = static_cast<char16_t>(c - u'a' + u'A');
    if (c >= u'A' && c <= u'Z')
        return {capitals + (c - u'A'), 1};
    switch (c) {
    case u'ä': case u'Ä': return u"AE";
    case u'ö': case u'Ö': return u"OE";
    case u'ü': case u'Ü': return u"UE";
    case u'ß': return u"SS";
    default: return {};
    }
}

std::optional<Text> shifted(TextView digits)
{
    int shift = 0;
    for (const char16_t c : digits)
        shift = std::min(shift * 10 + (c - u'0'), 100); // "007" is 7, a long number stays too big
    if (shift < 1 || shift > 25)
        return std::nullopt;
    Text alphabet;
    // With a shift of 3, a (0) becomes D, and x (23) wraps round to 26 % 26 = 0, which is A.
    for (int letter = 0; letter < 26; ++letter)
        alphabet += static_cast<char16_t>(u'A' + (letter + shift) % 26);
    return alphabet;
}

} // namespace

std::optional<Text> keywordAlphabet(TextView typed)
{
    const std::size_t first = typed.find_first_not_of(u' ');
    // Blanks alone must end here, since the loop below would take an empty text for all digits.
    if (first == TextView::npos)
        return std::nullopt;
    const TextView trimmed = typed.substr(first, typed.find_last_not_of(u' ') - first + 1);
    bool anyDigit = false;
    bool allDigits = true;
    for (const char16_t c : trimmed) {
        anyDigit = anyDigit || isDigit(c);
        allDigits = allDigits && isDigit(c);
    }
    if (allDigits)
        return shifted(trimmed);
    if (anyDigit)
        return std::nullopt;

    Text alphabet;
    std::array<bool, 26> used{};
    const auto take = [&](char16_t capital) {
        auto &seen = used[static_cast<std::size_t>(capital - u'A')];
        if (!seen)
            alphabet += capital;
        seen = true;
    };
    // Spellings are taken letter by letter: "Süß" gives S, U and E, and the SS adds nothing new.
    for (const char16_t c : trimmed) {
        for (const char16_t capital : spelt(c))
            take(capital);
    }
    // Has to come before the fill-up, which would turn input without letters, such as "!?", into
    // plain A–Z.
    if (alphabet.empty())
        return std::nullopt;
    for (char16_t capital = u'A'; capital <= u'Z'; ++capital)
        take(capital);
    return alphabet;
}

/*
 * Maps case one UTF-16 unit at a time through two 65536-entry tables, so a text keeps its length.
 * The first call that needs the tables builds them, and conversions and checks then share them
 * read-only. The checks stop at the first unit its table would change, testing ASCII eight units
 * at a time where SSE2 exists.
 */
#include "Text.h"

#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
        // Identity comes first: the pairs below overwrite single entries, and whatever has no pair
        // must map to itself.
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
        // Kept out of the loop above because 0xFF - 32 is 0xDF, which is ß.
        pair(0xFF, 0x178);  // ÿ Ÿ
        pair(0x161, 0x160); // š Š
        pair(0x153, 0x152); // œ Œ
        pair(0x17E, 0x17D); // ž Ž
    }
};

const CaseTables &caseTables()
{
    // Initialised once even when several threads call first; the pointers handed out stay valid
    // until program exit.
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

// The same for a case mapping whose only ASCII changes are the 26 letters
// from firstLetter on: eight units at a time, looking the rest up.
bool unchangedByCase(TextView text, const char16_t *table, char16_t firstLetter)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi16(static_cast<short>(firstLetter));
    const __m128i span = _mm_set1_epi16(25);
    const __m128i beyondAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + i));
        // One unit from 0x80 up sends its whole block to the table, since the range test below
        // knows just the 26 letters.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, beyondAscii), zero)) != 0xFFFF) {
            if (!unchangedBy(text.substr(i, 8), table))
                return false;
            continue;
        }
        // Subtraction wraps, so one saturating compare checks both ends. With first 'a', 'z' gives
        // 25 and saturates to 0, a letter; '{' gives 26 and leaves 1; 'A' wraps to 0xFFE0 and
        // stays non-zero.
        const __m128i offset = _mm_sub_epi16(units, first);
        const __m128i isLetter = _mm_cmpeq_epi16(_mm_subs_epu16(offset, span), zero);
        if (_mm_movemask_epi8(isLetter) != 0)
            return false;
    }
#endif
    // The last units short of a block, or the whole text without SSE2; an empty text counts as
    // unchanged.
    return unchangedBy(text.substr(i), table);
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

bool isUpperCase(TextView text)
{
    return unchangedByCase(text, upperCaseTable(), u'a');
}

bool isLowerCase(TextView text)
{
    return unchangedByCase(text, lowerCaseTable(), u'A');
}

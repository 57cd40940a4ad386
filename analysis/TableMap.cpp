#include "TableMap.h"

#include <array>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define GLYPHOMAT_SSSE3 1
#endif

namespace {

void mapScalar(char16_t *text, char16_t *out, std::size_t size, const char16_t *toOut,
               const char16_t *toText)
{
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t c = text[i];
        out[i] = toOut[c];
        text[i] = toText[c];
    }
}

#ifdef GLYPHOMAT_SSSE3

// A 128-entry byte table as eight 16-byte rows for pshufb.
struct AsciiTable
{
    __m128i rows[8];
};

bool asciiTable(const char16_t *table, AsciiTable &ascii)
{
    alignas(16) std::array<std::uint8_t, 128> bytes{};
    for (std::size_t c = 0; c < bytes.size(); ++c) {
        if (table[c] >= 128)
            return false;
        bytes[c] = static_cast<std::uint8_t>(table[c]);
    }
    for (std::size_t row = 0; row < 8; ++row)
        ascii.rows[row] = _mm_load_si128(reinterpret_cast<const __m128i *>(bytes.data() + 16 * row));
    return true;
}

// Texts are mostly ASCII: sixteen units at a time go through byte tables
// with pshufb; a block holding anything else takes the scalar path.
__attribute__((target("ssse3"))) void mapSsse3(char16_t *text, char16_t *out, std::size_t size,
                                               const char16_t *toOut, const char16_t *toText,
                                               const AsciiTable &outTable,
                                               const AsciiTable &textTable)
{
    const __m128i highBits = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i lowNibble = _mm_set1_epi8(0x0F);
    const __m128i zero = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        auto *source = reinterpret_cast<__m128i *>(text + i);
        const __m128i first = _mm_loadu_si128(source);
        const __m128i second = _mm_loadu_si128(source + 1);
        const __m128i beyondAscii = _mm_and_si128(_mm_or_si128(first, second), highBits);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(beyondAscii, zero)) != 0xFFFF) {
            mapScalar(text + i, out + i, 16, toOut, toText);
            continue;
        }
        const __m128i index = _mm_packus_epi16(first, second);
        const __m128i low = _mm_and_si128(index, lowNibble);
        const __m128i high = _mm_and_si128(_mm_srli_epi16(index, 4), lowNibble);
        __m128i mappedOut = zero;
        __m128i mappedText = zero;
        for (int row = 0; row < 8; ++row) {
            const __m128i inRow = _mm_cmpeq_epi8(high, _mm_set1_epi8(static_cast<char>(row)));
            mappedOut = _mm_or_si128(
                mappedOut, _mm_and_si128(inRow, _mm_shuffle_epi8(outTable.rows[row], low)));
            mappedText = _mm_or_si128(
                mappedText, _mm_and_si128(inRow, _mm_shuffle_epi8(textTable.rows[row], low)));
        }
        auto *target = reinterpret_cast<__m128i *>(out + i);
        _mm_storeu_si128(target, _mm_unpacklo_epi8(mappedOut, zero));
        _mm_storeu_si128(target + 1, _mm_unpackhi_epi8(mappedOut, zero));
        _mm_storeu_si128(source, _mm_unpacklo_epi8(mappedText, zero));
        _mm_storeu_si128(source + 1, _mm_unpackhi_epi8(mappedText, zero));
    }
    mapScalar(text + i, out + i, size - i, toOut, toText);
}

#endif

} // namespace

void mapThroughTables(char16_t *text, char16_t *out, std::size_t size, const char16_t *toOut,
                      const char16_t *toText)
{
#ifdef GLYPHOMAT_SSSE3
    AsciiTable outTable;
    AsciiTable textTable;
    if (size >= 64 && __builtin_cpu_supports("ssse3") && asciiTable(toOut, outTable)
        && asciiTable(toText, textTable)) {
        mapSsse3(text, out, size, toOut, toText, outTable, textTable);
        return;
    }
#endif
    mapScalar(text, out, size, toOut, toText);
}

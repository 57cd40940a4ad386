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

void mapInPlaceScalar(char16_t *text, std::size_t size, const char16_t *table)
{
    for (std::size_t i = 0; i < size; ++i)
        text[i] = table[text[i]];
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
class AsciiBlock
{
public:
    // Loads sixteen units; false when one of them is beyond ASCII.
    __attribute__((target("ssse3"))) bool load(const char16_t *units)
    {
        const auto *source = reinterpret_cast<const __m128i *>(units);
        const __m128i first = _mm_loadu_si128(source);
        const __m128i second = _mm_loadu_si128(source + 1);
        const __m128i beyondAscii = _mm_and_si128(_mm_or_si128(first, second),
                                                  _mm_set1_epi16(static_cast<short>(0xFF80)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(beyondAscii, _mm_setzero_si128())) != 0xFFFF)
            return false;
        const __m128i index = _mm_packus_epi16(first, second);
        const __m128i lowNibble = _mm_set1_epi8(0x0F);
        m_low = _mm_and_si128(index, lowNibble);
        const __m128i high = _mm_and_si128(_mm_srli_epi16(index, 4), lowNibble);
        for (int row = 0; row < 8; ++row)
            m_inRow[row] = _mm_cmpeq_epi8(high, _mm_set1_epi8(static_cast<char>(row)));
        return true;
    }

    // Writes the sixteen units looked up in the table.
    __attribute__((target("ssse3"))) void store(const AsciiTable &table, char16_t *units) const
    {
        __m128i mapped = _mm_setzero_si128();
        for (int row = 0; row < 8; ++row)
            mapped = _mm_or_si128(mapped, _mm_and_si128(m_inRow[row],
                                                        _mm_shuffle_epi8(table.rows[row], m_low)));
        auto *target = reinterpret_cast<__m128i *>(units);
        _mm_storeu_si128(target, _mm_unpacklo_epi8(mapped, _mm_setzero_si128()));
        _mm_storeu_si128(target + 1, _mm_unpackhi_epi8(mapped, _mm_setzero_si128()));
    }

private:
    __m128i m_low;
    __m128i m_inRow[8];
};

__attribute__((target("ssse3"))) void mapSsse3(char16_t *text, char16_t *out, std::size_t size,
                                               const char16_t *toOut, const char16_t *toText,
                                               const AsciiTable &outTable,
                                               const AsciiTable &textTable)
{
    std::size_t i = 0;
    AsciiBlock block;
    for (; i + 16 <= size; i += 16) {
        if (!block.load(text + i)) {
            mapScalar(text + i, out + i, 16, toOut, toText);
            continue;
        }
        block.store(outTable, out + i);
        block.store(textTable, text + i);
    }
    mapScalar(text + i, out + i, size - i, toOut, toText);
}

__attribute__((target("ssse3"))) void mapInPlaceSsse3(char16_t *text, std::size_t size,
                                                      const char16_t *table,
                                                      const AsciiTable &asciiPart)
{
    std::size_t i = 0;
    AsciiBlock block;
    for (; i + 16 <= size; i += 16) {
        if (block.load(text + i))
            block.store(asciiPart, text + i);
        else
            mapInPlaceScalar(text + i, 16, table);
    }
    mapInPlaceScalar(text + i, size - i, table);
}

bool useSsse3(std::size_t size)
{
    return size >= 64 && __builtin_cpu_supports("ssse3");
}

#endif

} // namespace

void mapThroughTables(char16_t *text, char16_t *out, std::size_t size, const char16_t *toOut,
                      const char16_t *toText)
{
#ifdef GLYPHOMAT_SSSE3
    AsciiTable outTable;
    AsciiTable textTable;
    if (useSsse3(size) && asciiTable(toOut, outTable) && asciiTable(toText, textTable)) {
        mapSsse3(text, out, size, toOut, toText, outTable, textTable);
        return;
    }
#endif
    mapScalar(text, out, size, toOut, toText);
}

void mapInPlace(char16_t *text, std::size_t size, const char16_t *table)
{
#ifdef GLYPHOMAT_SSSE3
    AsciiTable asciiPart;
    if (useSsse3(size) && asciiTable(table, asciiPart)) {
        mapInPlaceSsse3(text, size, table, asciiPart);
        return;
    }
#endif
    mapInPlaceScalar(text, size, table);
}

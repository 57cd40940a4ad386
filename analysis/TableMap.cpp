/*
 * Recodes text unit by unit through lookup tables, without branching on the character.
 */
#include "TableMap.h"

void mapThroughTables(char16_t *text, char16_t *out, std::size_t size, const char16_t *toOut,
                      const char16_t *toText)
{
    for (std::size_t i = 0; i < size; ++i) {
        // Kept because both lookups need the unit from before text[i] is overwritten.
        const char16_t c = text[i];
        out[i] = toOut[c];
        text[i] = toText[c];
    }
}

void mapInPlace(char16_t *text, std::size_t size, const char16_t *table)
{
    for (std::size_t i = 0; i < size; ++i)
        text[i] = table[text[i]];
}

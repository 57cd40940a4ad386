#pragma once

#include <cstddef>

// The inner loops of decoding and encoding over 65536-entry tables.

// out[i] = toOut[text[i]], then text[i] = toText[text[i]].
void mapThroughTables(char16_t *text, char16_t *out, std::size_t size, const char16_t *toOut,
                      const char16_t *toText);

// text[i] = table[text[i]].
void mapInPlace(char16_t *text, std::size_t size, const char16_t *table);

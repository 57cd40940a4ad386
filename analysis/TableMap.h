#pragma once

#include <cstddef>

// The inner loop of decoding and encoding: every unit of text goes through
// two 65536-entry tables at once, out[i] = toOut[text[i]] and then
// text[i] = toText[text[i]].
void mapThroughTables(char16_t *text, char16_t *out, std::size_t size, const char16_t *toOut,
                      const char16_t *toText);

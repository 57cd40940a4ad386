#pragma once

#include "LargeBlockAllocator.h"

#include <string>
#include <string_view>

// The whole text of a box as Qt holds it: UTF-16, lines separated by '\n'.
// Commands pass it through in one piece, so a large text costs one pass and
// no conversion at the window's edge. A text ending in a line break has no
// extra empty last line: "a\n" is the one line "a", "a\n\n" is "a" and "".
using Text =
    std::basic_string<char16_t, std::char_traits<char16_t>, LargeBlockAllocator<char16_t>>;
using TextView = std::u16string_view;

// Case mapping of the Windows-1252 letter pairs; every other character,
// ß and µ included, stays as it is (surrogates too, so characters beyond
// the BMP pass unchanged).
char16_t toUpperChar(char16_t c);
char16_t toLowerChar(char16_t c);

Text toUpper(Text text);
Text toLower(Text text);

// Whether the mapping would leave the text as it is.
bool isUpperCase(TextView text);
bool isLowerCase(TextView text);

// The 65536-entry tables behind the mapping, for loops over large texts.
const char16_t *upperCaseTable();
const char16_t *lowerCaseTable();

#pragma once

#include "Text.h"

#include <string>
#include <string_view>

// UTF-8 for messages and for the file format. A lone surrogate, which UTF-8
// cannot hold, becomes U+FFFD.
void appendUtf8(std::string &out, char32_t c);
void appendUtf8(std::string &out, std::u16string_view text);
std::string toUtf8(std::u16string_view text);

// Decodes one UTF-8 sequence at i and advances i; false, with i unchanged,
// for anything malformed, overlong, a surrogate or beyond U+10FFFF.
bool decodeUtf8At(std::string_view bytes, std::size_t &i, char32_t &out);

// Appends a code point as one or two UTF-16 units.
void appendUtf16(Text &out, char32_t c);

#pragma once

#include <string>
#include <string_view>

// UTF-8 for messages and for the file format. Invalid input never throws:
// decoding reports failure, encoding maps lone surrogates to U+FFFD.
std::string toUtf8(std::u32string_view text);
void appendUtf8(std::string &out, char32_t c);

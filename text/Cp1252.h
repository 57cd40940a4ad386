#pragma once

#include <optional>

// Windows-1252 with all 256 byte values defined: the five bytes the code
// page leaves open map to the C1 controls of the same value, so any file
// reads and writes back byte for byte.
char32_t fromCp1252(unsigned char byte);
std::optional<unsigned char> toCp1252(char32_t c);

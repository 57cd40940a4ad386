#pragma once

#include <string>
#include <vector>

// One element per character: comparisons are exact, and characters beyond
// the code page survive every round through the program.
using Line = std::u32string;
using Lines = std::vector<Line>;

// Case mapping of the Windows-1252 letter pairs; every other character,
// ß and µ included, stays as it is.
char32_t toUpperChar(char32_t c);
char32_t toLowerChar(char32_t c);

Line toUpper(Line line);
Line toLower(Line line);

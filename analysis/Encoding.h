#pragma once

#include "Alphabet.h"

#include <cstdint>

// The start number the input box offers, and the one used when it is cancelled.
inline constexpr std::int32_t defaultStartNumber = -341;
inline constexpr std::int32_t fallbackStartNumber = 1877;

// 26 distinct characters the code alphabet is drawn from: capitals for
// Standard, digits and symbols (no letters, no blank) for Erweitert.
Line letterPool(AlphabetSetting alphabet);

// The pool's 26 characters in the order the generator draws them; a slot
// already taken is drawn again.
Line drawCodeAlphabet(std::int32_t startNumber, const Line &pool);

// Converts every line of the plain text to lower case in place and returns
// the coded lines: 'a' to 'z' become the code alphabet's characters, all
// others stay as they are.
Lines encodeLines(Lines &plainText, const Line &codeAlphabet);

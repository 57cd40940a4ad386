#pragma once

#include "Alphabet.h"

#include <cstdint>
#include <optional>
#include <span>

// The start number the input box offers, and the one used when it is cancelled.
inline constexpr std::int32_t defaultStartNumber = -341;
inline constexpr std::int32_t fallbackStartNumber = 1877;

// 26 distinct characters the code alphabet is drawn from: capitals for
// Standard, digits and symbols (no letters, no blank) for Erweitert.
Text letterPool(AlphabetSetting alphabet);

// The pool's 26 characters in the order the generator draws them; a slot
// already taken is drawn again.
Text drawCodeAlphabet(std::int32_t startNumber, TextView pool);

struct Encoding
{
    Text coded;
    // The plain text in lower case, only where converting it changed it.
    std::optional<Text> lowerCase;
};

// Converts the plain text to lower case and codes it: 'a' to 'z' become the
// code alphabet's characters, all others stay. A text already in lower case
// is coded in its own buffer.
Encoding encodeWithAlphabet(Text plainText, TextView codeAlphabet);

// The same for a text already in lower case, in the caller's buffer (a text
// box's own string). False, and the text unchanged, where it is not all in
// lower case: encodeWithAlphabet then.
bool encodeLowerCaseInPlace(std::span<char16_t> text, TextView codeAlphabet);

// The same for any text, in the caller's buffers: the plain text is
// lower-cased where it stands and its coding written to `coded`, which is
// as long.
void encodeLowerCasing(std::span<char16_t> plainText, std::span<char16_t> coded,
                       TextView codeAlphabet);

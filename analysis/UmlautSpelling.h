#pragma once

#include "text/Text.h"

#include <optional>

// What a German umlaut or ß is spelt as where a cipher has no letter for it:
// ä → ae, ö → oe, ü → ue, ß → ss, and in capitals Ä → AE, Ö → OE, Ü → UE,
// ẞ → SS. Empty for any other character.
std::u16string_view umlautSpelling(char16_t c);

// The text with its umlauts spelt out, or nothing when it has none.
std::optional<Text> spellOutUmlauts(TextView text);

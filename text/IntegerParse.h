#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Decimal with optional sign, or hexadecimal after "$", "x", "X", "0x" or
// "0X"; leading blanks are skipped, nothing may follow, the value must fit
// 32 signed bits.
std::optional<std::int32_t> parseInteger(std::u16string_view text);

// The same, raising the platform failure "'text' ist kein gültiger Integerwert".
std::int32_t strToInt(std::u16string_view text);

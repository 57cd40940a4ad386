#pragma once

#include "Alphabet.h"

#include <cstdint>
#include <span>

// The 5-gram counts the table generator wrote at build time, linked into the
// program: (code, count) pairs, sorted by code.
std::span<const std::uint32_t> languageTable(Language language, bool withGaps);

#pragma once

#include "analysis/Alphabet.h"

#include <cstdint>
#include <span>
#include <string_view>

// The 5-gram counts the table generator wrote at build time, linked into the
// program: (code, count) pairs, sorted by code.
std::span<const std::uint32_t> languageTable(Language language, bool withGaps);

// Hashes of the known words (see letterclass::wordHashStep), sorted, each
// as its low and high 32 bits.
std::span<const std::uint32_t> languageWordHashes(Language language);

// The known words spelt in a–z, "word count" a line, the most frequent in
// the corpus first.
std::string_view languagePatternWords(Language language);

// The word counts of the training text, after their "GWM1" mark (see
// make_language_tables): words and pairs of neighbouring words, by hash.
std::span<const std::uint32_t> languageWordCounts(Language language);

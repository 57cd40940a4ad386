#pragma once

#include "analysis/Alphabet.h"

#include <cstddef>

// The part of a long code text the key search reads. A key is settled long
// before ten thousand letters, while reading and scoring grow with the text,
// so the search looks at its beginning only, cut at a gap, plus a little
// context around the first place of each code symbol that the beginning
// lacks, so that every symbol still gets its letter. A text of at most
// `limit` characters is its own sample.
inline constexpr std::size_t searchSampleLimit = 4000;

TextView searchSample(TextView text, AlphabetSetting alphabet, Text &storage,
                      std::size_t limit = searchSampleLimit);

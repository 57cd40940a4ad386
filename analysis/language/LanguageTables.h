#pragma once

#include "analysis/Alphabet.h"

#include <cstdint>
#include <span>
#include <string_view>

// Reading the files the table generators write (tools/languagetables).
// Each raises std::runtime_error for a damaged file.

// make_ngram_tables's "GLM1" file: section 0 the 5-gram counts with word
// gaps, 1 those of a–z alone, each (code, count) pairs sorted by code; 2 the
// hashes of the known words (see letterclass::wordHashStep), sorted, each as
// its low and high 32 bits.
std::span<const std::uint32_t> ngramTableSection(std::string_view file, int section);

// make_word_model's "GWM2" file: what follows its mark.
std::span<const std::uint32_t> wordModelCounts(std::string_view file);

// make_word_ngrams's "GWN1" file: what follows its mark; nothing for an
// empty file.
std::span<const std::uint32_t> wordNgramCounts(std::string_view file);

// The files linked into the program; make_pattern_words's file is text.
std::string_view linkedNgramTables(Language language);
std::string_view linkedPatternWords(Language language);
std::string_view linkedWordModel(Language language);
std::string_view linkedWordNgrams(Language language);

#pragma once

// What the table generators write, each from a Training.

#include "Corpus.h"

#include <ostream>

namespace languagetables {

// "GLM1", the model with word gaps and the model over a–z alone, each the
// sorted list of the 5-grams seen with their counts, and the hashes of the
// known words (those of the corpus and of the lists).
void writeNgramTables(std::ostream &out, Training &training);

// The known words spelt in a–z with their counts in the corpus, for the
// word patterns and the readings.
void writePatternWords(std::ostream &out, const Training &training);

// The counts of the corpus's words and of its pairs of neighbouring words,
// by hash, for the word model.
void writeWordModel(std::ostream &out, const Training &training);

// The language's letter, bigram and trigram frequencies for the chart, as
// C++ initialisers, so that the chart needs no model.
void writeChartFrequencies(std::ostream &out, const Training &training);

} // namespace languagetables

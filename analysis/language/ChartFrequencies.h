#pragma once

#include "analysis/Alphabet.h"
#include "analysis/ChartData.h"

// The chart's figures of a language: its letters, bigrams and trigrams by
// rank, from the training text of the language model, counted at build
// time (make_chart_frequencies); no model is built for them.
LanguageStatistics linkedChartFrequencies(Language language);

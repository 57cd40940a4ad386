#pragma once

#include "analysis/Alphabet.h"

class LanguageResources;

// The textbook reference: quadgrams over the letters alone (word gaps and
// everything else dropped), hill climbing by swaps, random restarts until the
// time budget is spent. Only A–Z of the code text are solved.
Cells solveTextbook(TextView codeText, const LanguageResources &language, double seconds);

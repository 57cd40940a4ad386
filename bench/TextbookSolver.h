#pragma once

#include "analysis/Alphabet.h"

// The textbook reference: quadgrams over the letters alone (word gaps and
// everything else dropped), hill climbing by swaps, random restarts until the
// time budget is spent. Only A–Z of the code text are solved.
Cells solveTextbook(TextView codeText, Language language, double seconds);

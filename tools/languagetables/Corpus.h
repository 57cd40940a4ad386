#pragma once

// The training text as the table generators read it: fortune files and
// word lists, counted into one Training.

#include "Counts.h"

#include <string>
#include <vector>

namespace languagetables {

struct Training
{
    Counter withGaps{letterclass::gapAlphabet};
    Counter lettersOnly{letterclass::plainAlphabet};
    Words words;
    WordCounts wordCounts;
};

// The corpus and the word lists named on a command line, "CORPUS...
// [--words LIST...]": each file UTF-8 text (bytes that are not UTF-8 are
// read as Latin-1; the overstriking of old fortune files, "x\b", is undone),
// a list one word a line. A corpus is a fortune file: entries between lines
// of "%". Every tenth entry (see letterclass::heldOutEntry) is left out, so
// that scripts/heldout-texts can take them as quotes the model never saw.
struct Sources
{
    std::vector<std::string> corpus;
    std::vector<std::string> wordLists;
};

// Empty, with the message on standard error, when a file cannot be read.
bool countSources(const Sources &sources, Training &training);

// Counts a text given as it stands, one entry, no list: for tests that
// build a small language from a few lines.
void countText(const std::string &utf8, Training &training);

} // namespace languagetables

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

// The training text named on a command line (see Command.h): each file
// UTF-8 text (bytes that are not UTF-8 are read as Latin-1; the
// overstriking of old fortune files, "x\b", is undone).
// - A corpus is a fortune file: entries between lines of "%". Every tenth
//   entry (see letterclass::heldOutEntry) is left out, so that
//   scripts/heldout-quotes can take them as quotes the model never saw.
// - Prose is running text counted whole, as one entry.
// - Sentences are one a line, each an entry; every tenth line is left
//   out as the corpus's tenth entries are (scripts/heldout-sentences).
// - A word list holds one word a line: known, not counted.
// - A frequency list holds "word<TAB>per billion" lines (a header line
//   without a number is skipped). Its words count beside those of the
//   running text, all of them together weighing `listWeight` times the
//   running text's words; an entry with marks inside ("don't") counts for
//   each of its words, as a cipher's gaps split it. An entry of one letter
//   counts only when `oneLetterWords` holds it: the lists keep every
//   letter of the alphabet as a "word".
struct Sources
{
    std::vector<std::string> corpus;
    std::vector<std::string> prose;
    std::vector<std::string> sentences;
    std::vector<std::string> wordLists;
    std::vector<std::string> frequencyLists;
    std::string oneLetterWords;
    double listWeight = 4.0;
    // Lists of word pairs, "first second,count" a line (a header line
    // without a number is skipped): the pairs they share with the corpus
    // weigh pairWeight times what the corpus wrote of them.
    std::vector<std::string> pairLists;
    double pairWeight = 1.0;
    // Letters with accents or marks read as their base letters (é as e):
    // what a language whose cryptograms drop the marks wants.
    bool foldMarks = false;
};

// False, with the message on standard error, when a file cannot be read.
bool countSources(const Sources &sources, Training &training);
// The same in its two steps: the running text (corpus, prose, sentences),
// then the frequency and pair lists and the word lists. A copy of the
// training between them may go on with other lists.
bool countRunningText(const Sources &sources, Training &training);
bool countListsAndWords(const Sources &sources, Training &training);

// Counts a text given as it stands, one entry, no list: for tests that
// build a small language from a few lines.
void countText(const std::string &utf8, Training &training);

} // namespace languagetables

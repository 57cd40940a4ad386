#pragma once

// The one command line of every table generator:
//
//   NAME OUTPUT CORPUS... [--prose FILE...] [--sentences FILE...] [--words LIST...]
//        [--frequencies LIST...] [--one-letter-words LETTERS] [--list-weight W]
//        [--pairs LIST...] [--pair-weight W] [--fold-marks]
//
// counts the corpus, the prose and the lists (Corpus.h, Sources) and
// writes one output.

#include "Corpus.h"

#include <functional>
#include <ostream>

namespace languagetables {

int runCommand(int argc, char **argv, const char *name, bool binary,
               const std::function<void(std::ostream &, Training &)> &write);

// The sources of a command line from argv[first] on; false, with the
// message, for an option without its value.
bool parseSources(int argc, char **argv, int first, const char *name, Sources &sources);
extern const char *const sourcesUsage;

} // namespace languagetables

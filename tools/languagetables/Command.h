#pragma once

// The one command line of every table generator:
//
//   NAME OUTPUT CORPUS... [--words LIST...]
//
// counts the corpus and the lists (Corpus.h) and writes one output.

#include "Corpus.h"

#include <functional>
#include <ostream>

namespace languagetables {

int runCommand(int argc, char **argv, const char *name, bool binary,
               const std::function<void(std::ostream &, Training &)> &write);

} // namespace languagetables

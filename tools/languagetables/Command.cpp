/*
 * Runs a table generator from its arguments to its output file. The options fill a Sources,
 * countSources turns that into a Training, and the caller's write function puts the result into
 * the stream. The output is opened only after counting has succeeded, so a bad option or an
 * unreadable source leaves an existing file as it was. Usage errors return 2, failed reading or
 * writing 1.
 */
#include "Command.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace languagetables {

const char *const sourcesUsage =
    "CORPUS... [--prose FILE...] [--sentences FILE...] [--words LIST...]"
    " [--frequencies LIST...] [--one-letter-words LETTERS] [--list-weight W]"
    " [--pairs LIST...] [--pair-weight W] [--fold-marks]";

bool parseSources(int argc, char **argv, int first, const char *name, Sources &sources)
{
    // The list that plain arguments join, until another list option switches it. "a --prose b
    // --fold-marks c" puts a in the corpus and both b and c in the prose.
    std::vector<std::string> *files = &sources.corpus;
    for (int a = first; a < argc; ++a) {
        const std::string argument = argv[a];
        // Checked up front, so that the ++a in the branches below stays inside argv.
        const bool valued = argument == "--one-letter-words" || argument == "--list-weight"
                            || argument == "--pair-weight";
        if (valued && a + 1 >= argc) {
            std::cerr << name << ": " << argument << " needs a value\n";
            return false;
        }
        if (argument == "--prose")
            files = &sources.prose;
        else if (argument == "--words")
            files = &sources.wordLists;
        else if (argument == "--frequencies")
            files = &sources.frequencyLists;
        else if (argument == "--one-letter-words")
            sources.oneLetterWords = argv[++a];
        else if (argument == "--list-weight")
            sources.listWeight = std::stod(argv[++a]);
        else if (argument == "--pairs")
            files = &sources.pairLists;
        else if (argument == "--pair-weight")
            sources.pairWeight = std::stod(argv[++a]);
        else if (argument == "--sentences")
            files = &sources.sentences;
        else if (argument == "--fold-marks")
            sources.foldMarks = true;
        else
            files->push_back(argument);
    }
    return true;
}

int runCommand(int argc, char **argv, const char *name, bool binary,
               const std::function<void(std::ostream &, Training &)> &write)
{
    if (argc < 3) {
        std::cerr << "usage: " << name << " OUTPUT " << sourcesUsage << '\n';
        return 2;
    }
    Sources sources;
    if (!parseSources(argc, argv, 2, name, sources))
        return 2;
    // The counts take a few hundred megabytes: not on the stack.
    const auto training = std::make_unique<Training>();
    if (!countSources(sources, *training)) {
        std::cerr << name << ": the training text could not be read\n";
        return 1;
    }
    std::ofstream out(argv[1], binary ? std::ios::binary | std::ios::trunc : std::ios::trunc);
    write(out, *training);
    // A failed open leaves the stream in a failed state, so it is reported here too.
    if (!out) {
        std::cerr << name << ": cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}

} // namespace languagetables

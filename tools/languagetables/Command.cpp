#include "Command.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace languagetables {

int runCommand(int argc, char **argv, const char *name, bool binary,
               const std::function<void(std::ostream &, Training &)> &write)
{
    if (argc < 3) {
        std::cerr << "usage: " << name << " OUTPUT CORPUS... [--words LIST...]\n";
        return 2;
    }
    Sources sources;
    bool lists = false;
    for (int a = 2; a < argc; ++a) {
        const std::string argument = argv[a];
        if (argument == "--words")
            lists = true;
        else
            (lists ? sources.wordLists : sources.corpus).push_back(argument);
    }
    // The counts take a few hundred megabytes: not on the stack.
    const auto training = std::make_unique<Training>();
    if (!countSources(sources, *training)) {
        std::cerr << name << ": the training text could not be read\n";
        return 1;
    }
    std::ofstream out(argv[1], binary ? std::ios::binary | std::ios::trunc : std::ios::trunc);
    write(out, *training);
    if (!out) {
        std::cerr << name << ": cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}

} // namespace languagetables

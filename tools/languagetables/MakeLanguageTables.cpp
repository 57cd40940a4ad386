// make_language_tables TABLES CHART PATTERNS WORD_MODEL [--chart-from-corpus] SOURCES...
//
// All of a language's tables from one run (see Outputs.h): the running text
// is counted once; the n-gram tables take it with the word lists, the word
// model and the words by pattern also the frequency and pair lists; the
// chart takes what the tables take, or with --chart-from-corpus the fortunes
// alone, as German and English always have.
#include "Command.h"
#include "Outputs.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

bool written(const char *path, bool binary, const std::function<void(std::ostream &)> &write)
{
    std::ofstream out(path, binary ? std::ios::binary | std::ios::trunc : std::ios::trunc);
    write(out);
    if (!out) {
        std::cerr << "make_language_tables: cannot write " << path << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace languagetables;
    if (argc < 6) {
        std::cerr << "usage: make_language_tables TABLES CHART PATTERNS WORD_MODEL"
                     " [--chart-from-corpus] "
                  << sourcesUsage << '\n';
        return 2;
    }
    int first = 5;
    const bool chartFromCorpus = std::strcmp(argv[first], "--chart-from-corpus") == 0;
    if (chartFromCorpus)
        ++first;
    Sources all;
    if (!parseSources(argc, argv, first, "make_language_tables", all))
        return 2;
    Sources withoutLists = all;
    withoutLists.frequencyLists.clear();
    withoutLists.pairLists.clear();
    withoutLists.oneLetterWords.clear();

    // The counts take a few hundred megabytes each: not on the stack.
    auto words = std::make_unique<Training>();
    if (!countRunningText(all, *words))
        return 1;
    auto tables = std::make_unique<Training>(*words);
    if (!countListsAndWords(withoutLists, *tables) || !countListsAndWords(all, *words))
        return 1;
    std::unique_ptr<Training> corpusAlone;
    if (chartFromCorpus) {
        Sources fortunes = withoutLists;
        fortunes.prose.clear();
        fortunes.sentences.clear();
        corpusAlone = std::make_unique<Training>();
        if (!countSources(fortunes, *corpusAlone))
            return 1;
    }
    const Training &chart = corpusAlone ? *corpusAlone : *tables;
    const bool ok =
        written(argv[2], false, [&](std::ostream &out) { writeChartFrequencies(out, chart); })
        && written(argv[1], true, [&](std::ostream &out) { writeNgramTables(out, *tables); })
        && written(argv[3], false, [&](std::ostream &out) { writePatternWords(out, *words); })
        && written(argv[4], true, [&](std::ostream &out) { writeWordModel(out, *words); });
    return ok ? 0 : 1;
}

// make_word_ngrams OUTPUT [WEIGHT WORDS PAIRS TRIGRAMS]...
//
// The word n-gram table of a language (WordNgramCounts.h) from the counts
// of one or more corpora, each weighing WEIGHT times its counts; without a
// corpus, an empty table.
#include "WordNgramCounts.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    constexpr int perCorpus = 4;
    if (argc < 2 || (argc - 2) % perCorpus != 0) {
        std::cerr << "usage: make_word_ngrams OUTPUT [WEIGHT WORDS PAIRS TRIGRAMS]...\n";
        return 2;
    }
    languagetables::WordNgramCounts counts;
    for (int a = 2; a + perCorpus - 1 < argc; a += perCorpus) {
        double weight = 0;
        try {
            weight = std::stod(argv[a]);
        } catch (const std::exception &) {
        }
        if (!(weight > 0)) {
            std::cerr << "make_word_ngrams: " << argv[a] << " is no weight\n";
            return 2;
        }
        for (int n = 1; n <= 3; ++n) {
            const std::string path = argv[a + n];
            std::ifstream in(path);
            if (!in || !counts.add(in, n, weight, path)) {
                std::cerr << "make_word_ngrams: cannot read " << path << '\n';
                return 1;
            }
        }
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    counts.write(out);
    if (!out) {
        std::cerr << "make_word_ngrams: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}

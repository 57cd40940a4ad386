// Quality and speed of the key search on plain texts, one per line:
//
//   glyphomat_solver_bench --language de|en|fr|es|it|nl|pt|sv|pl [--groups N] [--textbook SECONDS] [--verbose]
//                          [--calibrate] [--keys FILE] [--fix-wrong u=h] FILE...
//
// Every non-empty line is lower-cased and encoded with the program's own
// encoding, the start number being the line's number, then solved. Printed
// per length class (letters a–z): mean letter accuracy, the share of texts
// solved completely, the median and 90th-percentile time and, of the texts
// the search leaves unsolved, how many are model errors (the model prefers
// the key found) and how many search errors; the same for the frequency
// proposal of Zählen and for a textbook hill climber; and how
// well the search's unsure cells mark its wrong letters (--calibrate: at a
// range of margins, for tuning on dev texts). The
// language model is built before the first text, so no text pays for it.

#include "TextbookSolver.h"

#include "analysis/Decoding.h"
#include "analysis/Encoding.h"
#include "analysis/FrequencyCount.h"
#include "analysis/keysearch/KeySearch.h"
#include "analysis/language/LanguageList.h"
#include "analysis/language/LanguageResources.h"
#include "analysis/language/LetterClass.h"
#include "text/TextFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Inclusive upper limits in ascending order. The last one is SIZE_MAX so that the search in
// lengthClass ends for any length.
constexpr std::size_t classLimits[] = {30, 50, 75, 100, 150, 200, 300, 500, 2000, SIZE_MAX};

// The index of the first limit that is not exceeded: 30 letters give class 0, 31 give class 1, and
// 2001 give class 9.
std::size_t lengthClass(std::size_t letters)
{
    std::size_t c = 0;
    while (letters > classLimits[c])
        ++c;
    return c;
}

// Umlauts, digits and punctuation do not count, so the length class and the accuracy both rest on
// a–z alone.
std::size_t countLetters(TextView plain)
{
    return static_cast<std::size_t>(
        std::count_if(plain.begin(), plain.end(), [](char16_t c) { return c >= u'a' && c <= u'z'; }));
}

// Gaps and punctuation dropped, letters spelt in a–z, groups of n: a
// language that folds marks reads ż as z (spelt out, as German spells ä,
// only the Latin-1 letters would be kept, and ż, ą, ł and ę dropped).
Text inGroups(TextView plain, std::size_t n, bool foldsMarks)
{
    Text letters;
    for (const char16_t c : plain) {
        const std::string_view folded = foldsMarks ? letterclass::foldedLetters(c) : std::string_view();
        for (const char l : folded.empty() ? letterclass::spellOut(c) : folded)
            letters += static_cast<char16_t>(l);
    }
    Text out;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i > 0 && i % n == 0)
            out += u' ';
        out += letters[i];
    }
    return out;
}

// The result for one text by one method.
struct Measure
{
    double accuracy;
    bool solved;
    double seconds;
    bool searchError = false; // unsolved, and the true key scores above the one found
};

// The results of one method, sorted by length class.
struct Row
{
    std::vector<Measure> measures[std::size(classLimits)];
};

// How well the search's sure and unsure cells tell right letters from
// wrong ones: per class, at each margin tried.
constexpr double calibrationMargins[] = {2, 4, 6, 8, 10, 12, 16, 20, 25, 30, 40};
// Sums for each length class and margin. Every text is entered at all margins, so the lines of one
// class describe the same texts and differ only in where the border between sure and unsure lies.
struct Calibration
{
    struct Counts
    {
        // A letter counts as sure unless an unsure cell produced it. wrongUnsure is a part of
        // wrongLetters, and sureRight a part of sureLetters, so both quotients printed below lie
        // between 0 and 1.
        std::size_t sureLetters = 0, sureRight = 0, wrongLetters = 0, wrongUnsure = 0;
        std::size_t unsureCells = 0, texts = 0;
    };
    Counts at[std::size(classLimits)][std::size(calibrationMargins) + 1]; // last: the search's own

    // The plain and the decoded text are compared position by position, which relies on encoding
    // and decoding keeping one character for one. The plain text must therefore be the very one
    // that was encoded, after any grouping.
    void add(std::size_t c, TextView plain, const Text &coded, const KeySearchResult &result)
    {
        const Text decoded = decodeWithCells(Text(coded), result.cells).decoded;
        for (std::size_t m = 0; m <= std::size(calibrationMargins); ++m) {
            // The index past the last margin stands for the search's own verdict; the others
            // compare the cell's margin with the threshold. The comparison is strict, so a margin
            // of exactly 4 is sure at threshold 4.
            const auto unsure = [&](std::size_t letter) {
                if (m == std::size(calibrationMargins))
                    return result.unsure[letter];
                return result.marginNats[letter] < calibrationMargins[m];
            };
            Counts &k = at[c][m];
            ++k.texts;
            // Empty cells are left out, since they decode nothing.
            for (std::size_t letter = 0; letter < 26; ++letter)
                k.unsureCells += !result.cells[letter].empty() && unsure(letter);
            for (std::size_t i = 0; i < plain.size(); ++i) {
                if (plain[i] < u'a' || plain[i] > u'z')
                    continue;
                const bool right = decoded[i] == plain[i];
                // Only a decoded a–z letter can be traced to a cell, and this test also keeps the
                // index into the 26 cells in range. Any other character in place of a letter
                // counts as sure and wrong.
                const bool throughCell = decoded[i] >= u'a' && decoded[i] <= u'z';
                const bool isUnsure = throughCell && unsure(decoded[i] - u'a');
                if (!isUnsure) {
                    ++k.sureLetters;
                    k.sureRight += right;
                }
                if (!right) {
                    ++k.wrongLetters;
                    k.wrongUnsure += isUnsure;
                }
            }
        }
    }

    void print(bool sweep) const
    {
        std::printf("\nSure and unsure cells (letters through sure cells right; wrong letters "
                    "through unsure cells; unsure cells a text)\n%-8s %7s %9s %9s %9s\n",
                    "letters", "margin", "sure ok", "wrong ?", "unsure/t");
        for (std::size_t c = 0; c < std::size(classLimits); ++c) {
            // Without the sweep the loop starts at its last index, so just the search's own
            // verdict is printed.
            for (std::size_t m = sweep ? 0 : std::size(calibrationMargins);
                 m <= std::size(calibrationMargins); ++m) {
                const Counts &k = at[c][m];
                // Classes without texts are skipped, which also keeps the division by the number
                // of texts valid.
                if (k.texts == 0)
                    continue;
                char label[32], margin[16];
                if (classLimits[c] == SIZE_MAX)
                    std::snprintf(label, sizeof label, ">%zu", classLimits[c - 1]);
                else
                    std::snprintf(label, sizeof label, "<=%zu", classLimits[c]);
                if (m == std::size(calibrationMargins))
                    std::snprintf(margin, sizeof margin, "search");
                else
                    std::snprintf(margin, sizeof margin, "%.0f", calibrationMargins[m]);
                // With no letters to judge the shares read 1: no sure letter was wrong, or no
                // wrong letter was missed.
                std::printf("%-8s %7s %9.4f %9.3f %9.2f\n", label, margin,
                            k.sureLetters ? double(k.sureRight) / double(k.sureLetters) : 1.0,
                            k.wrongLetters ? double(k.wrongUnsure) / double(k.wrongLetters) : 1.0,
                            double(k.unsureCells) / double(k.texts));
            }
        }
    }
};

// With --verbose, each text the key search leaves unsolved is printed with its
// wrong letters.
// Letters of the plain text left out of the accuracy (those a wrong fixed
// cell reads wrong by force).
std::string ignoredLetters;

Measure judge(TextView plain, const Text &coded, const Cells &cells, double seconds,
              bool verbose)
{
    const Text decoded = decodeWithCells(Text(coded), cells).decoded;
    std::size_t letters = 0, right = 0;
    std::string wrong;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] >= u'a' && plain[i] <= u'z'
            && ignoredLetters.find(char(plain[i])) == std::string::npos) {
            ++letters;
            right += decoded[i] == plain[i];
            if (decoded[i] != plain[i] && decoded[i] < 128) {
                wrong += char(plain[i]);
                wrong += "->";
                wrong += char(decoded[i]);
                wrong += ' ';
            }
        }
    }
    if (verbose && right != letters) {
        std::string text;
        for (const char16_t c : decoded)
            text += c < 128 ? char(c) : '~';
        std::fprintf(stderr, "\n%zu letters, wrong: %s\n  %s\n", letters, wrong.c_str(),
                     text.c_str());
    }
    return {letters ? double(right) / double(letters) : 1.0, right == letters, seconds};
}

// Runs one method and judges its cells. The clock is read before judging starts, so decoding and
// comparing do not add to the method's time.
template <typename Solve>
Measure timed(TextView plain, const Text &coded, Solve solve, bool verbose = false)
{
    const auto start = std::chrono::steady_clock::now();
    const Cells cells = solve();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return judge(plain, coded, cells, seconds, verbose);
}

// Takes the value at the nearest rank, without interpolation: for q = 0.9 and ten values, 0.9 * 9
// + 0.5 = 8.6 is cut to index 8, the ninth smallest; q = 1 gives the maximum. The list must not be
// empty, because size() - 1 would wrap. It is passed by value, as it gets sorted.
double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * double(values.size() - 1) + 0.5)];
}

// With `errors`, the unsolved texts are split into model errors (the model
// prefers the key found) and search errors (the true key scores higher).
void print(const char *name, const Row &row, bool errors = false)
{
    std::printf("\n%s\n%-8s %6s %9s %8s %9s %9s %9s%s\n", name, "letters", "texts", "accuracy",
                "solved", "median s", "p90 s", "max s", errors ? "  model/search err" : "");
    for (std::size_t c = 0; c < std::size(classLimits); ++c) {
        const auto &m = row.measures[c];
        if (m.empty())
            continue;
        double accuracy = 0, solved = 0;
        std::size_t modelErrors = 0, searchErrors = 0;
        std::vector<double> times;
        for (const Measure &x : m) {
            accuracy += x.accuracy;
            solved += x.solved;
            times.push_back(x.seconds);
            // An unsolved text falls under exactly one of the two kinds, as main sets the flag for
            // unsolved texts only. For the other methods the flag is not set, so their tables are
            // printed without this column.
            modelErrors += !x.solved && !x.searchError;
            searchErrors += x.searchError;
        }
        char label[32];
        if (classLimits[c] == SIZE_MAX)
            std::snprintf(label, sizeof label, ">%zu", classLimits[c - 1]);
        else
            std::snprintf(label, sizeof label, "<=%zu", classLimits[c]);
        std::printf("%-8s %6zu %9.3f %8.3f %9.3f %9.3f %9.3f", label, m.size(),
                    accuracy / double(m.size()), solved / double(m.size()),
                    quantile(times, 0.5), quantile(times, 0.9), quantile(times, 1.0));
        if (errors)
            std::printf("  %7zu / %zu", modelErrors, searchErrors);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char **argv)
{
    Language language = Language::Deutsch;
    std::size_t groups = 0;
    bool verbose = false;
    bool sweep = false;
    std::FILE *keys = nullptr; // --keys FILE: every key found, one a line, for comparing builds
    // --fix-wrong PLAIN=AS: the cell of PLAIN fixed to the code letter of AS,
    // a user's slip; the other letters' accuracy tells how far it bends the key.
    char fixedWrong = 0, fixedAs = 0;
    double textbookSeconds = 1.0;
    unsigned threads = 0; // one for each core
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--language") && i + 1 < argc) {
            const auto chosen = languageById(linkedLanguageList(), argv[++i]);
            if (!chosen) {
                std::fprintf(stderr, "--language takes the id of one of the program's languages\n");
                return 2;
            }
            language = *chosen;
        } else if (!std::strcmp(argv[i], "--groups") && i + 1 < argc) {
            groups = std::strtoul(argv[++i], nullptr, 10);
        } else if (!std::strcmp(argv[i], "--verbose")) {
            verbose = true;
        } else if (!std::strcmp(argv[i], "--keys") && i + 1 < argc) {
            keys = std::fopen(argv[++i], "w");
            if (!keys) {
                std::perror(argv[i]);
                return 2;
            }
        } else if (!std::strcmp(argv[i], "--fix-wrong") && i + 1 < argc) {
            const char *letters = argv[++i];
            if (std::strlen(letters) != 3 || letters[1] != '=' || letters[0] < 'a' || letters[0] > 'z'
                || letters[2] < 'a' || letters[2] > 'z' || letters[0] == letters[2]) {
                std::fprintf(stderr, "--fix-wrong takes two different letters, as u=h\n");
                return 2;
            }
            fixedWrong = letters[0];
            fixedAs = letters[2];
            ignoredLetters = {fixedWrong, fixedAs};
        } else if (!std::strcmp(argv[i], "--calibrate")) {
            sweep = true;
        } else if (!std::strcmp(argv[i], "--textbook") && i + 1 < argc) {
            textbookSeconds = std::strtod(argv[++i], nullptr);
        } else if (!std::strcmp(argv[i], "--threads") && i + 1 < argc) {
            // With taskset, the times of a machine with fewer cores.
            threads = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            files.emplace_back(argv[i]);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s --language de|en|fr|es|it|nl|pt|sv|pl [--groups N] [--textbook SECONDS] "
                             "[--threads N] FILE...\n", argv[0]);
        return 2;
    }

    const auto built = std::chrono::steady_clock::now();
    const LanguageResources resources(language, linkedTableData(language));
    std::fprintf(stderr, "language model built in %.3f s\n",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - built).count());

    Row search, frequency, textbook;
    Calibration calibration;
    const Text pool = letterPool(AlphabetSetting::Standard);
    for (const std::string &file : files) {
        const Text all = readTextFile(file).text;
        std::int32_t lineNumber = 0;
        for (std::size_t begin = 0; begin <= all.size();) {
            std::size_t end = all.find(u'\n', begin);
            if (end == Text::npos)
                end = all.size();
            ++lineNumber;
            Text plain = toLower(Text(all.substr(begin, end - begin)));
            begin = end + 1;
            if (groups > 0)
                plain = inGroups(plain, groups, resources.description().foldsMarks);
            const std::size_t letters = countLetters(plain);
            if (letters == 0)
                continue;
            const Text coded = encodeWithAlphabet(plain, drawCodeAlphabet(lineNumber, pool)).coded;
            const std::size_t c = lengthClass(letters);

            KeySearchRequest request;
            request.codeText = coded;
            request.resources = &resources;
            request.threads = threads;
            if (fixedWrong) {
                const Text alphabet = drawCodeAlphabet(lineNumber, pool);
                request.fixed[std::size_t(fixedWrong - 'a')] = true;
                request.cells[std::size_t(fixedWrong - 'a')] =
                    Text(1, alphabet[std::size_t(fixedAs - 'a')]);
            }
            Cells found;
            KeySearchResult result;
            search.measures[c].push_back(timed(plain, coded, [&] {
                result = searchKey(request);
                found = result.cells;
                return found;
            }, verbose));
            calibration.add(c, plain, coded, result);
            if (keys) {
                std::string line;
                for (const Text &cell : found)
                    line += cell.empty() ? '.' : char(cell[0]);
                std::fprintf(keys, "%d %s\n", static_cast<int>(lineNumber), line.c_str());
            }
            if (!search.measures[c].back().solved) {
                // Whether the search missed the true key or the model prefers another.
                const Text alphabet = drawCodeAlphabet(lineNumber, pool);
                Cells truth;
                for (const char16_t ch : plain) {
                    if (ch >= u'a' && ch <= u'z')
                        truth[ch - u'a'] = Text(1, alphabet[ch - u'a']);
                }
                const auto foundScore = scoreOfKey(request, found);
                const auto trueScore = scoreOfKey(request, truth);
                search.measures[c].back().searchError = foundScore < trueScore;
                if (verbose) {
                    std::fprintf(stderr, "  %s: found %lld, true key %lld (line %d)\n",
                                 foundScore < trueScore ? "SEARCH ERROR" : "model error",
                                 static_cast<long long>(foundScore),
                                 static_cast<long long>(trueScore), static_cast<int>(lineNumber));
                }
            }
            frequency.measures[c].push_back(timed(plain, coded, [&] {
                return proposeCells(rankCharacters(coded, AlphabetSetting::Standard),
                                    defaultFrequencyOrder(linkedLanguage(language)));
            }));
            if (textbookSeconds > 0)
                textbook.measures[c].push_back(timed(plain, coded, [&] {
                    return solveTextbook(coded, resources, textbookSeconds);
                }));
            if (!verbose)
                std::fprintf(stderr, "\r%d texts", lineNumber);
        }
    }
    std::fprintf(stderr, "\n");
    if (keys)
        std::fclose(keys);
    print("Key search (Extras, Automatisch lösen)", search, true);
    calibration.print(sweep);
    print("Reference: frequency proposal (Zählen)", frequency);
    if (textbookSeconds > 0)
        print("Reference: textbook quadgram hill climber, random restarts", textbook);
    return 0;
}

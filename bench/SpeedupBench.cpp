// Each speed-up of the core against the plain version of the same code, in
// the same run on the same text: the SSE2 case check, the four-way tally and
// the huge-page allocator. Runs alternate between the
// two sides; each side's best time counts.
//
//   glyphomat_speedup_bench [REPETITIONS]

#include "GermanText.h"
#include "analysis/FrequencyCount.h"
#include "analysis/TableMap.h"
#include "text/Text.h"
#include "text/TextFile.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()> &run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Sides
{
    double fast = 1e9;
    double plain = 1e9;
};

Sides compare(int repetitions, const std::function<void()> &fast,
              const std::function<void()> &plain)
{
    Sides best;
    for (int r = 0; r < repetitions; ++r) {
        best.fast = std::min(best.fast, secondsOf(fast));
        best.plain = std::min(best.plain, secondsOf(plain));
    }
    return best;
}

volatile std::int64_t sink;

bool isUpperCasePlain(TextView text)
{
    const char16_t *upper = upperCaseTable();
    return std::all_of(text.begin(), text.end(), [upper](char16_t c) { return upper[c] == c; });
}

std::array<std::int64_t, 129> tallyPlain(TextView text)
{
    std::array<std::int64_t, 129> counts{};
    for (char16_t c : text)
        ++counts[c < 128 ? c : 128];
    return counts;
}

// A cipher table over the capitals, as decoding builds one: A–Z to a shifted
// lower-case letter, everything else to itself.
std::vector<char16_t> decodingTable()
{
    std::vector<char16_t> table(0x10000);
    for (std::size_t c = 0; c < table.size(); ++c)
        table[c] = static_cast<char16_t>(c);
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        table[c] = static_cast<char16_t>(u'a' + (c - u'A' + 7) % 26);
    return table;
}

void printRow(const char *name, std::size_t megabytes, Sides sides)
{
    const double ratio = sides.plain / sides.fast;
    std::printf("| %-44s | %4zu MB | %9.1f | %9.1f | %5.2f x |\n", name, megabytes,
                sides.fast * 1e3, sides.plain * 1e3, ratio);
}

} // namespace

int main(int argc, char **argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::vector<char16_t> decodes = decodingTable();
    const char16_t *upper = upperCaseTable();

    std::printf("| speed-up against the plain code | text | fast ms | plain ms | gain |\n");
    std::printf("|---|---|---|---|---|\n");
    for (std::size_t megabytes : {1, 10, 100}) {
        const Text source = parseTextFile(germanLikeBytes(megabytes * 1000 * 1000)).text;
        const std::size_t size = source.size();
        Text text = source; // written by the lookups

        printRow("capitals check: SSE2 / plain loop", megabytes,
                 compare(repetitions,
                         [&] { sink = isUpperCase(source); },
                         [&] { sink = isUpperCasePlain(source); }));
        printRow("count: four-way tally / one table", megabytes,
                 compare(repetitions,
                         [&] { sink = rankCharacters(source, AlphabetSetting::Standard)
                                          .front().count; },
                         [&] { sink = tallyPlain(source)[u'E']; }));
        // A fresh output text, written once: what decoding and encoding do.
        printRow("fresh text: huge-page allocator / std::allocator", megabytes,
                 compare(repetitions,
                         [&] {
                             Text fresh(size, u'\0');
                             mapThroughTables(text.data(), fresh.data(), size, decodes.data(),
                                              upper);
                             sink = fresh[size / 2];
                         },
                         [&] {
                             std::u16string fresh(size, u'\0');
                             mapThroughTables(text.data(), fresh.data(), size, decodes.data(),
                                              upper);
                             sink = fresh[size / 2];
                         }));
    }
    return 0;
}

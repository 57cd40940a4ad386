// Throughput of the analysis and the file format on generated German-like
// text, against `tr` transliterating the same bytes in the same run.
//
//   glyphomat_bench                  all benchmarks, then the ratios
//   glyphomat_bench --pipeline FILE  load, count, decode, save one file; print peak memory

#include "analysis/language/LanguageList.h"
#include "GermanText.h"
#include "Reference.h"
#include "analysis/Decoding.h"
#include "analysis/Encoding.h"
#include "analysis/FrequencyCount.h"
#include "text/TextFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <unistd.h>

namespace {

// Decimal, to agree with the divisions by 1e6 and 1e9 in the printed rates.
constexpr std::size_t megabyte = 1000 * 1000;

// Generated once for each size and then kept. References into a std::map stay valid when other
// sizes are added, so callers may hold on to them.
const std::string &bytesOf(std::size_t megabytes)
{
    static std::map<std::size_t, std::string> cache;
    auto it = cache.find(megabytes);
    if (it == cache.end())
        it = cache.emplace(megabytes, germanLikeBytes(megabytes * megabyte)).first;
    return it->second;
}

// Parsed once for each size from the bytes above. Callers fetch it before their timed loop, so
// neither generating nor parsing counts towards their times.
Text &textOf(std::size_t megabytes)
{
    static std::map<std::size_t, Text> cache;
    auto it = cache.find(megabytes);
    if (it == cache.end())
        it = cache.emplace(megabytes, parseTextFile(bytesOf(megabytes)).text).first;
    return it->second;
}

// Taken from the 1 MB sample whatever size is decoded, so the runs at 1, 10 and 100 MB all work
// with the same cells.
Cells germanCells()
{
    const Text &sample = textOf(1);
    return proposeCells(rankCharacters(sample, AlphabetSetting::Standard),
                        defaultFrequencyOrder(linkedLanguage(Language::Deutsch)));
}

// Call after the loop, when the iteration count is final. It counts the bytes of the file form,
// not the size of the text in memory, so the rates of all benchmarks compare with each other and
// with tr.
void setBytes(benchmark::State &state)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations())
                            * static_cast<std::int64_t>(bytesOf(state.range(0)).size()));
}

void Count(benchmark::State &state)
{
    const Text &text = textOf(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(rankCharacters(text, AlphabetSetting::Standard));
    setBytes(state);
}

// Each run gets a fresh copy of the text, as the window hands over the text
// it read; making the copy is not timed.
template <typename Command>
void onFreshCopies(benchmark::State &state, const Text &text, Command command)
{
    for (auto _ : state) {
        state.PauseTiming();
        Text copy = text;
        state.ResumeTiming();
        // The result is a temporary that dies at the end of this statement, while the clock runs,
        // so releasing it is part of the time.
        benchmark::DoNotOptimize(command(std::move(copy)));
    }
    setBytes(state);
}

void Decode(benchmark::State &state)
{
    const Cells cells = germanCells(); // of a coded text in capitals, as loading leaves it
    onFreshCopies(state, textOf(state.range(0)),
                  [&](Text text) { return decodeWithCells(std::move(text), cells); });
}

void Encode(benchmark::State &state)
{
    // The fixed start number gives every run the same code alphabet.
    const Text alphabet = drawCodeAlphabet(42, letterPool(AlphabetSetting::Standard));
    onFreshCopies(state, toLower(textOf(state.range(0))), // a plain text in lower case
                  [&](Text text) { return encodeWithAlphabet(std::move(text), alphabet); });
}

void ReadFormat(benchmark::State &state)
{
    const std::string &bytes = bytesOf(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(parseTextFile(bytes));
    setBytes(state);
}

void WriteFormat(benchmark::State &state)
{
    const Text &text = textOf(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(formatTextFile(text, TextEncoding::Windows1252));
    setBytes(state);
}

void registerAll()
{
    using Function = void (*)(benchmark::State &);
    // The name, the size and the minimum time together form the name of a run, such as
    // "Decode/10/min_time:1.500". main looks its results up under exactly this form, so a change
    // to the names, sizes or MinTime here must be repeated there.
    const std::pair<const char *, Function> benchmarks[] = {
        {"Count", Count},           {"Decode", Decode},          {"Encode", Encode},
        {"ReadFormat", ReadFormat}, {"WriteFormat", WriteFormat},
    };
    for (auto [name, function] : benchmarks) {
        benchmark::RegisterBenchmark(name, function)
            ->Arg(1)
            ->Arg(10)
            ->Arg(100)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.5);
    }
}

// Keeps each run's seconds per iteration by name, for the ratios.
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The accumulated time covers all iterations of a run: 1.5 s over 100 iterations is kept
        // as 0.015 s. The base class then prints the usual table.
        for (const Run &run : runs)
            seconds[run.benchmark_name()] = run.real_accumulated_time
                                            / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

// Runs the whole way from file to file once and prints one number, the growth of the peak memory
// in bytes. The parent process reads exactly that number, so nothing else may go to standard
// output.
int pipeline(const char *path)
{
    // Taken before the file is read, so what the process needed just to start is subtracted. A
    // peak does not fall again, so memory released between the steps still counts.
    const long long before = peakResidentBytes();
    LoadedText loaded = readTextFile(path);
    const auto ranking = rankCharacters(loaded.text, AlphabetSetting::Standard);
    const Cells cells = proposeCells(ranking, defaultFrequencyOrder(linkedLanguage(Language::Deutsch)));
    // The text is handed over instead of copied, since a second copy would raise the peak being
    // measured. The encoding, used below, is a separate member and is not touched by the move.
    const Decoding decoded = decodeWithCells(std::move(loaded.text), cells);
    const std::string out = std::string(path) + ".decoded";
    writeTextFile(out, decoded.decoded, loaded.encoding);
    unlink(out.c_str());
    std::printf("%lld\n", peakResidentBytes() - before);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Checked before the benchmark library sees the arguments, so the child process runs the
    // pipeline alone.
    if (argc == 3 && std::strcmp(argv[1], "--pipeline") == 0)
        return pipeline(argv[2]);

    benchmark::Initialize(&argc, argv);
    registerAll();
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nRatios (throughput against the reference in this run; higher is better)\n");
    for (std::size_t mb : {1, 10, 100}) {
        // The same bytes the benchmarks worked on, as a file for tr and, at 100 MB, for the child
        // process.
        const std::string file = writeTemporaryFile(bytesOf(mb));
        const double tr = bestTimeOfCommand({"tr", "A-Z", "a-z"}, file, 5);
        const double bytes = static_cast<double>(bytesOf(mb).size());
        // Both sides handle the same bytes, so the quotient of the times is the quotient of the
        // throughputs: tr at 0.10 s against 0.05 s gives 2.00. A benchmark that did not run, for
        // instance because of a filter, shows as 0.
        const auto ratio = [&](const char *name) {
            const std::string key = std::string(name) + "/" + std::to_string(mb)
                                    + "/min_time:1.500";
            const auto it = reporter.seconds.find(key);
            return it == reporter.seconds.end() ? 0.0 : tr / it->second;
        };
        std::printf("%4zu MB: tr %.0f MB/s | decode/tr %.2f  encode/tr %.2f  count %.2f GB/s\n",
                    mb, bytes / tr / 1e6, ratio("Decode"), ratio("Encode"),
                    reporter.seconds.count("Count/" + std::to_string(mb) + "/min_time:1.500")
                        ? bytes / reporter.seconds["Count/" + std::to_string(mb)
                                                   + "/min_time:1.500"] / 1e9
                        : 0.0);
        if (mb == 100) {
            // A fresh process, so the benchmark's own caches do not count.
            const std::string command = std::string(argv[0]) + " --pipeline " + file;
            if (FILE *child = popen(command.c_str(), "r")) {
                long long peak = 0;
                // Without a number from the child the line is left out.
                if (std::fscanf(child, "%lld", &peak) == 1)
                    std::printf("100 MB: load, count, decode, save: peak memory %.0f MB = "
                                "%.2f x the text\n",
                                static_cast<double>(peak) / 1e6, static_cast<double>(peak) / bytes);
                pclose(child);
            }
        }
        // Removed only now because the child process reads the file too.
        unlink(file.c_str());
    }
    return 0;
}

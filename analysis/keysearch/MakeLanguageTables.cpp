// Counts the 5-grams of a training corpus for the key search's language model.
//
//   make_language_tables OUTPUT CORPUS... [--words LIST...] [--chart CHART] [--patterns WORDS]
//                        [--word-model MODEL]
//
// Each file is UTF-8 text (bytes that are not UTF-8 are read as Latin-1;
// the overstriking of old fortune files, "x\b", is undone); a LIST holds one
// word a line. OUTPUT gets three sections: the model with word gaps and the
// model over a–z alone, each the sorted list of the 5-grams seen with their
// counts, and the hashes of the known words (those of the corpus and of the
// lists). CHART gets the language's letter, bigram and trigram frequencies
// for the frequency chart, as C++ initialisers, so that the chart needs no
// model. WORDS gets the known words spelt in a–z with their counts in the
// corpus, for the word-pattern search. MODEL gets the counts of the corpus's
// words and of its pairs of neighbouring words, by hash, for the word model.
// Only counts, hashes and single words leave this program; the text is not kept.
//
// A corpus is a fortune file: entries between lines of "%". Every tenth
// entry (see letterclass::heldOutEntry) is left out of every table, so that
// scripts/heldout-texts can take them as quotes the model never saw.

#include "analysis/keysearch/LetterClass.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int order = 5;

// UTF-8 as the program reads it, a byte that is not part of valid UTF-8 as
// Latin-1; "x\b" (old overstriking) leaves nothing.
std::vector<char32_t> decode(const std::string &bytes)
{
    std::vector<char32_t> out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        if (!decodeUtf8At(bytes, i, c))
            c = static_cast<unsigned char>(bytes[i++]);
        if (c == 0x08) {
            if (!out.empty())
                out.pop_back();
        } else {
            out.push_back(c);
        }
    }
    return out;
}

class Counter
{
public:
    explicit Counter(int alphabet) : m_alphabet(alphabet)
    {
        std::size_t size = 1;
        for (int k = 0; k < order; ++k)
            size *= static_cast<std::size_t>(alphabet);
        m_counts.assign(size, 0);
    }

    void add(int symbol)
    {
        m_window = (m_window * m_alphabet + static_cast<std::uint32_t>(symbol)) % m_counts.size();
        if (++m_seen >= order)
            ++m_counts[m_window];
    }

    void write(std::ostream &out) const
    {
        std::vector<std::uint32_t> entries;
        for (std::size_t code = 0; code < m_counts.size(); ++code) {
            if (m_counts[code] != 0) {
                entries.push_back(static_cast<std::uint32_t>(code));
                entries.push_back(m_counts[code]);
            }
        }
        const std::uint32_t header[] = {m_alphabet, order,
                                        static_cast<std::uint32_t>(entries.size() / 2)};
        out.write(reinterpret_cast<const char *>(header), sizeof header);
        out.write(reinterpret_cast<const char *>(entries.data()),
                  static_cast<std::streamsize>(entries.size() * sizeof(std::uint32_t)));
    }

    std::uint64_t letters() const { return m_seen; }

    // Each window seen and how often, in the order of their codes.
    template <typename Visit>
    void forEachWindow(Visit visit) const
    {
        for (std::size_t code = 0; code < m_counts.size(); ++code) {
            if (m_counts[code] != 0)
                visit(static_cast<std::uint32_t>(code), m_counts[code]);
        }
    }
    std::uint32_t alphabet() const { return m_alphabet; }

private:
    std::uint32_t m_alphabet;
    std::vector<std::uint32_t> m_counts;
    std::uint32_t m_window = 0;
    std::uint64_t m_seen = 0;
};

// One word as it is read, letter by letter: the hash of its symbols, and
// the same word spelt in a–z ("ueber" for "über"), as ciphers write it.
struct WordReader
{
    std::uint64_t hash = letterclass::wordHashStart;
    std::uint64_t speltHash = letterclass::wordHashStart;
    std::string speltText;
    int length = 0;
    int speltLength = 0;
    bool respelt = false; // it holds a letter that a–z spell otherwise
    bool speltOk = true;  // every letter of it can be spelt in a–z

    // Takes a letter in; false for a gap, which ends the word.
    bool add(char32_t c)
    {
        const int symbol = letterclass::classify(c);
        if (symbol == letterclass::gap)
            return false;
        hash = letterclass::wordHashStep(hash, symbol);
        ++length;
        const std::string_view spelt = letterclass::spellOut(c);
        respelt = respelt || symbol == letterclass::otherLetter;
        speltOk = speltOk && !spelt.empty();
        for (const char letter : spelt) {
            speltHash = letterclass::wordHashStep(speltHash, letter - 'a');
            ++speltLength;
            speltText += letter;
        }
        return true;
    }
    bool speltFits() const { return speltOk && speltLength <= letterclass::longestWord; }
};

// Collects the words of a text as hashes of their symbols. A word with
// ä, ß or é is also known spelt in a–z.
class Words
{
public:
    void take(const WordReader &w)
    {
        if (w.length >= 2 && w.length <= letterclass::longestWord)
            m_hashes.push_back(w.hash);
        if (w.length >= 2 && w.respelt && w.speltFits())
            m_hashes.push_back(w.speltHash);
        // Spelt in a–z, for the word patterns: counted in the corpus, known from a list.
        if (w.speltLength >= 2 && w.speltFits()) {
            auto &count = m_spelt.try_emplace(w.speltText, 0).first->second;
            count += m_counting;
        }
    }

    void write(std::ostream &out)
    {
        std::sort(m_hashes.begin(), m_hashes.end());
        m_hashes.erase(std::unique(m_hashes.begin(), m_hashes.end()), m_hashes.end());
        const auto count = static_cast<std::uint32_t>(m_hashes.size());
        out.write(reinterpret_cast<const char *>(&count), sizeof count);
        for (const std::uint64_t h : m_hashes) {
            const std::uint32_t halves[] = {static_cast<std::uint32_t>(h),
                                            static_cast<std::uint32_t>(h >> 32)};
            out.write(reinterpret_cast<const char *>(halves), sizeof halves);
        }
    }

    std::size_t size() const { return m_hashes.size(); }

    // Words from now on are known, not counted (a word list).
    void stopCounting() { m_counting = false; }

    // "word count" lines, the most frequent first, then in alphabetical order.
    void writePatterns(std::ostream &out) const
    {
        std::vector<std::pair<std::string, std::uint32_t>> words(m_spelt.begin(), m_spelt.end());
        std::stable_sort(words.begin(), words.end(),
                         [](const auto &a, const auto &b) { return a.second > b.second; });
        for (const auto &[word, count] : words)
            out << word << ' ' << count << '\n';
    }

private:
    std::vector<std::uint64_t> m_hashes;
    std::map<std::string, std::uint32_t> m_spelt;
    bool m_counting = true;
};

// Counts the corpus's words and the pairs of neighbouring words, by hash.
// A word with ä, ß or é is also counted spelt in a–z, as is its pair. The
// start of an entry is the empty word (wordHashStart); a word too long to
// look up leaves the next one without a known neighbour.
class WordCounts
{
public:
    void take(const WordReader &w)
    {
        if (w.length == 0)
            return;
        if (w.length > letterclass::longestWord) {
            m_previous = m_previousSpelt = 0;
        } else {
            const std::uint64_t spelt = w.speltFits() ? w.speltHash : w.hash;
            ++m_tokens;
            count(m_previous, w.hash);
            if (spelt != w.hash || m_previousSpelt != m_previous)
                count(m_previousSpelt, spelt);
            m_previous = w.hash;
            m_previousSpelt = spelt;
        }
    }

    // A new entry starts: its first word follows no word of the last one.
    void startEntry()
    {
        m_previous = m_previousSpelt = letterclass::wordHashStart;
    }

    // "GWM1", the number of words counted; the number of distinct words and
    // for each its hash (low, high half), count, count as the first of a
    // pair and number of different words after it; the number of pairs and
    // for each its hash (wordPairHash) and count. Sorted by hash.
    void write(std::ostream &out) const
    {
        const auto put = [&out](std::uint64_t value) {
            const auto v = static_cast<std::uint32_t>(value);
            out.write(reinterpret_cast<const char *>(&v), sizeof v);
        };
        out.write("GWM1", 4);
        put(m_tokens);
        std::vector<std::pair<std::uint64_t, Entry>> words(m_words.begin(), m_words.end());
        std::sort(words.begin(), words.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        put(words.size());
        for (const auto &[hash, e] : words) {
            put(hash);
            put(hash >> 32);
            put(e.count);
            put(e.contexts);
            put(e.followers);
        }
        std::vector<std::pair<std::uint64_t, std::uint32_t>> pairs(m_pairs.begin(), m_pairs.end());
        std::sort(pairs.begin(), pairs.end());
        put(pairs.size());
        for (const auto &[hash, c] : pairs) {
            put(hash);
            put(hash >> 32);
            put(c);
        }
    }

    std::size_t pairs() const { return m_pairs.size(); }

private:
    struct Entry
    {
        std::uint32_t count = 0, contexts = 0, followers = 0;
    };

    void count(std::uint64_t previous, std::uint64_t word)
    {
        ++m_words[word].count;
        if (previous == 0)
            return;
        auto &pair = m_pairs[letterclass::wordPairHash(previous, word)];
        Entry &context = m_words[previous];
        ++context.contexts;
        context.followers += pair == 0;
        ++pair;
    }

    std::unordered_map<std::uint64_t, Entry> m_words;
    std::unordered_map<std::uint64_t, std::uint32_t> m_pairs;
    std::uint64_t m_tokens = 0;
    std::uint64_t m_previous = letterclass::wordHashStart;
    std::uint64_t m_previousSpelt = letterclass::wordHashStart;
};

// The entries of a fortune file that the training text keeps, each as the
// range of its characters; the "%" lines between them are left out.
std::vector<std::pair<std::size_t, std::size_t>> keptEntries(const std::vector<char32_t> &text)
{
    std::vector<std::pair<std::size_t, std::size_t>> kept;
    std::size_t index = 0, begin = 0;
    for (std::size_t i = 0; i <= text.size();) {
        std::size_t end = i;
        while (end < text.size() && text[end] != U'\n')
            ++end;
        const bool separator = end - i == 1 && text[i] == U'%';
        if (separator || end >= text.size()) {
            const std::size_t last = separator ? i : text.size();
            if (!letterclass::heldOutEntry(index))
                kept.emplace_back(begin, last);
            ++index;
            begin = std::min(end + 1, text.size());
        }
        i = end + 1;
    }
    return kept;
}

// The most frequent entries of a tally as "{u"label", percent}," lines,
// most frequent first; equal counts keep the order of their labels.
void writeRanked(std::ostream &out, const char *name,
                 std::vector<std::pair<std::string, double>> counts, std::size_t keep)
{
    double total = 0;
    for (const auto &c : counts)
        total += c.second;
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
    if (counts.size() > keep)
        counts.resize(keep);
    out << "inline const ChartEntry " << name << "[] = {\n";
    for (const auto &[label, count] : counts) {
        char percent[64];
        std::snprintf(percent, sizeof percent, "%.17g", total > 0 ? 100.0 * count / total : 0.0);
        out << "    {u\"" << label << "\", " << percent << "},\n";
    }
    out << "};\n";
}

// Letters from the model over a–z; bigrams and trigrams inside words, the
// last symbols of the gap model's 5-grams.
void writeChart(std::ostream &out, const Counter &withGaps, const Counter &lettersOnly)
{
    constexpr std::size_t topNgrams = 15;
    std::vector<double> unigrams(26, 0.0);
    lettersOnly.forEachWindow([&](std::uint32_t code, std::uint32_t count) {
        unigrams[code % lettersOnly.alphabet()] += count;
    });
    std::vector<std::pair<std::string, double>> letters;
    for (int l = 0; l < 26; ++l)
        letters.push_back({std::string(1, char('a' + l)), unigrams[std::size_t(l)]});

    const std::uint32_t a = withGaps.alphabet();
    std::vector<double> bigrams(26 * 26, 0.0), trigrams(26 * 26 * 26, 0.0);
    withGaps.forEachWindow([&](std::uint32_t code, std::uint32_t count) {
        const std::uint32_t c = code % a, b = code / a % a, x = code / a / a % a;
        if (b < 26 && c < 26) {
            bigrams[b * 26 + c] += count;
            if (x < 26)
                trigrams[(x * 26 + b) * 26 + c] += count;
        }
    });
    std::vector<std::pair<std::string, double>> b2, b3;
    for (std::size_t k = 0; k < bigrams.size(); ++k)
        b2.push_back({{char('a' + k / 26), char('a' + k % 26)}, bigrams[k]});
    for (std::size_t k = 0; k < trigrams.size(); ++k)
        b3.push_back({{char('a' + k / 676), char('a' + k / 26 % 26), char('a' + k % 26)},
                      trigrams[k]});
    out << "// Generated by make_language_tables from the training text; do not edit.\n";
    writeRanked(out, "chartLetters", letters, 26);
    writeRanked(out, "chartBigrams", b2, topNgrams);
    writeRanked(out, "chartTrigrams", b3, topNgrams);
}

std::string readFile(const char *path, bool &ok)
{
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::cerr << "usage: make_language_tables OUTPUT CORPUS... [--words LIST...]\n";
        return 2;
    }
    Counter withGaps(letterclass::gapAlphabet);
    Counter lettersOnly(letterclass::plainAlphabet);
    Words words;
    WordCounts wordCounts;
    int previous = letterclass::gap;
    withGaps.add(letterclass::gap);
    bool lists = false;
    const char *chart = nullptr;
    const char *patterns = nullptr;
    const char *wordModel = nullptr;
    for (int a = 2; a < argc; ++a) {
        if (std::string(argv[a]) == "--words") {
            lists = true;
            words.stopCounting();
            continue;
        }
        if (std::string(argv[a]) == "--patterns" && a + 1 < argc) {
            patterns = argv[++a];
            continue;
        }
        if (std::string(argv[a]) == "--word-model" && a + 1 < argc) {
            wordModel = argv[++a];
            continue;
        }
        if (std::string(argv[a]) == "--chart" && a + 1 < argc) {
            chart = argv[++a];
            continue;
        }
        bool ok = false;
        const std::string bytes = readFile(argv[a], ok);
        if (!ok) {
            std::cerr << "make_language_tables: cannot read " << argv[a] << '\n';
            return 1;
        }
        const std::vector<char32_t> text = decode(bytes);
        if (lists) {
            // A line is a word only when it is letters alone ("don't" is not).
            WordReader word;
            bool clean = true;
            const auto endLine = [&] {
                if (clean)
                    words.take(word);
                word = {};
                clean = true;
            };
            for (const char32_t c : text) {
                if (c == U'\n')
                    endLine();
                else if (!word.add(c))
                    clean = false;
            }
            endLine();
            continue;
        }
        // One reader of each word for the word list and the word counts.
        WordReader word;
        for (const auto &[begin, end] : keptEntries(text)) {
            wordCounts.startEntry();
            for (std::size_t i = begin; i <= end; ++i) {
                // Each entry ends in a gap, as the "%" line did.
                const char32_t c = i < end ? text[i] : U'\n';
                const int symbol = letterclass::classify(c);
                if (symbol != letterclass::gap || previous != letterclass::gap)
                    withGaps.add(symbol);
                if (!word.add(c)) {
                    words.take(word);
                    wordCounts.take(word);
                    word = {};
                }
                previous = symbol;
                for (const char letter : letterclass::spellOut(c))
                    lettersOnly.add(letter - 'a');
            }
        }
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write("GLM1", 4);
    withGaps.write(out);
    lettersOnly.write(out);
    words.write(out);
    if (!out) {
        std::cerr << "make_language_tables: cannot write " << argv[1] << '\n';
        return 1;
    }
    if (patterns) {
        std::ofstream patternsOut(patterns, std::ios::trunc);
        words.writePatterns(patternsOut);
        if (!patternsOut) {
            std::cerr << "make_language_tables: cannot write " << patterns << '\n';
            return 1;
        }
    }
    if (wordModel) {
        std::ofstream modelOut(wordModel, std::ios::binary | std::ios::trunc);
        wordCounts.write(modelOut);
        if (!modelOut) {
            std::cerr << "make_language_tables: cannot write " << wordModel << '\n';
            return 1;
        }
    }
    if (chart) {
        std::ofstream chartOut(chart, std::ios::trunc);
        writeChart(chartOut, withGaps, lettersOnly);
        if (!chartOut) {
            std::cerr << "make_language_tables: cannot write " << chart << '\n';
            return 1;
        }
    }
    std::cout << argv[1] << ": " << lettersOnly.letters() << " letters, " << words.size()
              << " words, " << wordCounts.pairs() << " word pairs\n";
    return 0;
}

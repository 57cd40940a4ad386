#include "Corpus.h"

#include "text/Utf8.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

namespace languagetables {
namespace {

// UTF-8 as the program reads it, a byte that is not part of valid UTF-8 as
// Latin-1; "x\b" (old overstriking) leaves nothing.
// With foldMarks, a letter with an accent or mark is read as its base
// letter (letterclass::foldedLetters).
std::vector<char32_t> decode(const std::string &bytes, bool foldMarks)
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
            continue;
        }
        const std::string_view folded = foldMarks ? letterclass::foldedLetters(c)
                                                  : std::string_view();
        if (folded.empty())
            out.push_back(c);
        else
            out.insert(out.end(), folded.begin(), folded.end());
    }
    return out;
}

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

std::string readFile(const char *path, bool &ok)
{
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each entry ends in a gap, as the "%" line did; one reader of each word
// feeds the word list and the word counts.
void countEntries(const std::vector<char32_t> &text,
                  const std::vector<std::pair<std::size_t, std::size_t>> &entries,
                  Training &training, int &previous)
{
    WordReader word;
    for (const auto &[begin, end] : entries) {
        training.wordCounts.startEntry();
        for (std::size_t i = begin; i <= end; ++i) {
            const char32_t c = i < end ? text[i] : U'\n';
            const int symbol = letterclass::classify(c);
            if (symbol != letterclass::gap || previous != letterclass::gap)
                training.withGaps.add(symbol);
            if (!word.add(c)) {
                training.words.take(word);
                training.wordCounts.take(word);
                word = {};
            }
            previous = symbol;
            for (const char letter : letterclass::spellOut(c))
                training.lettersOnly.add(letter - 'a');
        }
    }
}

// A line is a word only when it is letters alone ("don't" is not).
void countList(const std::vector<char32_t> &text, Training &training)
{
    WordReader word;
    bool clean = true;
    const auto endLine = [&] {
        if (clean)
            training.words.take(word);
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
}

// Each line of a list as the range of its characters, "\n" left out.
template <typename Visit>
void forEachLine(const std::vector<char32_t> &text, Visit visit)
{
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i;
        while (end < text.size() && text[end] != U'\n')
            ++end;
        visit(i, end);
        i = end + 1;
    }
}

// The positive number that text[begin, end) is, if it is one (a list's
// header line is not).
std::optional<double> numberIn(const std::vector<char32_t> &text, std::size_t begin,
                               std::size_t end)
{
    std::string figure;
    for (std::size_t k = begin; k < end; ++k)
        figure += static_cast<char>(text[k] < 0x80 ? text[k] : U'?');
    double value = 0;
    const auto [ptr, ec] = std::from_chars(figure.data(), figure.data() + figure.size(), value);
    if (ec != std::errc() || ptr != figure.data() + figure.size() || !(value > 0))
        return std::nullopt;
    return value;
}

// A frequency list's entries as (text, per billion); an entry with a digit
// or a sign other than a mark inside a word is no word.
std::vector<std::pair<std::vector<char32_t>, double>> readFrequencies(const std::vector<char32_t> &text)
{
    std::vector<std::pair<std::vector<char32_t>, double>> entries;
    forEachLine(text, [&](std::size_t begin, std::size_t end) {
        std::size_t tab = begin;
        while (tab < end && text[tab] != U'\t')
            ++tab;
        const auto perBillion = numberIn(text, std::min(tab + 1, end), end);
        bool word = tab > begin;
        for (std::size_t k = begin; word && k < tab; ++k) {
            const char32_t c = text[k];
            word = letterclass::classify(c) != letterclass::gap || c == U'\'' || c == U'\u2019'
                   || c == U'-';
        }
        if (perBillion && word)
            entries.emplace_back(std::vector<char32_t>(text.begin() + std::ptrdiff_t(begin),
                                                       text.begin() + std::ptrdiff_t(tab)),
                                 *perBillion);
    });
    return entries;
}

// Each word of each entry, with the entry's frequency.
template <typename Visit>
void forEachListedWord(const std::vector<std::pair<std::vector<char32_t>, double>> &entries,
                       const std::string &oneLetterWords, Visit visit)
{
    for (const auto &[entry, perBillion] : entries) {
        if (entry.size() == 1 && (entry[0] >= 0x80
                                  || oneLetterWords.find(static_cast<char>(entry[0]))
                                         == std::string::npos))
            continue;
        WordReader word;
        for (std::size_t k = 0; k <= entry.size(); ++k) {
            if (k < entry.size() && word.add(entry[k]))
                continue;
            if (word.length > 0)
                visit(word, perBillion);
            word = {};
        }
    }
}

// The lists' words beside the running text's, all lists together weighing
// listWeight times its words.
void countFrequencies(const std::vector<std::vector<char32_t>> &lists, const Sources &sources,
                      Training &training)
{
    std::vector<std::vector<std::pair<std::vector<char32_t>, double>>> entries;
    double total = 0;
    for (const auto &text : lists) {
        entries.push_back(readFrequencies(text));
        forEachListedWord(entries.back(), sources.oneLetterWords,
                          [&total](const WordReader &, double f) { total += f; });
    }
    if (total <= 0)
        return;
    const double scale = sources.listWeight * double(training.wordCounts.tokens()) / total;
    for (const auto &list : entries) {
        forEachListedWord(list, sources.oneLetterWords, [&](const WordReader &w, double f) {
            training.wordCounts.addListed(w, f * scale);
            training.words.addListed(w, f * scale);
        });
    }
}

// The pairs of a pair list that are two words, with their counts.
std::vector<std::pair<std::array<WordReader, 2>, double>> readPairs(const std::vector<char32_t> &text)
{
    std::vector<std::pair<std::array<WordReader, 2>, double>> pairs;
    forEachLine(text, [&](std::size_t begin, std::size_t end) {
        std::size_t comma = end;
        while (comma > begin && text[comma - 1] != U',')
            --comma;
        const auto count = numberIn(text, comma, end);
        std::array<WordReader, 2> words;
        std::size_t word = 0;
        bool ok = comma > begin && count;
        for (std::size_t k = begin; ok && k + 1 < comma; ++k) {
            if (text[k] == U' ')
                ok = ++word < 2;
            else
                ok = words[word].add(text[k]);
        }
        if (ok && word == 1 && words[0].length > 0 && words[1].length > 0)
            pairs.push_back({words, *count});
    });
    return pairs;
}

// The pairs of the lists beside the corpus's: scaled so that the pairs both
// know weigh pairWeight times the corpus's counts of them.
void countPairs(const std::vector<std::vector<char32_t>> &lists, double weight, Training &training)
{
    std::vector<std::pair<std::array<WordReader, 2>, double>> pairs;
    for (const auto &text : lists) {
        auto more = readPairs(text);
        pairs.insert(pairs.end(), more.begin(), more.end());
    }
    double listed = 0, written = 0;
    for (const auto &[words, count] : pairs) {
        const std::uint32_t corpus = training.wordCounts.pairCount(words[0], words[1]);
        if (corpus > 0) {
            listed += count;
            written += corpus;
        }
    }
    if (listed <= 0)
        return;
    const double scale = weight * written / listed;
    for (const auto &[words, count] : pairs)
        training.wordCounts.addPair(words[0], words[1],
                                    static_cast<std::uint32_t>(std::lround(count * scale)));
}

} // namespace

namespace {

// Empty, with the message, for a file that cannot be read.
std::optional<std::vector<char32_t>> readText(const std::string &path, bool foldMarks)
{
    bool ok = false;
    std::vector<char32_t> text = decode(readFile(path.c_str(), ok), foldMarks);
    if (!ok) {
        std::cerr << "cannot read " << path << '\n';
        return std::nullopt;
    }
    return text;
}

} // namespace

bool countRunningText(const Sources &sources, Training &training)
{
    const auto read = [&sources](const std::string &path) {
        return readText(path, sources.foldMarks);
    };
    int previous = letterclass::gap;
    training.withGaps.add(letterclass::gap);
    for (const std::string &path : sources.corpus) {
        const auto text = read(path);
        if (!text)
            return false;
        countEntries(*text, keptEntries(*text), training, previous);
    }
    for (const std::string &path : sources.prose) {
        const auto text = read(path);
        if (!text)
            return false;
        countEntries(*text, {{0, text->size()}}, training, previous);
    }
    for (const std::string &path : sources.sentences) {
        const auto text = read(path);
        if (!text)
            return false;
        std::vector<std::pair<std::size_t, std::size_t>> lines;
        std::size_t index = 0;
        forEachLine(*text, [&](std::size_t begin, std::size_t end) {
            if (!letterclass::heldOutEntry(index++))
                lines.emplace_back(begin, end);
        });
        countEntries(*text, lines, training, previous);
    }
    return true;
}

bool countListsAndWords(const Sources &sources, Training &training)
{
    const auto read = [&sources](const std::string &path) {
        return readText(path, sources.foldMarks);
    };
    // The lists are weighed against all of the running text, so they are
    // read whole before they count.
    const auto readAll = [&read](const std::vector<std::string> &paths)
        -> std::optional<std::vector<std::vector<char32_t>>> {
        std::vector<std::vector<char32_t>> texts;
        for (const std::string &path : paths) {
            auto text = read(path);
            if (!text)
                return std::nullopt;
            texts.push_back(std::move(*text));
        }
        return texts;
    };
    const auto frequencyLists = readAll(sources.frequencyLists);
    const auto pairLists = readAll(sources.pairLists);
    if (!frequencyLists || !pairLists)
        return false;
    countFrequencies(*frequencyLists, sources, training);
    countPairs(*pairLists, sources.pairWeight, training);
    training.words.stopCounting();
    for (const std::string &path : sources.wordLists) {
        const auto text = read(path);
        if (!text)
            return false;
        countList(*text, training);
    }
    return true;
}

bool countSources(const Sources &sources, Training &training)
{
    return countRunningText(sources, training) && countListsAndWords(sources, training);
}

void countText(const std::string &utf8, Training &training)
{
    int previous = letterclass::gap;
    training.withGaps.add(letterclass::gap);
    const std::vector<char32_t> text = decode(utf8, false);
    countEntries(text, {{0, text.size()}}, training, previous);
}

} // namespace languagetables

#include "Corpus.h"

#include "text/Utf8.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

namespace languagetables {
namespace {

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

} // namespace

bool countSources(const Sources &sources, Training &training)
{
    // Empty, with the message, for a file that cannot be read.
    const auto read = [](const std::string &path) -> std::optional<std::vector<char32_t>> {
        bool ok = false;
        std::vector<char32_t> text = decode(readFile(path.c_str(), ok));
        if (!ok) {
            std::cerr << "cannot read " << path << '\n';
            return std::nullopt;
        }
        return text;
    };
    int previous = letterclass::gap;
    training.withGaps.add(letterclass::gap);
    for (const std::string &path : sources.corpus) {
        const auto text = read(path);
        if (!text)
            return false;
        countEntries(*text, keptEntries(*text), training, previous);
    }
    training.words.stopCounting();
    for (const std::string &path : sources.wordLists) {
        const auto text = read(path);
        if (!text)
            return false;
        countList(*text, training);
    }
    return true;
}

void countText(const std::string &utf8, Training &training)
{
    int previous = letterclass::gap;
    training.withGaps.add(letterclass::gap);
    const std::vector<char32_t> text = decode(utf8);
    countEntries(text, {{0, text.size()}}, training, previous);
}

} // namespace languagetables

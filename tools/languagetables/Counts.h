#pragma once

// The counts the language tables are made of, taken from a training text:
// the 5-grams of the letters with word gaps and of a–z alone, the known
// words, and the words with their neighbours.

#include "analysis/language/LetterClass.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace languagetables {

constexpr int order = 5;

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

    // A word of a frequency list, weighing as if the corpus had held it
    // `weight` times.
    void addListed(const WordReader &w, double weight)
    {
        if (w.speltLength >= 1 && w.speltFits())
            m_spelt[w.speltText] += weight;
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

    // "word count" lines, the most frequent first, then in alphabetical
    // order; a count may have a fraction (a frequency list's word).
    void writePatterns(std::ostream &out) const
    {
        std::vector<std::pair<std::string, double>> words(m_spelt.begin(), m_spelt.end());
        std::stable_sort(words.begin(), words.end(),
                         [](const auto &a, const auto &b) { return a.second > b.second; });
        char count[32];
        for (const auto &[word, weight] : words) {
            std::snprintf(count, sizeof count, "%.4g", weight);
            out << word << ' ' << count << '\n';
        }
    }

private:
    std::vector<std::uint64_t> m_hashes;
    std::map<std::string, double> m_spelt;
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

    // A word of a frequency list, as if the corpus had held it `weight`
    // times (alone: a list knows no neighbours), also spelt in a–z.
    void addListed(const WordReader &w, double weight)
    {
        if (w.length == 0 || w.length > letterclass::longestWord)
            return;
        m_words[w.hash].listed += weight;
        if (w.speltFits() && w.speltHash != w.hash)
            m_words[w.speltHash].listed += weight;
        m_listed += weight;
    }

    std::uint64_t tokens() const { return m_tokens; }

    // How often the corpus wrote a pair.
    std::uint32_t pairCount(const WordReader &previous, const WordReader &word) const
    {
        const auto found = m_pairs.find(letterclass::wordPairHash(previous.hash, word.hash));
        return found == m_pairs.end() ? 0 : found->second;
    }

    // A pair of a list of pairs, as if the corpus had written it `count`
    // times more, also spelt in a–z.
    void addPair(const WordReader &previous, const WordReader &word, std::uint32_t count)
    {
        if (count == 0 || previous.length > letterclass::longestWord
            || word.length > letterclass::longestWord)
            return;
        countPair(previous.hash, word.hash, count);
        const std::uint64_t spelt = word.speltFits() ? word.speltHash : word.hash;
        const std::uint64_t speltBefore = previous.speltFits() ? previous.speltHash : previous.hash;
        if (spelt != word.hash || speltBefore != previous.hash)
            countPair(speltBefore, spelt, count);
    }

    // A new entry starts: its first word follows no word of the last one.
    void startEntry()
    {
        m_previous = m_previousSpelt = letterclass::wordHashStart;
    }

    // "GWM2", the weight of all words (a float: the words counted and those
    // of the lists); the number of words that stand first in a pair and for
    // each its hash (low, high half), weight (a float), count as the first
    // of a pair and number of different words after it; the number of the
    // other words and for each its hash and weight (most words of a list);
    // the number of pairs and for each its hash (wordPairHash) and count.
    // Sorted by hash.
    void write(std::ostream &out) const
    {
        const auto put = [&out](std::uint64_t value) {
            const auto v = static_cast<std::uint32_t>(value);
            out.write(reinterpret_cast<const char *>(&v), sizeof v);
        };
        const auto putFloat = [&put](double value) {
            put(std::bit_cast<std::uint32_t>(static_cast<float>(value)));
        };
        out.write("GWM2", 4);
        putFloat(double(m_tokens) + m_listed);
        std::vector<std::pair<std::uint64_t, Entry>> words(m_words.begin(), m_words.end());
        std::sort(words.begin(), words.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        const auto first = [](const auto &w) { return w.second.contexts > 0; };
        put(static_cast<std::size_t>(std::count_if(words.begin(), words.end(), first)));
        for (const auto &[hash, e] : words) {
            if (e.contexts == 0)
                continue;
            put(hash);
            put(hash >> 32);
            putFloat(e.count + e.listed);
            put(e.contexts);
            put(e.followers);
        }
        put(static_cast<std::size_t>(std::count_if(words.begin(), words.end(),
                                                   [&](const auto &w) { return !first(w); })));
        for (const auto &[hash, e] : words) {
            if (e.contexts != 0)
                continue;
            put(hash);
            put(hash >> 32);
            putFloat(e.count + e.listed);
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
        double listed = 0;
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

    void countPair(std::uint64_t previous, std::uint64_t word, std::uint32_t count)
    {
        auto &pair = m_pairs[letterclass::wordPairHash(previous, word)];
        Entry &context = m_words[previous];
        context.contexts += count;
        context.followers += pair == 0;
        pair += count;
    }

    std::unordered_map<std::uint64_t, Entry> m_words;
    std::unordered_map<std::uint64_t, std::uint32_t> m_pairs;
    std::uint64_t m_tokens = 0;
    double m_listed = 0;
    std::uint64_t m_previous = letterclass::wordHashStart;
    std::uint64_t m_previousSpelt = letterclass::wordHashStart;
};

} // namespace languagetables

/*
 * Sums weighted counts of words, pairs and trigrams from text lists and writes them as one binary
 * table sorted by hash. Each line's words are hashed in their a–z spelling, and a pair's first
 * word, or a trigram's first pair, is the context that collects what follows it. The sums carry
 * over from one call of add to the next, so corpora and lists may come in any order; entries are
 * filtered only in write.
 */
#include "WordNgramCounts.h"

#include "Counts.h"
#include "text/Utf8.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <iostream>
#include <type_traits>
#include <vector>

namespace languagetables {

namespace {

// The spelt hashes of the n-gram's words, or none where one of them cannot
// be spelt in a–z or is too long to be looked up.
std::vector<std::uint64_t> wordHashes(std::string_view words)
{
    std::vector<std::uint64_t> hashes;
    WordReader word;
    const auto finish = [&] {
        // An empty word comes from a leading, trailing or doubled space, or from empty text, and
        // refuses the whole n-gram.
        if (word.length == 0 || !word.speltFits())
            return false;
        hashes.push_back(word.speltHash);
        word = WordReader();
        return true;
    };
    for (std::size_t i = 0; i < words.size();) {
        char32_t c = 0;
        if (!decodeUtf8At(words, i, c))
            return {};
        if (c == U' ') {
            if (!finish())
                return {};
        } else if (!word.add(c)) {
            return {}; // a mark inside a word: not an n-gram of words
        }
    }
    if (!finish())
        return {};
    return hashes;
}

} // namespace

bool WordNgramCounts::add(std::istream &in, int n, double weight, const std::string &name)
{
    std::string line;
    std::size_t number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::size_t tab = line.find('\t');
        double count = 0;
        // The number must reach right up to the tab: "12 <TAB>word" is refused, as are zero and
        // NaN below.
        const auto [end, error] =
            tab == std::string::npos ? std::from_chars_result{nullptr, std::errc::invalid_argument}
                                     : std::from_chars(line.data(), line.data() + tab, count);
        if (error != std::errc() || end != line.data() + tab || !(count > 0)) {
            std::cerr << name << ':' << number << ": not a count\n";
            return false;
        }
        const auto h = wordHashes(std::string_view(line).substr(tab + 1));
        // Words that cannot be hashed, or too many or too few of them, only skip the line; a bad
        // count ends the reading, with the earlier lines already added.
        if (h.size() != static_cast<std::size_t>(n))
            continue;
        const double weighted = weight * count;
        if (n == 1) {
            m_words[h[0]].count += weighted;
            continue;
        }
        const std::uint64_t pair = letterclass::wordPairHash(h[0], h[1]);
        const auto follow = [weighted](Context &context, double &ngram) {
            context.following += weighted;
            // Weighted counts are above zero, so a zero sum means a new n-gram. A pair counted 3
            // at weight 2, then 4 at weight 1, adds 10 to following but 1 to types.
            context.types += ngram == 0;
            ngram += weighted;
        };
        if (n == 2)
            follow(m_words[h[0]], m_pairs[pair].count);
        else
            follow(m_pairs[pair], m_trigrams[letterclass::wordTrigramHash(pair, h[2])]);
    }
    // The loop also ends on a read error, which bad() tells from the plain end of the input.
    return !in.bad();
}

void WordNgramCounts::write(std::ostream &out) const
{
    const auto put = [&out](std::uint32_t value) {
        out.write(reinterpret_cast<const char *>(&value), sizeof value);
    };
    const auto putFloat = [&put](double value) {
        put(std::bit_cast<std::uint32_t>(static_cast<float>(value)));
    };
    const auto sorted = [](const auto &map) {
        std::vector<std::pair<std::uint64_t, typename std::decay_t<decltype(map)>::mapped_type>>
            entries;
        for (const auto &entry : map)
            entries.push_back(entry);
        std::sort(entries.begin(), entries.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        return entries;
    };
    const auto putHash = [&put](std::uint64_t hash) {
        put(static_cast<std::uint32_t>(hash));
        put(static_cast<std::uint32_t>(hash >> 32));
    };
    out.write("GWN1", 4);
    // A pair known only from trigrams has count 0 and is dropped here, though its trigrams are
    // still written.
    for (const auto *contexts : {&m_words, &m_pairs}) {
        std::vector<std::pair<std::uint64_t, Context>> kept;
        for (const auto &[hash, c] : sorted(*contexts)) {
            // A word that begins no pair kept tells nothing; a pair or a
            // word the corpora's lists cut below its followers is at least those.
            if (c.count > 0 && (contexts == &m_pairs || c.types > 0))
                kept.emplace_back(hash, c);
        }
        put(static_cast<std::uint32_t>(kept.size()));
        for (const auto &[hash, c] : kept) {
            putHash(hash);
            putFloat(std::max(c.count, c.following));
            putFloat(c.following);
            put(c.types);
        }
    }
    const auto trigrams = sorted(m_trigrams);
    put(static_cast<std::uint32_t>(trigrams.size()));
    for (const auto &[hash, count] : trigrams) {
        putHash(hash);
        putFloat(count);
    }
}

} // namespace languagetables

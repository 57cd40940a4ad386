/*
 * Decodes the word counts into hash tables of ready-made probabilities and answers how likely a
 * word is after another. The constructor reads the whole stream first, because the discount comes
 * from the pair counts at its end and the words' entries need it. After that, word looks up one
 * word, and probability joins two such results with the pair's stored count, falling back on the
 * word's own frequency where the pair tells nothing.
 */
#include "WordModel.h"

#include "LetterClass.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

// The list is kept by reference and asked again in word, so it must outlive the model.
WordModel::WordModel(std::span<const std::uint32_t> counts, const WordList &known,
                     double listedWordCount)
    : m_known(known)
{
    std::size_t at = 0;
    const auto next = [&]() -> std::uint32_t {
        if (at >= counts.size())
            throw std::runtime_error("word model damaged");
        return counts[at++];
    };
    // The low half is read in a statement of its own, since two calls of next in one expression
    // could run in either order.
    const auto nextHash = [&]() {
        const std::uint64_t low = next();
        return low | (std::uint64_t{next()} << 32);
    };
    const auto nextFloat = [&]() { return double(std::bit_cast<float>(next())); };
    const double tokens = nextFloat();
    struct Counted
    {
        std::uint64_t hash;
        double count;
        std::uint32_t contexts = 0, followers = 0;
    };
    std::vector<Counted> counted;
    // The words that stand first in a pair, then the others.
    for (const std::size_t fields : {5, 3}) {
        const std::size_t words = next();
        // Dividing what is left avoids an overflowing product: with 12 numbers left and 5 fields,
        // at most 2 words are accepted.
        if (words > (counts.size() - at) / fields)
            throw std::runtime_error("word model damaged");
        for (std::size_t k = 0; k < words; ++k) {
            Counted c;
            c.hash = nextHash();
            c.count = nextFloat();
            // Put as a negation so that NaN is refused too.
            if (!(c.count >= 0))
                throw std::runtime_error("word model damaged");
            if (fields == 5) {
                c.contexts = next();
                c.followers = next();
            }
            counted.push_back(c);
        }
    }
    const std::size_t pairs = next();
    if (pairs > (counts.size() - at) / 3)
        throw std::runtime_error("word model damaged");
    std::vector<std::pair<std::uint64_t, std::uint32_t>> pairCounts(pairs);
    double once = 0, twice = 0;
    for (auto &[hash, count] : pairCounts) {
        hash = nextHash();
        count = next();
        once += count == 1;
        twice += count == 2;
    }
    // With 600 pairs seen once and 200 seen twice the discount is 600 / (600 + 400) = 0.6. If
    // either kind is missing, the default stays.
    if (once > 0 && twice > 0)
        m_discount = std::clamp(once / (once + 2 * twice), 0.3, 0.95);

    // A word only a word list knows counts as if the text had held it
    // listedWordCount times; a word the text or a frequency list holds, as
    // often as they say, but never less.
    const double listed = known.size();
    const double all = tokens + listedWordCount * listed;
    if (!(all >= 0))
        throw std::runtime_error("word model damaged");
    m_listedOnly = all > 0 ? listedWordCount / all : 0.0;
    m_words.reserve(counted.size());
    for (const Counted &c : counted) {
        Word &w = m_words.insert(c.hash);
        w.own = static_cast<float>(std::max(c.count, listedWordCount) / all);
        if (c.contexts > 0) {
            w.perContext = static_cast<float>(1.0 / c.contexts);
            // This is the mass the discount takes from the followers: 10 contexts, 3 followers and
            // a discount of 0.75 give 0.225.
            w.freedMass = static_cast<float>(m_discount * c.followers / c.contexts);
        }
    }
    m_filter.assign((std::size_t{1} << filterBits) / 64, 0);
    const auto mark = [this](std::uint64_t hash) {
        const std::size_t bit = filterBit(hash);
        m_filter[bit / 64] |= std::uint64_t{1} << (bit % 64);
    };
    // Both sources must be marked, because word takes a clear bit as proof that nobody knows the
    // hash.
    for (const Counted &c : counted)
        mark(c.hash);
    known.forEach(mark);
    m_pairs.reserve(pairCounts.size());
    for (const auto &[hash, count] : pairCounts)
        m_pairs.insert(hash) = static_cast<float>(count - m_discount);
}

WordModel::Word WordModel::word(std::uint64_t hash) const
{
    // A set bit may belong to another word, so the tables below still decide.
    const std::size_t bit = filterBit(hash);
    if (hash == 0 || !(m_filter[bit / 64] >> (bit % 64) & 1))
        return {};
    if (const Word *w = m_words.find(hash))
        return *w;
    Word listed;
    if (m_known.contains(hash))
        listed.own = static_cast<float>(m_listedOnly);
    return listed;
}

double WordModel::probability(std::uint64_t previous, const Word &before, std::uint64_t hash,
                              const Word &current) const
{
    if (current.own == 0)
        return 0;
    if (previous == 0 || before.perContext == 0)
        return current.own;
    // A pair seen 4 times after a word with 10 contexts and 3 followers gives (4 - 0.75) * 0.1 =
    // 0.325, plus 0.225 times the word's own probability.
    const float *pair = m_pairs.find(letterclass::wordPairHash(previous, hash));
    const double seen = pair ? *pair * before.perContext : 0.0;
    return seen + before.freedMass * current.own;
}

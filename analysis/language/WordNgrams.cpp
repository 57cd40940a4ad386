/*
 * Estimates a word from the one or two words before it in large corpora and mixes that with the
 * word model's figure. The constructor reads three sections, words, pairs and trigrams, and turns
 * the counts into discounted counts and back-off weights. A lookup starts with the pair estimate,
 * refines it by the trigram where the first two words are a known context, and blends the result
 * last. Without pairs the tables stay unfilled and the word model's figure is returned unchanged.
 */
#include "WordNgrams.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <vector>

WordNgrams::WordNgrams(std::span<const std::uint32_t> counts, const WordNgramTuning &tuning)
    : m_share(tuning.share), m_unseenContextShare(tuning.unseenContextShare)
{
    if (counts.empty())
        return;
    std::size_t at = 0;
    const auto next = [&]() -> std::uint32_t {
        if (at >= counts.size())
            throw std::runtime_error("word n-grams damaged");
        return counts[at++];
    };
    struct Entry
    {
        std::uint64_t hash = 0;
        double count = 0;
        Context context;
    };
    const double discount = tuning.discount;
    // Entries that serve as contexts have two more fields: how often something kept follows them,
    // and how many different followers there are.
    const auto section = [&](bool contexts) {
        const std::size_t fields = contexts ? 5 : 3;
        const std::size_t size = next();
        // Checked before the vector is allocated, so a damaged size cannot ask for more entries
        // than the data holds.
        if (size > (counts.size() - at) / fields)
            throw std::runtime_error("word n-grams damaged");
        std::vector<Entry> entries(size);
        for (Entry &e : entries) {
            const std::uint64_t low = next();
            e.hash = low | (std::uint64_t{next()} << 32);
            e.count = double(std::bit_cast<float>(next()));
            if (e.hash == 0 || !(e.count > 0))
                throw std::runtime_error("word n-grams damaged");
            if (contexts) {
                const double following = double(std::bit_cast<float>(next()));
                const double types = next();
                if (!(following >= 0) || following > e.count * 1.001)
                    throw std::runtime_error("word n-grams damaged");
                if (types > 0) {
                    // With count 100, 80 occurrences followed by 20 different kept words and a
                    // discount of 0.75, seen is 80 - 15 = 65, so scale is 0.01 and freed 0.35.
                    // Occurrences without a kept follower thus go to the shorter context too.
                    const double seen = std::max(0.0, following - discount * types);
                    e.context = {static_cast<float>(1.0 / e.count),
                                 static_cast<float>(std::clamp(1.0 - seen / e.count, 0.0, 1.0))};
                }
            }
        }
        return entries;
    };
    // The sections share one read position, so these three calls must keep the file's order.
    const std::vector<Entry> words = section(true);
    const std::vector<Entry> pairs = section(true);
    const std::vector<Entry> trigrams = section(false);
    if (pairs.empty())
        return;
    // A count below the discount becomes 0 rather than a negative probability.
    const auto less = [discount](double count) {
        return static_cast<float>(std::max(0.0, count - discount));
    };
    m_firsts.reserve(words.size());
    for (const Entry &e : words)
        m_firsts.insert(e.hash) = e.context;
    m_pairs.reserve(pairs.size());
    for (const Entry &e : pairs)
        m_pairs.insert(e.hash) = {less(e.count), e.context};
    const std::size_t slots = HashTable<float>::slotsFor(trigrams.size());
    m_trigrams.fingerprints.assign(slots, 0);
    m_trigrams.counts.assign(slots, 0.0f);
    m_trigrams.mask = slots - 1;
    for (const Entry &e : trigrams) {
        const std::uint32_t key = fingerprint(e.hash);
        // The hash's low bits choose the slot and its high half is the key. A fingerprint has its
        // lowest bit set, so it is never 0, the sign of a free slot.
        std::size_t i = e.hash & m_trigrams.mask;
        while (m_trigrams.fingerprints[i] != 0 && m_trigrams.fingerprints[i] != key)
            i = (i + 1) & m_trigrams.mask;
        m_trigrams.fingerprints[i] = key;
        m_trigrams.counts[i] = less(e.count);
    }
}

double WordNgrams::probability(std::uint64_t first, std::uint64_t second, std::uint64_t word,
                               double modelProbability, double wordProbability) const
{
    if (empty() || second == 0)
        return modelProbability;
    const Context *after = m_firsts.find(second);
    if (!after)
        return modelProbability;
    const Pair *pair = m_pairs.find(letterclass::wordPairHash(second, word));
    // Continuing that example, a pair counted 10 times and a word probability of 0.02 give 9.25 *
    // 0.01 + 0.35 * 0.02 = 0.0995.
    double corpus = (pair ? pair->count : 0.0) * after->scale + after->freed * wordProbability;
    if (first != 0) {
        const std::uint64_t context = letterclass::wordPairHash(first, second);
        const Pair *before = m_pairs.find(context);
        if (!before || before->context.scale == 0) {
            corpus *= m_unseenContextShare;
        } else {
            const std::uint64_t hash = letterclass::wordTrigramHash(context, word);
            const std::uint32_t key = fingerprint(hash);
            double seen = 0;
            // Probes as the constructor did; a free slot ends the run and leaves seen at 0.
            for (std::size_t i = hash & m_trigrams.mask;; i = (i + 1) & m_trigrams.mask) {
                if (m_trigrams.fingerprints[i] == key) {
                    seen = m_trigrams.counts[i];
                    break;
                }
                if (m_trigrams.fingerprints[i] == 0)
                    break;
            }
            // The corpus on the right is still the pair estimate, which receives the mass the
            // trigrams leave.
            corpus = seen * before->context.scale + before->context.freed * corpus;
        }
    }
    return (1 - m_share) * modelProbability + m_share * corpus;
}

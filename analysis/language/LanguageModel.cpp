/*
 * Turns counted 5-grams into tables of quantized log-probabilities, and packs word hashes into an
 * open-addressed set. The model's constructor first derives continuation counts downwards from
 * order 5, then builds distributions upwards from a uniform one, each order interpolated with the
 * one below. Between orders the distributions travel as doubles; the stored tables are rounded
 * copies. The entries must come sorted by code, since order 5 is filled in a single pass along
 * them.
 */
#include "LanguageModel.h"

#include "LetterClass.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

std::size_t power(int base, int exponent)
{
    std::size_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= static_cast<std::size_t>(base);
    return result;
}

// Modified Kneser–Ney discounts for counts of 1, 2 and 3 or more.
struct Discounts
{
    double d[4] = {0.0, 0.5, 1.0, 1.5};

    // The discounts follow from how many counts are exactly 1, 2, 3 and 4. With 100, 40, 20 and 10
    // of them, y is 100 / 180 = 0.556 and the discounts come to about 0.56, 1.17 and 1.89. The
    // clamps keep each one above zero and below the count it is taken from.
    template <typename Counts>
    static Discounts estimate(const Counts &counts)
    {
        double n[5] = {};
        for (const auto c : counts) {
            if (c >= 1 && c <= 4)
                n[c] += 1;
        }
        Discounts result;
        // Small tables may lack one of the classes; the ratios would then divide by zero or say
        // nothing, so the defaults stay.
        if (n[1] == 0 || n[2] == 0 || n[3] == 0 || n[4] == 0)
            return result;
        const double y = n[1] / (n[1] + 2 * n[2]);
        result.d[1] = std::clamp(1 - 2 * y * n[2] / n[1], 0.05, 0.95);
        result.d[2] = std::clamp(2 - 3 * y * n[3] / n[2], 0.1, 1.9);
        result.d[3] = std::clamp(3 - 4 * y * n[4] / n[3], 0.2, 2.9);
        return result;
    }

    double of(std::uint32_t count) const { return d[std::min<std::uint32_t>(count, 3)]; }
};

// The floor keeps the logarithm of 0 finite: 1e-30 gives about -17684, well inside 16 bits. A
// probability of 0.5 is stored as -177.
std::int16_t quantize(double p)
{
    const double scaled = std::log(std::max(p, 1e-30)) * NgramModel::logScale;
    return static_cast<std::int16_t>(std::max(-32768.0, std::round(scaled)));
}

// One row of an interpolated distribution: the discounted counts of the row
// plus the lower order's distribution, weighted by the mass the discounts freed.
template <typename CountAt>
void interpolateRow(int alphabet, CountAt countAt, const Discounts &discounts,
                    const double *lower, double *out)
{
    double total = 0;
    double freed = 0;
    for (int w = 0; w < alphabet; ++w) {
        const std::uint32_t c = countAt(w);
        total += c;
        if (c > 0)
            freed += discounts.of(c);
    }
    // A context never seen has no mass of its own and would divide by zero, so it takes the lower
    // row whole.
    if (total == 0) {
        std::copy(lower, lower + alphabet, out);
        return;
    }
    for (int w = 0; w < alphabet; ++w) {
        const std::uint32_t c = countAt(w);
        // With counts 3, 1, 0, 0, discounts 1.5 and 0.5 and a lower share of 0.25 each, 2 of the
        // total 4 are freed: the row becomes 0.5, 0.25, 0.125, 0.125. It sums to 1 whenever the
        // lower row does.
        const double own = c > 0 ? std::max(c - discounts.of(c), 0.0) : 0.0;
        out[w] = (own + freed * lower[w]) / total;
    }
}

} // namespace

// Only the span is kept, not a copy, so the entries' storage must outlive the model.
NgramModel::NgramModel(int alphabet, std::span<const std::uint32_t> entries)
    : m_alphabet(alphabet), m_entries(entries)
{
    const std::size_t pairs = entries.size() / 2;
    const std::size_t full = power(alphabet, order);
    const std::size_t below = power(alphabet, order - 1);

    // Continuation counts: how many different symbols precede each (k)-gram.
    std::array<std::vector<std::uint32_t>, order> counts;
    counts[order - 1].reserve(pairs);
    counts[order - 2].assign(below, 0);
    std::vector<std::uint32_t> raw;
    raw.reserve(pairs);
    m_unigram.assign(static_cast<std::size_t>(alphabet), 0.0);
    double all = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        const std::uint32_t code = entries[2 * i];
        // Checked before the code is used as an index: the remainders below stay in range by
        // themselves, but the order 5 table is addressed by the whole code.
        if (code >= full)
            throw std::runtime_error("language table out of range");
        raw.push_back(entries[2 * i + 1]);
        // The remainder drops the first symbol of the window. Adding one per entry, not its count,
        // counts the different symbols before the 4-gram, provided that each code is listed once.
        ++counts[order - 2][code % below];
        m_unigram[code % static_cast<std::uint32_t>(alphabet)] += entries[2 * i + 1];
        all += entries[2 * i + 1];
    }
    for (double &u : m_unigram)
        u = all > 0 ? u / all : 0.0;
    // Runs downwards because each level is counted from the finished one above it: counts[k] holds
    // the (k + 1)-grams, and each that occurs adds one to the k-gram it ends in.
    for (int k = order - 2; k >= 1; --k) {
        const std::size_t size = power(alphabet, k);
        counts[k - 1].assign(size, 0);
        for (std::size_t code = 0; code < counts[k].size(); ++code) {
            if (counts[k][code] != 0)
                ++counts[k - 1][code % size];
        }
    }

    // Linear distributions of orders 1 to 4, each built on the one below.
    std::vector<double> previous(static_cast<std::size_t>(alphabet),
                                 1.0 / alphabet); // order 0: uniform
    for (int k = 1; k < order; ++k) {
        const std::vector<std::uint32_t> &level = counts[k - 1];
        const Discounts discounts = Discounts::estimate(level);
        std::vector<double> current(level.size());
        const std::size_t contexts = level.size() / static_cast<std::size_t>(alphabet);
        const std::size_t lowerContexts = previous.size() / static_cast<std::size_t>(alphabet);
        for (std::size_t h = 0; h < contexts; ++h) {
            const std::size_t base = h * static_cast<std::size_t>(alphabet);
            // The remainder drops the oldest symbol of the context: in base 26 at order 3, context
            // 55 is the symbols 2 and 3, and 55 % 26 = 3 picks the lower row.
            const double *lower = previous.data()
                                  + (h % lowerContexts) * static_cast<std::size_t>(alphabet);
            interpolateRow(
                alphabet, [&](int w) { return level[base + static_cast<std::size_t>(w)]; },
                discounts, lower, current.data() + base);
        }
        auto &table = m_tables[static_cast<std::size_t>(k - 1)];
        table.resize(current.size());
        std::transform(current.begin(), current.end(), table.begin(), quantize);
        // The unrounded values go on to the next order, so rounding errors do not pile up. After
        // the loop this is the order 4 distribution that order 5 builds on.
        previous = std::move(current);
    }

    // The marginal distributions of orders 1 to 4, from the raw counts of the
    // windows they end, each interpolated with the one below.
    std::vector<double> marginalBelow(static_cast<std::size_t>(alphabet), 1.0 / alphabet);
    for (int k = 1; k < order; ++k) {
        const std::size_t size = power(alphabet, k);
        std::vector<std::uint32_t> level(size, 0);
        for (std::size_t i = 0; i < pairs; ++i) {
            std::uint32_t &c = level[entries[2 * i] % size];
            // Summed in 64 bits and capped, since many windows share a short ending and a wrapped
            // sum would make a frequent symbol look rare.
            c = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(std::uint64_t{c} + entries[2 * i + 1], UINT32_MAX));
        }
        const Discounts discounts = Discounts::estimate(level);
        std::vector<double> current(size);
        const std::size_t contexts = size / static_cast<std::size_t>(alphabet);
        const std::size_t lowerContexts = marginalBelow.size() / static_cast<std::size_t>(alphabet);
        for (std::size_t h = 0; h < contexts; ++h) {
            const std::size_t base = h * static_cast<std::size_t>(alphabet);
            interpolateRow(
                alphabet, [&](int w) { return level[base + static_cast<std::size_t>(w)]; },
                discounts,
                marginalBelow.data() + (h % lowerContexts) * static_cast<std::size_t>(alphabet),
                current.data() + base);
        }
        auto &table = m_marginal[static_cast<std::size_t>(k - 1)];
        table.resize(size);
        std::transform(current.begin(), current.end(), table.begin(), quantize);
        marginalBelow = std::move(current);
    }

    // Order 5 from the raw counts, row by row along the sorted entries.
    const Discounts discounts = Discounts::estimate(raw);
    auto &table = m_tables[order - 1];
    table.resize(full);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(alphabet));
    std::vector<double> probabilities(static_cast<std::size_t>(alphabet));
    const auto a = static_cast<std::size_t>(alphabet);
    std::size_t next = 0;
    for (std::size_t h = 0; h < below; ++h) {
        const std::size_t base = h * a;
        const double *lower = previous.data() + (h % (below / a)) * a;
        // No entry has this context, so the order 4 row is copied already quantized, which equals
        // what interpolating an empty row would give. As h only rises, an entry out of order would
        // never be reached and would hold up all those after it.
        if (next >= pairs || entries[2 * next] / a != h) {
            const std::int16_t *lowerRow = m_tables[order - 2].data() + (h % (below / a)) * a;
            std::copy(lowerRow, lowerRow + a, table.begin() + static_cast<std::ptrdiff_t>(base));
            continue;
        }
        std::fill(row.begin(), row.end(), 0);
        while (next < pairs && entries[2 * next] / a == h) {
            row[entries[2 * next] % a] = entries[2 * next + 1];
            ++next;
        }
        interpolateRow(
            alphabet, [&](int w) { return row[static_cast<std::size_t>(w)]; }, discounts,
            lower, probabilities.data());
        std::transform(probabilities.begin(), probabilities.end(),
                       table.begin() + static_cast<std::ptrdiff_t>(base), quantize);
    }
}

WordList::WordList(std::span<const std::uint32_t> hashes)
{
    const std::size_t count = hashes.size() / 2;
    std::size_t size = 16;
    // At most half full, so a probe always meets an empty slot, which is what ends contains() for
    // an unknown word: 100 hashes get 256 slots. The power of two lets the mask stand in for a
    // remainder.
    while (size < 2 * count)
        size *= 2;
    m_slots.assign(size, 0);
    m_mask = size - 1;
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint64_t hash = hashes[2 * k] | (std::uint64_t{hashes[2 * k + 1]} << 32);
        // 0 marks an empty slot and cannot be stored as a hash.
        if (hash == 0)
            continue;
        std::size_t i = hash & m_mask;
        while (m_slots[i] != 0 && m_slots[i] != hash)
            i = (i + 1) & m_mask;
        // Counted before the slot is written, so that a repeated hash does not add to the size.
        m_size += m_slots[i] == 0;
        m_slots[i] = hash;
    }
}

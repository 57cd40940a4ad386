#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// The scored items of a term (windows of letters, words in their context),
// each with its score under the key as it stands, and the rescoring of
// those a move touches. A proposal not accepted is simply dropped by the
// next one.
struct TermItems
{
    std::vector<std::int64_t> scores;
    std::vector<std::uint32_t> stamps; // the proposal that rescored an item last
    std::vector<std::pair<std::uint32_t, std::int64_t>> pending;
    std::uint32_t generation = 0;

    void resize(std::size_t count)
    {
        scores.assign(count, 0);
        stamps.assign(count, 0);
        pending.clear();
    }

    void accept()
    {
        for (const auto &[item, score] : pending)
            scores[item] = score;
        pending.clear();
    }

    // Rescores, once each, the items that hold one of the symbols, and
    // returns the change; `work` counts them. Every item is located first,
    // then scored: locating n-gram events prefetches their table entries,
    // so that the cache misses overlap instead of queueing.
    template <typename Located, typename Locate, typename Score>
    std::int64_t rescore(const std::vector<std::vector<std::uint32_t>> &itemsOf,
                         std::span<const std::int16_t> symbols,
                         std::vector<std::pair<std::uint32_t, Located>> &located, Locate locate,
                         Score score, std::int64_t &work)
    {
        ++generation;
        located.clear();
        for (const std::int16_t s : symbols) {
            if (s < 0)
                continue;
            for (const std::uint32_t item : itemsOf[static_cast<std::size_t>(s)]) {
                if (stamps[item] == generation)
                    continue;
                stamps[item] = generation;
                located.emplace_back(item, locate(item));
            }
        }
        pending.clear();
        std::int64_t delta = 0;
        for (const auto &[item, where] : located) {
            const std::int64_t now = score(item, where);
            delta += now - scores[item];
            pending.emplace_back(item, now);
        }
        work += static_cast<std::int64_t>(located.size());
        return delta;
    }
};

/*
 * Measures how firmly each letter's cell in a finished key holds, by trying every swap of two
 * positions that touches a letter cell. One working copy of the slots and its symbol map are
 * changed, scored and restored for each pair, so every loss is measured against the same key. The
 * losses gather per letter and are then sorted into a margin and the rival characters.
 */
#include "Certainty.h"

#include "Moves.h"
#include "Scorer.h"

#include <algorithm>
#include <utility>
#include <vector>

std::array<CellCertainty, 26> cellCertainties(const SearchProblem &problem, const Slots &key,
                                              std::int64_t unsureMargin)
{
    std::array<CellCertainty, 26> result;
    const KeySpace &keys = problem.keys;
    Slots slots = key;
    SymbolMap map = keys.mapOf(slots);
    Scorer scorer(problem);
    scorer.scoreAll(map);

    // (loss, code character that would stand in the cell) for each letter.
    std::array<std::vector<std::pair<std::int64_t, char16_t>>, 26> rivals;
    const auto symbolAt = [&](int position) { return slots[static_cast<std::size_t>(position)]; };
    const int freeLetters = keys.freeLetters();
    for (int a = 0; a < freeLetters; ++a) {
        for (int b = a + 1; b < keys.positions; ++b) {
            const std::int16_t first = symbolAt(a);
            const std::int16_t second = symbolAt(b);
            // Swapping two empty positions leaves the key as it is; its loss of 0 would make both
            // cells look unsure.
            if (first < 0 && second < 0)
                continue;
            const Swap swap{a, b};
            swap.apply(slots);
            keys.place(map, slots, a);
            keys.place(map, slots, b);
            const std::int16_t moved[] = {first, second};
            const std::int64_t loss = -scorer.propose(map, moved);
            // The slots go back first, because the map is then rebuilt from them for both
            // positions.
            swap.undo(slots);
            keys.place(map, slots, a);
            keys.place(map, slots, b);
            // The swap puts b's character into a's cell, and a's into b's.
            const auto letterA = keys.letterAt[static_cast<std::size_t>(a)];
            rivals[letterA].emplace_back(
                loss, second >= 0 ? problem.text->symbols[static_cast<std::size_t>(second)] : 0);
            // Positions from freeLetters on have no letter, so such a swap is a rival only for a's
            // cell.
            if (b < freeLetters) {
                const auto letterB = keys.letterAt[static_cast<std::size_t>(b)];
                rivals[letterB].emplace_back(
                    loss, first >= 0 ? problem.text->symbols[static_cast<std::size_t>(first)] : 0);
            }
        }
    }
    for (std::size_t letter = 0; letter < 26; ++letter) {
        auto &list = rivals[letter];
        if (list.empty())
            continue;
        std::stable_sort(list.begin(), list.end(),
                         [](const auto &x, const auto &y) { return x.first < y.first; });
        CellCertainty &cell = result[letter];
        // Negative when some swap scores better than the key. The best rival may also leave the
        // cell empty, giving a small margin without an alternative.
        cell.margin = list.front().first;
        for (const auto &[loss, character] : list) {
            // Sorted losses 50, 120 and 900 with an unsureMargin of 500 give margin 50 and two
            // candidates, stopping at 900.
            if (loss >= unsureMargin)
                break;
            if (character != 0 && cell.alternatives.find(character) == Text::npos)
                cell.alternatives += character;
        }
    }
    return result;
}

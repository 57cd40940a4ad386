#pragma once

#include "SearchProblem.h"

#include <array>
#include <cstdint>
#include <limits>

// How sure the search is of each cell of the key it found: what the best
// other reading of the cell loses, trying every swap of the cell's position
// with another (another code character for its letter, or its code
// character for another letter or for none).
struct CellCertainty
{
    // Score lost by the best other reading (log-probability × logScale);
    // the largest value for a cell the search did not fill.
    std::int64_t margin = std::numeric_limits<std::int64_t>::max();
    // The code characters that would stand in the cell in the readings that
    // lose less than `unsureMargin`, best first.
    Text alternatives;
};

std::array<CellCertainty, 26> cellCertainties(const SearchProblem &problem, const Slots &key,
                                              std::int64_t unsureMargin);

#pragma once

#include "SearchProblem.h"

#include <atomic>
#include <cstddef>
#include <vector>

// Keys built symbol by symbol, for a text without gaps whose restarts did
// not agree. There the annealing by the letters may end in a key of its
// own on nearly every restart, each far from the best one. A beam gives
// the code symbols their letters one at a time, first those that let the
// most windows be scored whole, and keeps the partial keys whose windows
// score best so far (a window read in part by the plain shares of the
// letters after its context), each ranked with the best its open positions
// could read alone by the letters still free; every key of a step leaves
// the same symbols open, so their scores compare.
//
// Gives at most `most` whole keys, the best by their letters first, on
// `threads` threads (0: one for each core), the same keys on any number of
// them; none for a text with gaps. Raises SearchCancelled once `cancelled`
// is set.
std::vector<Slots> letterBeamKeys(const SearchProblem &problem, std::size_t width,
                                  std::size_t most, unsigned threads,
                                  const std::atomic<bool> *cancelled = nullptr);

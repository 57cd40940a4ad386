#pragma once

#include "SearchCancelled.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// What one restart of the search ends with.
struct RestartOutcome
{
    std::vector<std::int16_t> slots; // free id at each position, or -1
    std::vector<std::int16_t> key;   // the letter of each free id: restarts agree on it
    std::int64_t score = 0;
    std::int64_t work = 0; // scorings spent, counted against the budget
};

// When the judging stops: once `agreeing` restarts reach the best key so
// far and are at least `agreeingShare` of those judged (or, from
// `shareWaivedFrom` restarts judged on, however few of them they are), or
// once the work of the restarts judged reaches `budget`.
struct JudgingRule
{
    int agreeing = 3;
    double agreeingShare = 0;
    std::size_t shareWaivedFrom = SIZE_MAX;
    std::int64_t budget = 0;
    // A bound on the memory of the outcomes kept; far above what any budget
    // runs. With 0, none is run, and the outcome is empty.
    std::size_t mostRestarts = 400;
    // Once set, no further restart begins and SearchCancelled is raised.
    const std::atomic<bool> *cancelled = nullptr;
    // Restarts judged before, in order, that the judging goes on from, as
    // if it had judged them itself: their best, their work and their number.
    const std::vector<RestartOutcome> *before = nullptr;
};


// Runs one restart. It may give up early, with an outcome nobody reads,
// once `stopAt` is at or below its number: that restart will not be judged.
using RestartRun =
    std::function<RestartOutcome(std::size_t restart, const std::atomic<std::size_t> &stopAt)>;

// Runs restarts on `threads` threads (0: one for each core), each with a
// runner of its own from `makeRun`, but judges them strictly in their own
// order, so neither the number of threads nor their timing changes the
// result. An exception in any restart stops the others and is raised here,
// in the caller's thread. `judged`, where given, gets every restart judged,
// in order: how far they agree tells how sure the search is.
RestartOutcome judgeRestarts(const JudgingRule &rule, unsigned threads,
                             const std::function<RestartRun()> &makeRun,
                             std::vector<RestartOutcome> *judged = nullptr);

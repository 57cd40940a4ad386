#pragma once

#include "analysis/Alphabet.h"
#include "SearchCancelled.h"

class LanguageResources;

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>

struct KeySearchRequest
{
    TextView codeText; // in capitals, as decoding reads it
    AlphabetSetting alphabet = AlphabetSetting::Standard;
    const LanguageResources *resources = nullptr; // the language; required
    Cells cells;                  // the row as it stands
    std::array<bool, 26> fixed{}; // cells the search must leave alone
    unsigned threads = 0;         // 0: one for each core
    // Where given and once set, the search stops between two of its
    // restarts and raises SearchCancelled.
    const std::atomic<bool> *cancelled = nullptr;
};

struct KeySearchResult
{
    // Whether the text holds a code symbol at all; without one there is
    // nothing to search and the cells are those of the request.
    bool hasSymbols = false;
    // How many code symbols were left for the search to give letters: those
    // no fixed cell holds.
    std::size_t freeSymbols = 0;
    // Fixed cells as they were; every free cell holds the code character the
    // search gave its letter, or nothing.
    Cells cells;
    // For each free cell the search filled or left empty: what the best
    // other reading of it loses, in nats (infinite for fixed cells), whether
    // that is little enough to make the cell unsure, and the code
    // characters that could stand in it then.
    std::array<double, 26> marginNats;
    std::array<bool, 26> unsure{};
    Cells alternatives;

    KeySearchResult() { marginNats.fill(std::numeric_limits<double>::infinity()); }
};

// Searches the substitution key that makes the code text read most like the
// language: simulated annealing over the code symbols with restarts, scored
// by a 5-gram model that sees word gaps, until three restarts agree (without
// gaps: and are at least a third of the restarts judged, until sixteen are)
// or the work budget is spent; a short text without gaps is then also read
// as words, and the key of a short text with gaps is also read off its words
// (WordReadings).
// Deterministic: the same request gives the same key on any number of cores.
KeySearchResult searchKey(const KeySearchRequest &request);

// The score the search gives a key (log-probability × NgramModel::logScale,
// plus the word bonus or the reading as words), for telling a search that
// missed the best key from a model that prefers a wrong one.
std::int64_t scoreOfKey(const KeySearchRequest &request, const Cells &key);

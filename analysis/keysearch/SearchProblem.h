#pragma once

#include "CodeTextEvents.h"
#include "KeySearch.h"
#include "analysis/language/LanguageModel.h"
#include "analysis/language/LanguageResources.h"
#include "SearchTuning.h"
#include "analysis/language/WordModel.h"
#include "analysis/language/WordNgrams.h"

#include <array>
#include <cstdint>
#include <vector>

// What an id stands for in the model: a symbol of its alphabet, or a break
// that neither is scored nor lets a context reach across it.
inline constexpr std::uint8_t contextBreak = 0xFE;

// The model symbol of every id of the code text.
using SymbolMap = std::array<std::uint8_t, CodeTextEvents::idCount>;

// Positions of a key: one per free letter, then slots for "no letter". A
// key is the free id at each position, or -1.
using Slots = std::vector<std::int16_t>;

// The terms a score holds beside the letters' 5-grams (Scorer.h).
struct Scoring
{
    bool wordModel = false; // each decoded word after the words before it (a text with gaps)
    bool reading = false;   // how well a short text without gaps reads as known words
};

// The code text as the score reads it: its events and words, which of them
// each code symbol stands in, and the language's tables they are read by.
struct SearchText
{
    const CodeTextEvents *events = nullptr;
    const LanguageResources *language = nullptr;
    const NgramModel *model = nullptr;
    const WordModel *words = nullptr;    // for a text with words
    const WordNgrams *corpusWords = nullptr; // the words' neighbours in large corpora, with words
    std::vector<std::vector<std::uint32_t>> eventsOf;      // per free id
    std::vector<std::vector<std::uint32_t>> wordsOf;       // per free id
    std::vector<std::vector<std::uint32_t>> wordContextsOf; // per free id

    const CodeTextEvents *operator->() const { return events; }
};

// The keys the search moves through: which code symbol stands at each
// position, and what that makes of each id.
struct KeySpace
{
    int positions = 0; // free letters, then slots for "no letter"
    // Annealing moves only the letters. A symbol read as a mark costs little
    // more than a letter does on average, so with slots for marks open a
    // long text anneals into reading its most frequent symbols as gaps and
    // never climbs out. The symbols beyond the free letters start as marks,
    // the rarest ones; the final greedy swaps, over every slot, decide which
    // symbols really are marks.
    int annealedPositions = 0;
    std::vector<bool> startsAsMark;     // per free id
    std::vector<std::uint8_t> letterAt; // model symbol of each free-letter position
    std::uint8_t noLetter = 0;          // what a symbol without a letter becomes
    SymbolMap baseMap{};
    std::size_t symbols = 0; // free ids

    int freeLetters() const { return static_cast<int>(letterAt.size()); }
    // The map a key gives: each free id the letter of its position, or noLetter.
    void place(SymbolMap &map, const Slots &slots, int position) const
    {
        const std::int16_t s = slots[static_cast<std::size_t>(position)];
        if (s >= 0)
            map[static_cast<std::size_t>(s)] =
                position < freeLetters() ? letterAt[static_cast<std::size_t>(position)] : noLetter;
    }
    SymbolMap mapOf(const Slots &slots) const;
    // The letter of each free id, or -1: two keys that differ only in which
    // slot a mark takes are the same key.
    std::vector<std::int16_t> canonical(const Slots &slots) const;
};

// How the search goes about it: by which terms, on what schedule and budget.
struct SearchPlan
{
    // The terms of the whole score, by which a key is finally judged.
    Scoring scoring;
    // Whether the restarts anneal by the word model too; else by the
    // letters alone, the words settling the key found. The reading of a run
    // always settles a key, as it costs a pass over the text per move.
    bool wordsInSearch = false;
    // Whether the keys read off the words are settled too, beside the
    // restarts' key, in a text whose restarts search by the letters alone.
    bool readingsBesideRestarts = false;
    const tuning::Schedule *schedule = nullptr; // with or without gaps
    std::int64_t budget = 0; // event scorings all restarts together may use
    // Further restarts of a search with words, when no key read off its
    // words scores as well as the restarts' best, or none that is confirmed.
    std::int64_t budgetWithoutReadings = 0;
    double agreeingShare = 0; // of the restarts judged, the share that must agree
    std::size_t shareWaivedFrom = SIZE_MAX; // restarts judged, from which agreement alone is enough

    // The terms the restarts anneal by.
    Scoring restartScoring() const { return {wordsInSearch && scoring.wordModel, false}; }
};

// The search's problem, shared read-only by every restart.
struct SearchProblem
{
    SearchText text;
    KeySpace keys;
    SearchPlan plan;
};

SearchProblem makeProblem(const KeySearchRequest &request, const CodeTextEvents &text);

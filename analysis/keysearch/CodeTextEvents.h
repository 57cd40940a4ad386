#pragma once

#include "analysis/Alphabet.h"

#include <array>
#include <cstdint>
#include <vector>

// The code text as the key search sees it, read in one pass: each position
// with the up to four positions before it, counted once per distinct window.
//
// Ids: 0 .. symbols.size()-1 are the code symbols the search may assign;
// fixedId(letter) stands for every character that the fixed cell of that
// letter holds; otherLetterId for letters no key touches (Ä, ß); gapId for a
// run of everything else.
struct CodeTextEvents
{
    static constexpr int window = 5;
    static constexpr std::uint8_t fixedBase = 96;
    static constexpr std::uint8_t otherLetterId = fixedBase + 26;
    static constexpr std::uint8_t gapId = otherLetterId + 1;
    static constexpr int idCount = gapId + 1;
    static constexpr std::uint8_t fixedId(std::size_t letter)
    {
        return static_cast<std::uint8_t>(fixedBase + letter);
    }

    struct Event
    {
        std::uint8_t length; // 1 to window; the last id is the symbol scored
        std::array<std::uint8_t, window> ids;
        std::uint32_t count;
    };

    // A run of letters between gaps (a word), counted once per distinct run.
    struct Word
    {
        std::uint32_t begin; // into wordIds
        std::uint8_t length;
        std::uint32_t count;
        bool searched; // holds a symbol the search assigns
    };
    // A word and the two words before it, counted once per distinct triple.
    static constexpr std::int32_t textStart = -1;   // before the first word of the text
    static constexpr std::int32_t unknownWord = -2; // a run too long for a word
    struct WordContext
    {
        std::int32_t before;   // the word before the previous one: an index, or as previous
        std::int32_t previous; // index into words, or textStart, or unknownWord
        std::uint32_t word;
        std::uint32_t count;
    };

    std::vector<char16_t> symbols; // the character of each free id
    std::vector<std::uint64_t> symbolCounts; // how often each free id occurs
    std::vector<Event> events;     // sorted, each window once
    std::vector<Word> words;       // only for a text with gaps
    std::vector<std::uint8_t> wordIds;
    std::vector<WordContext> wordContexts; // those that hold a searched symbol
    static constexpr std::size_t wordLimit = 300; // words read, from the start
    // A text without gaps of up to runLimit symbols, in order, to be read as
    // words; empty otherwise.
    static constexpr std::size_t runLimit = 300;
    std::vector<std::uint8_t> run;
    // Whether the text keeps its word gaps; when not (one long run, or
    // groups of equal length), gaps and other letters are left out.
    bool withGaps = true;
    std::uint64_t letters = 0; // positions that hold a free or fixed symbol
};

// Reads a text in capitals. The alphabet setting tells the code symbols
// (isCodeSymbol): A–Z for Standard, every counted character but the blank for Erweitert. A
// character that a fixed cell holds counts as that cell's letter. With
// foldMarks, a letter with a mark that no key touches (É, Ñ) is its base
// letter, known as a fixed cell's is.
CodeTextEvents readCodeText(TextView text, AlphabetSetting alphabet, const Cells &cells,
                            const std::array<bool, 26> &fixed, bool foldMarks = false);

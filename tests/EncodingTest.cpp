#include "analysis/Decoding.h"
#include "analysis/Encoding.h"
#include "analysis/RandomGenerator.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Worked out from state ← state × 134775813 + 1 (mod 2^32), draw = ⌊state × 26 / 2^32⌋:
// from 0 the states are 1, 134775814, 3698175007, ...; from -1 (0xFFFFFFFF)
// the first state is 2^32 − 134775813 + 1 = 4160191484.
TEST(RandomGenerator, StatesAndDrawsFollowTheRecurrence)
{
    struct Case
    {
        std::int32_t start;
        std::vector<std::uint32_t> states;
        std::vector<std::uint32_t> draws;
    };
    const Case cases[] = {
        {0, {1u, 134775814u, 3698175007u, 870078620u}, {0, 0, 22, 5}},
        {1, {134775814u, 3698175007u, 870078620u}, {0, 22, 5}},
        {-1, {4160191484u, 866343917u, 2231304098u}, {25, 5, 13}},
    };
    for (const Case &c : cases) {
        RandomGenerator generator(c.start);
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            EXPECT_EQ(generator.below(26), c.draws[i]) << c.start << " draw " << i;
            EXPECT_EQ(generator.state(), c.states[i]) << c.start << " step " << i;
        }
    }
}

TEST(DrawCodeAlphabet, RetriesTakenSlots)
{
    // From 0 the slots drawn are 0, 0 (taken: drawn again), 22, 5, ...
    const Line pool = letterPool(AlphabetSetting::Standard);
    const Line alphabet = drawCodeAlphabet(0, pool);
    EXPECT_EQ(alphabet.substr(0, 3), (Line{pool[0], pool[22], pool[5]}));
}

TEST(DrawCodeAlphabet, IsAPermutationOfThePoolAndRepeatable)
{
    for (AlphabetSetting setting : {AlphabetSetting::Standard, AlphabetSetting::Erweitert}) {
        const Line pool = letterPool(setting);
        for (std::int32_t start : {0, 1, -1, 42, defaultStartNumber, fallbackStartNumber,
                                   INT32_MAX, INT32_MIN}) {
            const Line alphabet = drawCodeAlphabet(start, pool);
            Line sortedAlphabet = alphabet;
            Line sortedPool = pool;
            std::sort(sortedAlphabet.begin(), sortedAlphabet.end());
            std::sort(sortedPool.begin(), sortedPool.end());
            EXPECT_EQ(sortedAlphabet, sortedPool) << start;
            EXPECT_EQ(drawCodeAlphabet(start, pool), alphabet) << start;
        }
    }
    EXPECT_NE(drawCodeAlphabet(1, letterPool(AlphabetSetting::Standard)),
              drawCodeAlphabet(2, letterPool(AlphabetSetting::Standard)));
}

TEST(LetterPool, TwentySixDistinctCharactersOfTheRightKind)
{
    for (AlphabetSetting setting : {AlphabetSetting::Standard, AlphabetSetting::Erweitert}) {
        Line pool = letterPool(setting);
        ASSERT_EQ(pool.size(), 26u);
        for (char32_t c : pool) {
            const bool capital = c >= U'A' && c <= U'Z';
            const bool letter = capital || (c >= U'a' && c <= U'z');
            if (setting == AlphabetSetting::Standard)
                EXPECT_TRUE(capital);
            else
                EXPECT_TRUE(c > 32 && c < 127 && !letter) << char(c);
        }
        std::sort(pool.begin(), pool.end());
        EXPECT_EQ(std::adjacent_find(pool.begin(), pool.end()), pool.end());
    }
}

TEST(EncodeLines, OnlyPlainLettersAreReplaced)
{
    const Line alphabet = U"QWERTZUIOPASDFGHJKLYXCVBNM";
    Lines text{U"Hallo, Welt! Äöü ß 42", U""};
    EXPECT_EQ(encodeLines(text, alphabet), (Lines{U"IQSSG, VTSY! äöü ß 42", U""}));
    EXPECT_EQ(text, (Lines{U"hallo, welt! äöü ß 42", U""}));
}

TEST(EncodeLines, DecodingWithTheDrawnAlphabetGivesBackTheLowerCaseText)
{
    for (AlphabetSetting setting : {AlphabetSetting::Standard, AlphabetSetting::Erweitert}) {
        const Line alphabet = drawCodeAlphabet(defaultStartNumber, letterPool(setting));
        Lines text{U"Die Nachricht kommt um Mitternacht", U"Treffpunkt: Zoo"};
        Lines coded = encodeLines(text, alphabet);
        Cells cells;
        for (std::size_t c = 0; c < 26; ++c)
            cells[c] = Line(1, alphabet[c]);
        EXPECT_EQ(decodeLines(coded, cells),
                  (Lines{U"die nachricht kommt um mitternacht", U"treffpunkt: zoo"}));
    }
}

} // namespace

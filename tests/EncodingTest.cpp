/*
 * Checks the drawing of code alphabets and the encoding built on it, from the bottom up. A start
 * number seeds RandomGenerator, whose draws pick letters out of a pool of 26 until
 * drawCodeAlphabet has used each one once; the encoding functions then replace a to z by position
 * in that alphabet. Known states and whole alphabets pin the exact sequence, since the same start
 * number must give the same alphabet again. The remaining tests compare the encoding variants with
 * a plain loop and decode back to the lower-case text. A last test covers the spelling out of
 * umlauts.
 */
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
    // states[i] is the state after draw i and draws[i] the value that draw returned, so both lists
    // need the same length.
    struct Case
    {
        std::int32_t start;
        std::vector<std::uint32_t> states;
        std::vector<std::uint32_t> draws;
    };
    // For example 3698175007 × 26 / 2^32 is 22.39, so the draw is 22. The row for 1 is the row for
    // 0 without its first step, because 0 leads to state 1.
    const Case cases[] = {
        {0, {1u, 134775814u, 3698175007u, 870078620u}, {0, 0, 22, 5}},
        {1, {134775814u, 3698175007u, 870078620u}, {0, 22, 5}},
        {-1, {4160191484u, 866343917u, 2231304098u}, {25, 5, 13}},
    };
    for (const Case &c : cases) {
        RandomGenerator generator(c.start);
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            // below() advances the generator, so it has to run before the state is compared.
            EXPECT_EQ(generator.below(26), c.draws[i]) << c.start << " draw " << i;
            EXPECT_EQ(generator.state(), c.states[i]) << c.start << " step " << i;
        }
    }
}

TEST(DrawCodeAlphabet, RetriesTakenSlots)
{
    // From 0 the slots drawn are 0, 0 (taken: drawn again), 22, 5, ...
    const Text pool = letterPool(AlphabetSetting::Standard);
    const Text alphabet = drawCodeAlphabet(0, pool);
    // The second 0 adds nothing to the alphabet: the first three letters come from slots 0, 22 and
    // 5, which are Q, V and Z in the standard pool.
    EXPECT_EQ(alphabet.substr(0, 3), (Text{pool[0], pool[22], pool[5]}));
}

// Whole alphabets from an independent evaluation of the recurrence and the
// retry rule over the pool "QWERTZUIOPASDFGHJKLYXCVBNM" (139 draws for 0, 73 for 42).
TEST(DrawCodeAlphabet, WholeAlphabetsForKnownStartNumbers)
{
    // The alphabets below hold for this order of the pool alone. If the pool changes, the test
    // stops here with the cause instead of failing on each alphabet.
    ASSERT_EQ(letterPool(AlphabetSetting::Standard), u"QWERTZUIOPASDFGHJKLYXCVBNM");
    // The first letter can be checked by hand: 42 leads to state 1365616851, × 26 / 2^32 is 8.27,
    // and slot 8 of the pool is O.
    const std::pair<std::int32_t, Text> cases[] = {
        {0, u"QVZIKOTPSEDWCBXLURMFHJGNYA"},
        {42, u"OVZTQLJMHDAFCSGUWXKENRPIBY"},
        {-341, u"IEAZQCRHOFUKYVMXBWGDNJLTPS"},
        {INT32_MIN, u"FPLXTCKVNHMGOAIZYJDQERWSUB"},
    };
    for (const auto &[start, alphabet] : cases)
        EXPECT_EQ(drawCodeAlphabet(start, letterPool(AlphabetSetting::Standard)), alphabet)
            << start;
}

// Sorted, alphabet and pool must be equal, so no letter is lost or used twice. The start numbers
// include both ends of the 32-bit range.
TEST(DrawCodeAlphabet, IsAPermutationOfThePoolAndRepeatable)
{
    for (AlphabetSetting setting : {AlphabetSetting::Standard, AlphabetSetting::Erweitert}) {
        const Text pool = letterPool(setting);
        for (std::int32_t start : {0, 1, -1, 42, defaultStartNumber, fallbackStartNumber,
                                   INT32_MAX, INT32_MIN}) {
            const Text alphabet = drawCodeAlphabet(start, pool);
            Text sortedAlphabet = alphabet;
            Text sortedPool = pool;
            std::sort(sortedAlphabet.begin(), sortedAlphabet.end());
            std::sort(sortedPool.begin(), sortedPool.end());
            EXPECT_EQ(sortedAlphabet, sortedPool) << start;
            EXPECT_EQ(drawCodeAlphabet(start, pool), alphabet) << start;
        }
    }
    EXPECT_NE(drawCodeAlphabet(1, letterPool(AlphabetSetting::Standard)),
              drawCodeAlphabet(2, letterPool(AlphabetSetting::Standard)));
}

// Standard holds the capitals; Erweitert holds printable ASCII characters that are neither letters
// nor the blank.
TEST(LetterPool, TwentySixDistinctCharactersOfTheRightKind)
{
    for (AlphabetSetting setting : {AlphabetSetting::Standard, AlphabetSetting::Erweitert}) {
        Text pool = letterPool(setting);
        ASSERT_EQ(pool.size(), 26u);
        for (char16_t c : pool) {
            const bool capital = c >= u'A' && c <= u'Z';
            const bool letter = capital || (c >= u'a' && c <= u'z');
            if (setting == AlphabetSetting::Standard)
                EXPECT_TRUE(capital);
            else
                EXPECT_TRUE(c > 32 && c < 127 && !letter) << char(c);
        }
        // Sorting brings equal characters side by side, where adjacent_find would meet them.
        std::sort(pool.begin(), pool.end());
        EXPECT_EQ(std::adjacent_find(pool.begin(), pool.end()), pool.end());
    }
}

// h, a, l, o are indexes 7, 0, 11 and 14, which gives I, Q, S, G. Ä is lower-cased to ä but not
// replaced, and the emoji, two UTF-16 units, passes unchanged. lowerCase carries a text just when
// lower-casing changed something, so "hallo" leaves it empty.
TEST(EncodeWithAlphabet, OnlyPlainLettersAreReplaced)
{
    const Text alphabet = u"QWERTZUIOPASDFGHJKLYXCVBNM";
    const Encoding mixed = encodeWithAlphabet(u"Hallo, Welt! Äöü ß 42 😀\n", alphabet);
    EXPECT_EQ(mixed.coded, u"IQSSG, VTSY! äöü ß 42 😀\n");
    EXPECT_EQ(mixed.lowerCase.value_or(Text()), u"hallo, welt! äöü ß 42 😀\n");
    const Encoding lower = encodeWithAlphabet(u"hallo", alphabet);
    EXPECT_EQ(lower.coded, u"IQSSG");
    EXPECT_FALSE(lower.lowerCase);
}

TEST(EncodeWithAlphabet, LongMixedTextMatchesCharacterByCharacter)
{
    const Text alphabet = drawCodeAlphabet(7, letterPool(AlphabetSetting::Erweitert));
    Text text;
    // 7 and 95 share no factor, so i * 7 % 95 runs through all printable ASCII characters. Every
    // 211th place, from 0 on, is an Ü, which has to be lower-cased without being coded.
    for (int i = 0; i < 3000; ++i)
        text += i % 211 == 0 ? u'Ü' : static_cast<char16_t>(u' ' + (i * 7) % 95);
    Text expectedLower;
    Text expectedCoded;
    // The reference result, one character at a time: lower-case first, then look up, because the
    // alphabet is indexed from a.
    for (char16_t c : text) {
        const char16_t small = toLowerChar(c);
        expectedLower += small;
        expectedCoded += small >= u'a' && small <= u'z' ? alphabet[small - u'a'] : small;
    }
    const Encoding mixed = encodeWithAlphabet(text, alphabet);
    EXPECT_EQ(mixed.coded, expectedCoded);
    EXPECT_EQ(mixed.lowerCase.value_or(Text()), expectedLower);
    // Coded again from lower case, in the text's own buffer.
    EXPECT_EQ(encodeWithAlphabet(expectedLower, alphabet).coded, expectedCoded);

    // In the caller's buffer, the window's path: only a text in lower case.
    Text inPlace = expectedLower;
    EXPECT_TRUE(encodeLowerCaseInPlace(inPlace, alphabet));
    EXPECT_EQ(inPlace, expectedCoded);
    Text untouched = text;
    // A text with capitals is refused as a whole and keeps its contents; the caller has to take
    // another path.
    EXPECT_FALSE(encodeLowerCaseInPlace(untouched, alphabet));
    EXPECT_EQ(untouched, text);
    // Any text, lower-cased where it stands and coded beside it.
    Text lowered = text;
    Text coded(text.size(), u'?');
    encodeLowerCasing(lowered, coded, alphabet);
    EXPECT_EQ(lowered, expectedLower);
    EXPECT_EQ(coded, expectedCoded);
    // lowered is already in lower case here, so the buffer that is one character short is the
    // reason for the exception.
    Text shorter(text.size() - 1, u'?');
    EXPECT_THROW(encodeLowerCasing(lowered, shorter, alphabet), std::invalid_argument);
}

// The text has letters, blanks and a line break but no punctuation. Under Erweitert a punctuation
// mark passed through by the encoding may also be a code symbol, and decoding would turn it into a
// letter.
TEST(EncodeWithAlphabet, DecodingWithTheDrawnAlphabetGivesBackTheLowerCaseText)
{
    for (AlphabetSetting setting : {AlphabetSetting::Standard, AlphabetSetting::Erweitert}) {
        const Text alphabet = drawCodeAlphabet(defaultStartNumber, letterPool(setting));
        const Encoding encoded =
            encodeWithAlphabet(u"Die Nachricht kommt um Mitternacht\nTreffpunkt Zoo", alphabet);
        // The alphabet as the cells of the row: cell c holds the one character that stands for
        // letter c.
        Cells cells;
        for (std::size_t c = 0; c < 26; ++c)
            cells[c] = Text(1, alphabet[c]);
        EXPECT_EQ(decodeWithCells(encoded.coded, cells).decoded,
                  u"die nachricht kommt um mitternacht\ntreffpunkt zoo");
    }
}

} // namespace

#include "analysis/UmlautSpelling.h"

// A capital umlaut gives two capitals, as Ä gives AE. nullopt says that there was nothing to
// replace, also for the empty text.
TEST(UmlautSpelling, EveryUmlautAndSharpSInEitherCase)
{
    EXPECT_EQ(spellOutUmlauts(u"Ärger über Öl, Füße; ẞ"), Text(u"AErger ueber OEl, Fuesse; SS"));
    EXPECT_EQ(spellOutUmlauts(u"Kein Umlaut"), std::nullopt);
    EXPECT_EQ(spellOutUmlauts(u""), std::nullopt);
    EXPECT_EQ(spellOutUmlauts(u"é ñ å"), std::nullopt) << "only the German ones";
}

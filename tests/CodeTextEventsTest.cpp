/*
 * Checks what readCodeText draws from a code text: whether its blanks are word gaps, the run of
 * letter ids it keeps when they are not, and the contexts in which each word occurs. Gap detection
 * runs over a table of texts, while the other tests turn the result into plain vectors or strings
 * to compare. Most calls pass empty cells and fixed flags, so no letter has a set reading; the
 * last context check fills them in.
 */
#include "PlainTexts.h"

#include "analysis/keysearch/CodeTextEvents.h"
#include "analysis/language/LetterClass.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using testsupport::text;

struct GapCase
{
    const char16_t *code;
    bool withGaps;
};

class WordGaps : public testing::TestWithParam<GapCase>
{
};

TEST_P(WordGaps, AreDetected)
{
    const Text code = text(GetParam().code);
    EXPECT_EQ(readCodeText(code, AlphabetSetting::Standard, {}, {}).withGaps,
              GetParam().withGaps);
}

// Only a text without gaps, and a short one, is kept in order to be read as words.
TEST(CodeTextEvents, KeepsTheRunOfAShortTextWithoutGaps)
{
    const auto run = [](const Text &code) {
        return readCodeText(code, AlphabetSetting::Standard, {}, {}).run;
    };
    // The blanks between blocks leave no trace in the run. A to J become 0 to 9, so the last block
    // EDCBA ends it as 4, 3, 2, 1, 0.
    const std::vector<std::uint8_t> ids = run(text(u"ABCDE FGHIJ ABCDE FGHIJ EDCBA"));
    EXPECT_EQ(ids, (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4,
                                              5, 6, 7, 8, 9, 4, 3, 2, 1, 0}));
    EXPECT_TRUE(run(text(u"DER ALTE MANN UND DAS MEER")).empty());
    Text limit(CodeTextEvents::runLimit, u'A');
    // Steps of 7 modulo 26 give A, H, O, V, C and so on, passing through all 26 letters before one
    // repeats.
    for (std::size_t i = 0; i < limit.size(); ++i)
        limit[i] = static_cast<char16_t>(u'A' + i * 7 % 26);
    EXPECT_EQ(run(limit).size(), CodeTextEvents::runLimit);
    // One letter past the limit empties the run; it is not cut to the limit.
    EXPECT_TRUE(run(limit + u"B").empty());
}

// Every word is read with the word before it, the first with the start of
// the text; a run too long for a word leaves the next without a neighbour,
// and a pair whose letters are all fixed is left out.
TEST(CodeTextEvents, ReadsEachWordWithTheWordBeforeIt)
{
    using Events = CodeTextEvents;
    // Spells a word for comparison, with ^ for the start of the text and ? for any other negative
    // index, a neighbour that is not known.
    const auto wordOf = [](const Events &e, std::int32_t index) {
        if (index < 0)
            return std::string(index == Events::textStart ? "^" : "?");
        const Events::Word &w = e.words[static_cast<std::size_t>(index)];
        std::string out;
        for (std::size_t k = 0; k < w.length; ++k) {
            // Ids from fixedBase upwards stand for plain letters and are written small; lower ones
            // index the symbols of the code.
            const std::uint8_t id = e.wordIds[w.begin + k];
            out += id < Events::fixedBase ? static_cast<char>(e.symbols[id])
                                          : static_cast<char>('a' + (id - Events::fixedBase));
        }
        return out;
    };
    const auto pairs = [&](const Text &code, const Cells &cells, const std::array<bool, 26> &fixed) {
        const Events e = readCodeText(code, AlphabetSetting::Standard, cells, fixed);
        std::vector<std::string> out;
        for (const Events::WordContext &c : e.wordContexts)
            out.push_back(wordOf(e, c.before) + " " + wordOf(e, c.previous) + " "
                          + wordOf(e, static_cast<std::int32_t>(c.word)) + " "
                          + std::to_string(c.count));
        // Sorted so that the test does not depend on the order of the contexts.
        std::sort(out.begin(), out.end());
        return out;
    };
    // Eight words give eight contexts, counted together when all three words agree. "I SEE I" and
    // "SEE I SAW" occur twice, and the comma and full stop do not interrupt the chain.
    EXPECT_EQ(pairs(text(u"I SEE, I SAW. I SEE, I SAW"), {}, {}),
              (std::vector<std::string>{"I SAW I 1", "I SEE I 2", "SAW I SEE 1", "SEE I SAW 2",
                                        "^ I SEE 1", "^ ^ I 1"}));
    const Text tooLong =
        text(u"AB ") + Text(letterclass::longestWord + 1, u'C') + text(u" DE FG HI");
    // The long run gets no entry of its own but still takes up a position: it is the ? before DE
    // and, one word later, the ? two before FG.
    EXPECT_EQ(pairs(tooLong, {}, {}),
              (std::vector<std::string>{"? DE FG 1", "AB ? DE 1", "DE FG HI 1", "^ ^ AB 1"}));
    Cells cells;
    std::array<bool, 26> fixed{};
    cells[0] = text(u"X");
    cells[1] = text(u"Y");
    fixed[0] = fixed[1] = true;
    // X reads a and Y reads b, so the contexts ending in "ab" and "ba" have nothing open and drop
    // out. Q is still open and keeps its context.
    EXPECT_EQ(pairs(text(u"XY YX Q"), cells, fixed), (std::vector<std::string>{"ab ba Q 1"}));
}

// Equal blocks of four or five are not words, even with line breaks between them or a shorter last
// block. Two words of 5 and 17 letters parted by a blank do count, while runs of 22 and 17 parted
// only by a line break do not.
INSTANTIATE_TEST_SUITE_P(
    Texts, WordGaps,
    testing::Values(GapCase{u"DER ALTE MANN UND DAS MEER", true},
                    GapCase{u"EIN KURZER SATZ", true},
                    GapCase{u"ABCDE FGHIJ KLMNO PQRST UVWXY ZAB", false},
                    GapCase{u"ABCDE FGHIJ\nKLMNO PQRST\nUVWXY ZABCD\nEF", false},
                    GapCase{u"DIESERTEXTHATKEINEWORTLUECKENUNDISTLANG", false},
                    GapCase{u"DIESERTEXTHATKEINEWORT\nLUECKENUNDISTLANG", false},
                    GapCase{u"HALLO BADEMANTELTRAEGER!", true},
                    GapCase{u"ABCD EFGH IJKL MNOP QRST UVWX", false}));

} // namespace

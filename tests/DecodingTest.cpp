/*
 * Checks decoding with the 26 cells, where a character found in a cell becomes that column's plain
 * letter and others pass. Each case goes through two paths: decodeWithCells, which returns the
 * decoded text and, if they differ, the capitals, and decodeCapitalsInPlace, which works in the
 * text's own buffer or declines. A long generated text is then compared with a simple decoder
 * written out in the test.
 */
#include "TestCases.h"

#include "analysis/Decoding.h"

#include <gtest/gtest.h>

namespace {

// Letters must lie between a and z, since the distance from a is the index into the cells. Columns
// not named stay empty.
Cells cellsFrom(std::initializer_list<std::pair<char, Text>> entries)
{
    Cells cells;
    for (const auto &[letter, text] : entries)
        cells[static_cast<std::size_t>(letter - 'a')] = text;
    return cells;
}

struct DecodeCase : testsupport::Named
{
    Cells cells;
    Text code;
    Text capitals; // the code box afterwards
    Text decoded;
};

class DecodeWithCells : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(DecodeWithCells, DecodesAndCapitalises)
{
    const DecodeCase &c = GetParam();
    const Decoding result = decodeWithCells(c.code, c.cells);
    EXPECT_EQ(result.decoded, c.decoded);
    // The capitals come back only when converting changed the code text.
    EXPECT_EQ(result.capitals.has_value(), c.capitals != c.code);
    EXPECT_EQ(result.capitals.value_or(c.code), c.capitals);

    // In place, the window's path: the same decoding where the text was in
    // capitals and no cell needs whole code points, else the text untouched.
    Text inPlace = c.code;
    // The in-place path may decline, and then the text must be untouched, so that the caller can
    // still decode it the other way.
    const bool decoded = decodeCapitalsInPlace(inPlace, c.cells);
    const bool needsCodePoints = DecodingTable(c.cells).needsCodePoints();
    EXPECT_EQ(decoded, c.capitals == c.code && !needsCodePoints);
    EXPECT_EQ(inPlace, decoded ? c.decoded : c.code);
}

// With XY under a, both X and Y give a, while Z still gives b. In the last case the two emoji
// share their first UTF-16 unit, so comparing single units would take part of the second for the
// first.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeWithCells,
    testing::Values(
        DecodeCase{"BeforeAnyCountEverythingPasses", {}, u"AB*C\n", u"AB*C\n", u"AB*C\n"},
        DecodeCase{"HandEditedCells", cellsFrom({{'e', u"X"}, {'n', u"Q"}}), u"XQX QZ",
                   u"XQX QZ", u"ene nZ"},
        DecodeCase{"LeftmostOfTwoCellsWins", cellsFrom({{'c', u"K"}, {'q', u"K"}}), u"KK", u"KK",
                   u"cc"},
        DecodeCase{"CellWithTwoCharactersDoesNotShiftNeighbours",
                   cellsFrom({{'a', u"XY"}, {'b', u"Z"}, {'z', u"W"}}), u"XYZW", u"XYZW",
                   u"aabz"},
        DecodeCase{"StarDecodesOnlyWhereACellHoldsIt", cellsFrom({{'d', u"*"}}), u"*A*", u"*A*",
                   u"dAd"},
        DecodeCase{"LowerCaseInputIsCapitalisedFirst",
                   cellsFrom({{'h', u"X"}, {'a', u"Y"}, {'l', u"Ä"}}), u"xyä ß\nx",
                   u"XYÄ ß\nX", u"hal ß\nh"},
        DecodeCase{"BlanksDigitsPunctuationPass", cellsFrom({{'e', u"X"}}), u"X 1, X.",
                   u"X 1, X.", u"e 1, e."},
        DecodeCase{"ErweitertCellsMapBlanksAndDigits", cellsFrom({{'e', u" "}, {'t', u"7"}}),
                   u"7 7", u"7 7", u"tet"},
        DecodeCase{"CharactersBeyondLatin1", cellsFrom({{'o', u"Ω"}, {'p', u"€"}, {'q', u"€"}}),
                   u"Ω€😀", u"Ω€😀", u"op😀"},
        DecodeCase{"CellBeyondTheBmp", cellsFrom({{'s', u"😀"}, {'t', u"X"}}), u"😀x😁",
                   u"😀X😁", u"st😁"}),
    testsupport::caseName);

TEST(DecodeWithCells, DecodingTwiceGivesTheSameResult)
{
    const Cells cells = cellsFrom({{'e', u"Q"}, {'s', u"P"}});
    const Decoding first = decodeWithCells(u"qp pq\nABC", cells);
    ASSERT_TRUE(first.capitals);
    // The second pass gets the capitals of the first, as the code box would hold them, and so has
    // none to return.
    const Decoding second = decodeWithCells(*first.capitals, cells);
    EXPECT_EQ(first.decoded, u"es se\nABC");
    EXPECT_EQ(second.decoded, first.decoded);
    EXPECT_FALSE(second.capitals);
}

// The capitals check reads eight units at a time; blocks with characters
// beyond ASCII in them must come out the same as character by character.
TEST(DecodeWithCells, LongMixedTextMatchesCharacterByCharacter)
{
    // The cells include a blank, a Latin-1 letter and the euro sign, so matches fall inside and
    // outside ASCII.
    const Cells cells = cellsFrom({{'e', u"Q"}, {'n', u"Ä"}, {'s', u" "}, {'t', u"€"}});
    // The first 15 characters are ASCII and make up the long stretches; the whole set, with the
    // line feed, digits and wider characters, is used in the last 17 of every 97 places.
    const Text alphabet = u"QWERTZqwertz .,\n17äÄ€ß";
    Text text;
    // A fixed start value gives the same text on every run, so a failure can be repeated.
    std::uint32_t state = 12345;
    for (int i = 0; i < 5000; ++i) {
        state = state * 1103515245u + 12345u;
        // Long pure-ASCII stretches with an occasional wider character.
        const std::size_t pick = (state >> 16) % (i % 97 < 80 ? 15 : alphabet.size());
        text += alphabet[pick];
    }

    Text expectedCapitals;
    Text expectedDecoded;
    for (char16_t c : text) {
        const char16_t capital = toUpperChar(c);
        expectedCapitals += capital;
        char16_t plain = capital;
        // Columns are tried from the left and the search ends at the first match, the same rule as
        // for two cells with one character.
        for (std::size_t column = 0; column < 26; ++column) {
            if (cells[column].find(capital) != Text::npos) {
                plain = plainLetter(column);
                break;
            }
        }
        expectedDecoded += plain;
    }
    const Decoding mixed = decodeWithCells(text, cells);
    EXPECT_EQ(mixed.decoded, expectedDecoded);
    // The text has small letters, so capitals must be returned; if they were missing, the empty
    // text would fail the comparison.
    EXPECT_EQ(mixed.capitals.value_or(Text()), expectedCapitals);
    // Decoded again from capitals, in the text's own buffer.
    EXPECT_EQ(decodeWithCells(expectedCapitals, cells).decoded, expectedDecoded);
}

} // namespace

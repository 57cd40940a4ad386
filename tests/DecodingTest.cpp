#include "analysis/Decoding.h"

#include <gtest/gtest.h>

namespace {

Cells cellsFrom(std::initializer_list<std::pair<char, Line>> entries)
{
    Cells cells;
    for (const auto &[letter, text] : entries)
        cells[static_cast<std::size_t>(letter - 'a')] = text;
    return cells;
}

struct DecodeCase
{
    const char *name;
    Cells cells;
    Lines code;
    Lines capitals; // the code box afterwards
    Lines decoded;
};

// Test lists show the case by its name.
void PrintTo(const DecodeCase &c, std::ostream *out)
{
    *out << c.name;
}


class DecodeLines : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(DecodeLines, DecodesAndCapitalises)
{
    const DecodeCase &c = GetParam();
    Lines code = c.code;
    EXPECT_EQ(decodeLines(code, c.cells), c.decoded);
    EXPECT_EQ(code, c.capitals);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeLines,
    testing::Values(
        DecodeCase{"BeforeAnyCountEverythingPasses", {}, {U"AB*C", U""}, {U"AB*C", U""},
                   {U"AB*C", U""}},
        DecodeCase{"HandEditedCells", cellsFrom({{'e', U"X"}, {'n', U"Q"}}), {U"XQX QZ"},
                   {U"XQX QZ"}, {U"ene nZ"}},
        DecodeCase{"LeftmostOfTwoCellsWins", cellsFrom({{'c', U"K"}, {'q', U"K"}}), {U"KK"},
                   {U"KK"}, {U"cc"}},
        DecodeCase{"CellWithTwoCharactersDoesNotShiftNeighbours",
                   cellsFrom({{'a', U"XY"}, {'b', U"Z"}, {'z', U"W"}}), {U"XYZW"}, {U"XYZW"},
                   {U"aabz"}},
        DecodeCase{"StarDecodesOnlyWhereACellHoldsIt", cellsFrom({{'d', U"*"}}), {U"*A*"},
                   {U"*A*"}, {U"dAd"}},
        DecodeCase{"LowerCaseInputIsCapitalisedFirst",
                   cellsFrom({{'h', U"X"}, {'a', U"Y"}, {'l', U"Ä"}}), {U"xyä ß"}, {U"XYÄ ß"},
                   {U"hal ß"}},
        DecodeCase{"BlanksDigitsPunctuationPass", cellsFrom({{'e', U"X"}}), {U"X 1, X."},
                   {U"X 1, X."}, {U"e 1, e."}},
        DecodeCase{"ErweitertCellsMapBlanksAndDigits", cellsFrom({{'e', U" "}, {'t', U"7"}}),
                   {U"7 7"}, {U"7 7"}, {U"tet"}},
        DecodeCase{"CharactersBeyondLatin1", cellsFrom({{'o', U"Ω"}, {'p', U"€"}, {'q', U"€"}}),
                   {U"Ω€😀"}, {U"Ω€😀"}, {U"op😀"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DecodeLines, DecodingTwiceGivesTheSameResult)
{
    const Cells cells = cellsFrom({{'e', U"Q"}, {'s', U"P"}});
    Lines code{U"qp pq", U"ABC"};
    const Lines first = decodeLines(code, cells);
    const Lines second = decodeLines(code, cells);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, (Lines{U"es se", U"ABC"}));
}

} // namespace

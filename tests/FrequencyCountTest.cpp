#include "analysis/FrequencyCount.h"

#include <gtest/gtest.h>

namespace {

using Ranking = std::vector<std::pair<char32_t, std::int64_t>>;

Ranking asPairs(const std::vector<CharacterCount> &ranking)
{
    Ranking pairs;
    for (const auto &entry : ranking)
        pairs.emplace_back(entry.character, entry.count);
    return pairs;
}

struct RankCase
{
    const char *name;
    Lines text;
    AlphabetSetting alphabet;
    Ranking expected;
};

// Test lists show the case by its name.
void PrintTo(const RankCase &c, std::ostream *out)
{
    *out << c.name;
}


class RankCharacters : public testing::TestWithParam<RankCase>
{
};

TEST_P(RankCharacters, CountsAndOrders)
{
    const RankCase &c = GetParam();
    EXPECT_EQ(asPairs(rankCharacters(c.text, c.alphabet)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RankCharacters,
    testing::Values(
        RankCase{"EmptyText", {}, AlphabetSetting::Standard, {}},
        RankCase{"EmptyLines", {U"", U""}, AlphabetSetting::Erweitert, {}},
        RankCase{"LowerCaseIsNotCountedUnderStandard",
                 {U"abc xyz"}, AlphabetSetting::Standard, {}},
        RankCase{"StandardCountsOnlyCapitals",
                 {U"AB, BA! Äß 1 B"}, AlphabetSetting::Standard, {{U'B', 3}, {U'A', 2}}},
        RankCase{"ErweitertCountsBlanksAndPunctuation",
                 {U"A A.", U"a~\x7f"}, AlphabetSetting::Erweitert,
                 {{U'A', 2}, {U' ', 1}, {U'.', 1}, {U'a', 1}, {U'~', 1}, {U'\x7f', 1}}},
        RankCase{"ErweitertSkipsControlsAndNonAscii",
                 {U"\tÄ€\x1f\x80 "}, AlphabetSetting::Erweitert, {{U' ', 1}}},
        RankCase{"TiesKeepFirstOccurrenceAcrossLines",
                 {U"XYZ", U"ZYX", U"Q"}, AlphabetSetting::Standard,
                 {{U'X', 2}, {U'Y', 2}, {U'Z', 2}, {U'Q', 1}}},
        RankCase{"MoreFrequentLaterCharacterMovesUp",
                 {U"ABBCCC"}, AlphabetSetting::Standard,
                 {{U'C', 3}, {U'B', 2}, {U'A', 1}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProposeCells, MostFrequentGoesUnderFirstLetterOfOrder)
{
    const auto ranking = rankCharacters({U"XXXQQW"}, AlphabetSetting::Standard);
    const Cells cells = proposeCells(ranking, defaultFrequencyOrder(Language::Deutsch));
    Cells expected;
    expected['E' - 'A'] = U"X";
    expected['N' - 'A'] = U"Q";
    expected['R' - 'A'] = U"W";
    EXPECT_EQ(cells, expected);
}

TEST(ProposeCells, OnlyTheTwentySixMostFrequentGetCells)
{
    // 30 distinct characters, the i-th occurring 40 - i times.
    Line text;
    for (int i = 0; i < 30; ++i)
        text += Line(static_cast<std::size_t>(40 - i), static_cast<char32_t>(U'!' + i));
    const auto ranking = rankCharacters({text}, AlphabetSetting::Erweitert);
    ASSERT_EQ(ranking.size(), 30u);

    const Line order = defaultFrequencyOrder(Language::Englisch);
    const Cells cells = proposeCells(ranking, order);
    for (std::size_t j = 0; j < 26; ++j)
        EXPECT_EQ(cells[order[j] - U'A'], Line(1, static_cast<char32_t>(U'!' + j)));
    EXPECT_EQ(reportLines(ranking).size(), 15u); // all 30 are still reported
}

TEST(FrequencyOrder, TooShortIsReplacedByTheLanguage)
{
    EXPECT_EQ(effectiveFrequencyOrder(U"ENRISTDHAULCGMOBZWFKVPJYQ", Language::Englisch),
              U"EAOIDHNRSTUYCFGLMWBKPQXZJV");
    EXPECT_EQ(effectiveFrequencyOrder(U"", Language::Deutsch), U"ENRISTDHAULCGMOBZWFKVPJYQX");
    const Line own = U"ZYXWVUTSRQPONMLKJIHGFEDCBA";
    EXPECT_EQ(effectiveFrequencyOrder(own, Language::Deutsch), own);
}

TEST(FrequencyOrder, FirstMissingLetterInAlphabeticalOrder)
{
    struct Case
    {
        Line order;
        std::optional<char32_t> missing;
    };
    const Case cases[] = {
        {U"ENRISTDHAULCGMOBZWFKVPJYQX", std::nullopt},
        {U"ENRISTDHAULCGMOBZWFKVPJYQE", U'X'},  // a letter twice pushes one out
        {U"enristdhaulcgmobzwfkvpjyqx", U'A'},  // lower case counts as missing
        {U"ENRISTDHAULCGMOBZWFKVPJYqx", U'Q'},
        {U"BCDEFGHIJKLMNOPQRSTUVWXYZ*", U'A'},
    };
    for (const Case &c : cases)
        EXPECT_EQ(firstMissingLetter(c.order), c.missing);
}

TEST(ReportLines, TwoEntriesALineWithTrailingBlanks)
{
    const auto ranking = rankCharacters({Line(12, U'E') + Line(9, U'N')},
                                        AlphabetSetting::Standard);
    EXPECT_EQ(reportLines(ranking),
              Lines{U"Das Zeichen E kommt     12 mal vor     Das Zeichen N kommt      9 mal vor     "});
}

TEST(ReportLines, OddCountEndsWithOneEntryAndBlankIsShown)
{
    const auto ranking = rankCharacters({U"A  B"}, AlphabetSetting::Erweitert);
    EXPECT_EQ(reportLines(ranking),
              (Lines{U"Das Zeichen   kommt      2 mal vor     Das Zeichen A kommt      1 mal vor     ",
                     U"Das Zeichen B kommt      1 mal vor     "}));
}

TEST(ReportLines, CountsWiderThanSixColumnsAreWrittenInFull)
{
    const auto ranking = rankCharacters({Line(1234567, U'Q')}, AlphabetSetting::Standard);
    EXPECT_EQ(reportLines(ranking), Lines{U"Das Zeichen Q kommt 1234567 mal vor     "});
    EXPECT_TRUE(reportLines({}).empty());
}

} // namespace

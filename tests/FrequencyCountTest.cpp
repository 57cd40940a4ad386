/*
 * Follows a text through the frequency analysis: characters are counted into a ranking, most
 * frequent first, and that ranking feeds both the proposed cells and the printed report. The cells
 * also need an order of the 26 letters, so the fallback for a short order and the search for a
 * missing letter are checked as well.
 */
#include "analysis/language/LanguageList.h"
#include "TestCases.h"

#include "analysis/FrequencyCount.h"

#include <gtest/gtest.h>

namespace {

using Ranking = std::vector<CharacterCount>;

// The first string of a row initialises the base, the rest follow in the order of the fields.
struct RankCase : testsupport::Named
{
    Text text;
    AlphabetSetting alphabet;
    // Compared as a whole vector, so the order among equal counts matters too.
    Ranking expected;
};

class RankCharacters : public testing::TestWithParam<RankCase>
{
};

TEST_P(RankCharacters, CountsAndOrders)
{
    const RankCase &c = GetParam();
    EXPECT_EQ(rankCharacters(c.text, c.alphabet), c.expected);
}

// Standard counts A to Z, Erweitert the range from blank to \x7f; line breaks count in neither.
// Equal counts keep the order of first occurrence: in "XYZ\nZYX\nQ" X, Y and Z all reach 2 and
// stay X, Y, Z, with Q behind them.
INSTANTIATE_TEST_SUITE_P(
    Cases, RankCharacters,
    testing::Values(
        RankCase{"EmptyText", u"", AlphabetSetting::Standard, {}},
        RankCase{"EmptyLines", u"\n\n", AlphabetSetting::Erweitert, {}},
        RankCase{"LowerCaseIsNotCountedUnderStandard", u"abc xyz", AlphabetSetting::Standard,
                 {}},
        RankCase{"StandardCountsOnlyCapitals", u"AB, BA! Äß 1 B", AlphabetSetting::Standard,
                 {{u'B', 3}, {u'A', 2}}},
        RankCase{"ErweitertCountsBlanksAndPunctuation", u"A A.\na~\x7f",
                 AlphabetSetting::Erweitert,
                 {{u'A', 2}, {u' ', 1}, {u'.', 1}, {u'a', 1}, {u'~', 1}, {u'\x7f', 1}}},
        RankCase{"ErweitertSkipsControlsAndNonAscii", u"\tÄ€\x1f\x80😀 ",
                 AlphabetSetting::Erweitert, {{u' ', 1}}},
        RankCase{"TiesKeepFirstOccurrenceAcrossLines", u"XYZ\nZYX\nQ",
                 AlphabetSetting::Standard, {{u'X', 2}, {u'Y', 2}, {u'Z', 2}, {u'Q', 1}}},
        RankCase{"MoreFrequentLaterCharacterMovesUp", u"ABBCCC", AlphabetSetting::Standard,
                 {{u'C', 3}, {u'B', 2}, {u'A', 1}}},
        RankCase{"LongRunsOfOneCharacter", Text(1001, u'Z') + u"Y" + Text(7, u'Z'),
                 AlphabetSetting::Standard, {{u'Z', 1008}, {u'Y', 1}}}),
    testsupport::caseName);

// Cells are indexed by plain letter and hold the code character. X occurs three times, Q twice, W
// once, and the German order begins E, N, R, so X goes under E, Q under N and W under R. The other
// cells stay empty.
TEST(ProposeCells, MostFrequentGoesUnderFirstLetterOfOrder)
{
    const auto ranking = rankCharacters(u"XXXQQW", AlphabetSetting::Standard);
    const Cells cells = proposeCells(ranking, defaultFrequencyOrder(linkedLanguage(Language::Deutsch)));
    Cells expected;
    expected['E' - 'A'] = u"X";
    expected['N' - 'A'] = u"Q";
    expected['R' - 'A'] = u"W";
    EXPECT_EQ(cells, expected);
}

TEST(ProposeCells, OnlyTheTwentySixMostFrequentGetCells)
{
    // 30 distinct characters, the i-th occurring 40 - i times.
    Text text;
    // The counts fall from 40 to 11 without a tie, so rank i is surely the character '!' + i.
    for (int i = 0; i < 30; ++i)
        text += Text(static_cast<std::size_t>(40 - i), static_cast<char16_t>(u'!' + i));
    const auto ranking = rankCharacters(text, AlphabetSetting::Erweitert);
    ASSERT_EQ(ranking.size(), 30u);

    const Text order = defaultFrequencyOrder(linkedLanguage(Language::Englisch));
    const Cells cells = proposeCells(ranking, order);
    for (std::size_t j = 0; j < 26; ++j)
        EXPECT_EQ(cells[order[j] - u'A'], Text(1, static_cast<char16_t>(u'!' + j)));
    // Breaks stand between lines and none follows the last, hence 14 for 15 lines.
    const Text report = reportText(ranking); // all 30 are still reported, in 15 lines
    EXPECT_EQ(std::count(report.begin(), report.end(), u'\n'), 14);
}

TEST(FrequencyOrder, TooShortIsReplacedByTheLanguage)
{
    // This order has 25 letters, lacking X. It is replaced as a whole, not filled up.
    EXPECT_EQ(effectiveFrequencyOrder(u"ENRISTDHAULCGMOBZWFKVPJYQ", linkedLanguage(Language::Englisch)),
              u"EAOIDHNRSTUYCFGLMWBKPQXZJV");
    EXPECT_EQ(effectiveFrequencyOrder(u"", linkedLanguage(Language::Deutsch)), u"ENRISTDHAULCGMOBZWFKVPJYQX");
    const Text own = u"ZYXWVUTSRQPONMLKJIHGFEDCBA";
    EXPECT_EQ(effectiveFrequencyOrder(own, linkedLanguage(Language::Deutsch)), own);
}

TEST(FrequencyOrder, FirstMissingLetterInAlphabeticalOrder)
{
    struct Case
    {
        Text order;
        std::optional<char16_t> missing;
    };
    // Length alone proves nothing: the last row has 26 characters, but the star takes the place of
    // A. Where Q and X are both missing, Q is reported, being earlier in the alphabet.
    const Case cases[] = {
        {u"ENRISTDHAULCGMOBZWFKVPJYQX", std::nullopt},
        {u"ENRISTDHAULCGMOBZWFKVPJYQE", u'X'}, // a letter twice pushes one out
        {u"enristdhaulcgmobzwfkvpjyqx", u'A'}, // lower case counts as missing
        {u"ENRISTDHAULCGMOBZWFKVPJYqx", u'Q'},
        {u"BCDEFGHIJKLMNOPQRSTUVWXYZ*", u'A'},
    };
    for (const Case &c : cases)
        EXPECT_EQ(firstMissingLetter(c.order), c.missing);
}

TEST(ReportText, TwoEntriesALineWithTrailingBlanks)
{
    // Counts are right-aligned in six columns after one blank, so 12 has five blanks before it and
    // 9 has six. The five blanks closing an entry stay at the line's end too.
    const auto ranking = rankCharacters(Text(12, u'E') + Text(9, u'N'), AlphabetSetting::Standard);
    EXPECT_EQ(reportText(ranking),
              u"Das Zeichen E kommt     12 mal vor     Das Zeichen N kommt      9 mal vor     ");
}

TEST(ReportText, OddCountEndsWithOneEntryAndBlankIsShown)
{
    // Blank comes twice, A and B once: two entries fill the first line and B stands alone on the
    // second.
    const auto ranking = rankCharacters(u"A  B", AlphabetSetting::Erweitert);
    EXPECT_EQ(reportText(ranking),
              u"Das Zeichen   kommt      2 mal vor     Das Zeichen A kommt      1 mal vor     \n"
              u"Das Zeichen B kommt      1 mal vor     ");
}

TEST(ReportText, CountsWiderThanSixColumnsAreWrittenInFull)
{
    // Seven digits overflow the six columns; the line grows by one instead of cutting the number.
    const auto ranking = rankCharacters(Text(1234567, u'Q'), AlphabetSetting::Standard);
    EXPECT_EQ(reportText(ranking), u"Das Zeichen Q kommt 1234567 mal vor     ");
    EXPECT_TRUE(reportText({}).empty());
}

} // namespace

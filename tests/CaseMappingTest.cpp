#include "platform/Text.h"

#include <gtest/gtest.h>

namespace {

struct CasePair
{
    char32_t lower;
    char32_t upper;
};

// The Windows-1252 letter pairs, at their edges and in the C1 range.
const CasePair pairs[] = {
    {U'a', U'A'}, {U'z', U'Z'}, {U'ä', U'Ä'}, {U'ö', U'Ö'}, {U'ü', U'Ü'},
    {U'à', U'À'}, {U'þ', U'Þ'}, {U'ø', U'Ø'}, {U'š', U'Š'}, {U'œ', U'Œ'},
    {U'ž', U'Ž'}, {U'ÿ', U'Ÿ'},
};

TEST(CaseMapping, LetterPairsMapBothWays)
{
    for (const CasePair &pair : pairs) {
        EXPECT_EQ(toUpperChar(pair.lower), pair.upper) << std::uint32_t(pair.lower);
        EXPECT_EQ(toLowerChar(pair.upper), pair.lower) << std::uint32_t(pair.upper);
        EXPECT_EQ(toUpperChar(pair.upper), pair.upper);
        EXPECT_EQ(toLowerChar(pair.lower), pair.lower);
    }
}

TEST(CaseMapping, CharactersWithoutPartnerStay)
{
    // ß and µ have no capital in the code page; × and ÷ share the letter
    // rows but are signs; the rest are outside the code page's letters.
    for (char32_t c : {U'ß', U'µ', U'×', U'÷', U'1', U' ', U'*', U'€', U'Ω', U'ω', U'я', U'😀'}) {
        EXPECT_EQ(toUpperChar(c), c) << std::uint32_t(c);
        EXPECT_EQ(toLowerChar(c), c) << std::uint32_t(c);
    }
}

TEST(CaseMapping, WholeLines)
{
    EXPECT_EQ(toUpper(U"Geheime Nachricht: süß, 42!"), U"GEHEIME NACHRICHT: SÜß, 42!");
    EXPECT_EQ(toLower(U"STRAẞE ÄÖÜ Xyz"), U"straẞe äöü xyz");
}

} // namespace

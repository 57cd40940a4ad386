#include "text/Text.h"

#include <gtest/gtest.h>

namespace {

struct CasePair
{
    char16_t lower;
    char16_t upper;
};

// The Windows-1252 letter pairs, at their edges and in the C1 range.
const CasePair pairs[] = {
    {u'a', u'A'}, {u'z', u'Z'}, {u'ä', u'Ä'}, {u'ö', u'Ö'}, {u'ü', u'Ü'},
    {u'à', u'À'}, {u'þ', u'Þ'}, {u'ø', u'Ø'}, {u'š', u'Š'}, {u'œ', u'Œ'},
    {u'ž', u'Ž'}, {u'ÿ', u'Ÿ'},
};

TEST(CaseMapping, LetterPairsMapBothWays)
{
    for (const CasePair &pair : pairs) {
        EXPECT_EQ(toUpperChar(pair.lower), pair.upper) << int(pair.lower);
        EXPECT_EQ(toLowerChar(pair.upper), pair.lower) << int(pair.upper);
        EXPECT_EQ(toUpperChar(pair.upper), pair.upper);
        EXPECT_EQ(toLowerChar(pair.lower), pair.lower);
    }
}

TEST(CaseMapping, CharactersWithoutPartnerStay)
{
    // ß and µ have no capital in the code page; × and ÷ share the letter
    // rows but are signs; the rest are outside the code page's letters.
    for (char16_t c : {u'ß', u'µ', u'×', u'÷', u'1', u' ', u'*', u'€', u'Ω', u'ω', u'я',
                       char16_t(0xD83D), char16_t(0xDE00)}) {
        EXPECT_EQ(toUpperChar(c), c) << int(c);
        EXPECT_EQ(toLowerChar(c), c) << int(c);
    }
}

TEST(CaseMapping, WholeTexts)
{
    EXPECT_EQ(toUpper(u"Geheime Nachricht:\nsüß, 42! 😀"), u"GEHEIME NACHRICHT:\nSÜß, 42! 😀");
    EXPECT_EQ(toLower(u"STRAẞE ÄÖÜ Xyz"), u"straẞe äöü xyz");
}

TEST(CaseMapping, WhetherATextIsInOneCase)
{
    // Long enough for the eight-at-a-time path, with the odd one out at
    // every position of a block and beyond ASCII.
    const Text capitals = Text(40, u'Q') + u"ÄÖÜ ß 1,2 Ÿ" + Text(20, u'Z');
    EXPECT_TRUE(isUpperCase(capitals));
    EXPECT_FALSE(isLowerCase(capitals));
    for (std::size_t i = 0; i < capitals.size(); ++i) {
        Text withSmall = capitals;
        withSmall[i] = i % 2 ? u'a' : u'ä';
        EXPECT_FALSE(isUpperCase(withSmall)) << i;
    }
    const Text small = toLower(capitals);
    EXPECT_TRUE(isLowerCase(small));
    for (std::size_t i = 0; i < small.size(); ++i) {
        Text withCapital = small;
        withCapital[i] = i % 2 ? u'Z' : u'Š';
        EXPECT_FALSE(isLowerCase(withCapital)) << i;
    }
    EXPECT_TRUE(isUpperCase(u"") && isLowerCase(u"") && isUpperCase(u"`{@[") && isLowerCase(u"`{@["));
}

} // namespace

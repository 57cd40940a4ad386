#include "platform/Text.h"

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

} // namespace

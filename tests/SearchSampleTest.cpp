/*
 * Checks searchSample on a text under the limit of 100, which must come back as the same memory
 * with storage unused, and on a longer one, where the sample must join the beginning to a stretch
 * holding the letters the beginning lacks.
 */
#include "PlainTexts.h"

#include "analysis/keysearch/SearchSample.h"

#include <gtest/gtest.h>

namespace {

using testsupport::text;

TEST(SearchSample, IsTheBeginningCutAtAGapPlusContextForSymbolsItLacks)
{
    const Text shortText = text(u"KURZ UND GUT");
    Text storage;
    EXPECT_EQ(searchSample(shortText, AlphabetSetting::Standard, storage, 100).data(),
              shortText.data()); // its own sample, not a copy

    Text longText;
    // 67 rounds of 15 units make 1005. The first 100 units end just after "ALTER ", and M, Q, U, K
    // and D occur only in the closing words.
    while (longText.size() < 1000)
        longText += text(u"EIN ALTER TEXT ");
    longText += text(u"MIT QUARK AM ENDE");
    const TextView sample = searchSample(longText, AlphabetSetting::Standard, storage, 100);
    EXPECT_LE(sample.size(), 100u + 1 + 2 * 48 + 48);
    EXPECT_EQ(sample.substr(0, 15), TextView(u"EIN ALTER TEXT "));
    const std::size_t joint = sample.find(u'\n');
    ASSERT_NE(joint, TextView::npos);
    EXPECT_EQ(sample[joint - 1], u' '); // the beginning ends after a whole word
    for (const char16_t c : {u'Q', u'U', u'K', u'M', u'D'})
        EXPECT_NE(sample.find(c), TextView::npos) << static_cast<char>(c);
    EXPECT_NE(sample.find(TextView(u"QUARK")), TextView::npos); // with its word whole
}

} // namespace

/*
 * Runs keywordAlphabet over a table of typed strings and checks that each gives the expected code
 * alphabet or no value. A word's letters come first, without repeats, then the unused letters in
 * order; a number rotates A to Z, 1 and 25 being valid while 0 and 26 give nothing.
 */
#include "TestCases.h"

#include "analysis/KeywordAlphabet.h"

#include <gtest/gtest.h>

namespace {

struct KeywordCase : testsupport::Named
{
    std::u16string_view typed;
    // nullopt marks input that must be refused.
    std::optional<std::u16string_view> alphabet;
};

class KeywordAlphabet : public testing::TestWithParam<KeywordCase>
{
};

TEST_P(KeywordAlphabet, GivesTheCodeAlphabetOrNothing)
{
    const KeywordCase &c = GetParam();
    const auto found = keywordAlphabet(Text(c.typed.begin(), c.typed.end()));
    if (!c.alphabet) {
        EXPECT_FALSE(found.has_value());
        return;
    }
    // Stops here on a missing value, since the next line dereferences it.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, Text(c.alphabet->begin(), c.alphabet->end()));
}

// "Größe" is spelt GROESSE, which without repeats leaves GROES. The long number exceeds 64 bits,
// so its digits must be refused and not wrap into a shift.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeywordAlphabet,
    testing::Values(
        KeywordCase{"RepeatedLetters", u"Kryptologie", u"KRYPTOLGIEABCDFHJMNQSUVWXZ"},
        KeywordCase{"UmlautsSpelt", u"Größe", u"GROESABCDFHIJKLMNPQTUVWXYZ"},
        KeywordCase{"SmallUmlautsAndCapitals", u"ÄÖÜ", u"AEOUBCDFGHIJKLMNPQRSTVWXYZ"},
        KeywordCase{"BlanksAndMarksDropped", u" Geheime Botschaft! ",
                    u"GEHIMBOTSCAFDJKLNPQRUVWXYZ"},
        KeywordCase{"ShiftOne", u"1", u"BCDEFGHIJKLMNOPQRSTUVWXYZA"},
        KeywordCase{"ShiftThree", u"3", u"DEFGHIJKLMNOPQRSTUVWXYZABC"},
        KeywordCase{"ShiftTwentyFive", u"25", u"ZABCDEFGHIJKLMNOPQRSTUVWXY"},
        KeywordCase{"ShiftWithBlanksAround", u" 7 ", u"HIJKLMNOPQRSTUVWXYZABCDEFG"},
        KeywordCase{"Empty", u"", std::nullopt},
        KeywordCase{"OnlyBlanks", u"   ", std::nullopt},
        KeywordCase{"Zero", u"0", std::nullopt},
        KeywordCase{"TwentySix", u"26", std::nullopt},
        KeywordCase{"LongNumber", u"1000000000000000000003", std::nullopt},
        KeywordCase{"DigitsWithLetters", u"abc3", std::nullopt},
        KeywordCase{"DigitsApart", u"1 2", std::nullopt},
        KeywordCase{"NoLetterAtAll", u"!?-", std::nullopt},
        KeywordCase{"Negative", u"-3", std::nullopt}),
    testsupport::caseName);

} // namespace

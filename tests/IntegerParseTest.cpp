#include "platform/IntegerParse.h"
#include "platform/PlatformError.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseInteger, AcceptedForms)
{
    const std::pair<std::u32string, std::int32_t> cases[] = {
        {U"0", 0},
        {U" 42", 42},
        {U"   -341", -341},
        {U"+7", 7},
        {U"007", 7},
        {U"-2147483648", INT32_MIN},
        {U"2147483647", INT32_MAX},
        {U"$7FFFFFFF", INT32_MAX},
        {U"0x1a", 26},
        {U"0X1A", 26},
        {U"X1A", 26},
        {U"x1a", 26},
        {U"$ff", 255},
        {U"-$10", -16},
        {U"-0x80000000", INT32_MIN},
    };
    for (const auto &[text, value] : cases) {
        EXPECT_EQ(parseInteger(text), value) << std::string(text.begin(), text.end());
        EXPECT_EQ(strToInt(text), value);
    }
}

TEST(ParseInteger, RefusedForms)
{
    const std::u32string cases[] = {
        U"", U" ", U"-", U"+", U"42 ", U"4.2", U"4,2", U"1e3", U"2147483648",
        U"-2147483649", U"$", U"0x", U"x", U"$80000000", U"99999999999999999999",
        U"$G", U"0x1g", U"--1", U"+-1", U"\t1", U"١٢", U"１２",
    };
    for (const auto &text : cases)
        EXPECT_EQ(parseInteger(text), std::nullopt) << std::string(text.begin(), text.end());
}

TEST(StrToInt, RaisesTheMessageWithTheTextAsTyped)
{
    try {
        strToInt(U"4.2 ü");
        FAIL() << "no failure raised";
    } catch (const PlatformError &e) {
        EXPECT_STREQ(e.what(), "'4.2 ü' ist kein gültiger Integerwert");
    }
}

} // namespace

/*
 * Pins down which texts count as a 32-bit integer, decimal or hexadecimal, and the message raised
 * for the rest. parseInteger() answers a refused text with nullopt, strToInt() with a
 * PlatformError.
 */
#include "text/IntegerParse.h"
#include "text/PlatformError.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseInteger, AcceptedForms)
{
    const std::pair<std::u16string, std::int32_t> cases[] = {
        {u"0", 0},
        {u" 42", 42},
        {u"   -341", -341},
        {u"+7", 7},
        {u"007", 7},
        {u"-2147483648", INT32_MIN},
        {u"2147483647", INT32_MAX},
        {u"$7FFFFFFF", INT32_MAX},
        {u"0x1a", 26},
        {u"0X1A", 26},
        {u"X1A", 26},
        {u"x1a", 26},
        {u"$ff", 255},
        {u"-$10", -16},
        {u"-0x80000000", INT32_MIN},
    };
    for (const auto &[text, value] : cases) {
        EXPECT_EQ(parseInteger(text), value) << std::string(text.begin(), text.end());
        EXPECT_EQ(strToInt(text), value);
    }
}

TEST(ParseInteger, RefusedForms)
{
    // Spaces may lead but not follow, and only ASCII digits count. The range applies to the signed
    // value: $80000000 is refused here, although -0x80000000 is accepted above as INT32_MIN.
    const std::u16string cases[] = {
        u"", u" ", u"-", u"+", u"42 ", u"4.2", u"4,2", u"1e3", u"2147483648",
        u"-2147483649", u"$", u"0x", u"x", u"$80000000", u"99999999999999999999",
        u"$G", u"0x1g", u"--1", u"+-1", u"\t1", u"١٢", u"１２",
    };
    for (const auto &text : cases)
        EXPECT_EQ(parseInteger(text), std::nullopt) << std::string(text.begin(), text.end());
}

TEST(StrToInt, RaisesTheMessageWithTheTextAsTyped)
{
    try {
        strToInt(u"4.2 ü");
        // Reached only if strToInt() returns, which would otherwise pass unnoticed.
        FAIL() << "no failure raised";
    } catch (const PlatformError &e) {
        EXPECT_STREQ(e.what(), "'4.2 ü' ist kein gültiger Integerwert");
    }
}

} // namespace

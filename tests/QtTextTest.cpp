#include "platform/QtText.h"

#include <gtest/gtest.h>

namespace {

TEST(QtText, SplitLines)
{
    const std::pair<QString, Lines> cases[] = {
        {"", {}},
        {"abc", {U"abc"}},
        {"abc\n", {U"abc"}},
        {"\n", {U""}},
        {"a\n\nb", {U"a", U"", U"b"}},
        {"a\n\n", {U"a", U""}},
    };
    for (const auto &[text, lines] : cases) {
        EXPECT_EQ(splitLines(text), lines) << text.toStdString();
        EXPECT_EQ(splitLines(joinLines(lines)), lines) << text.toStdString();
    }
}

TEST(QtText, CharactersBeyondUtf16SurviveBothWays)
{
    const QString text = QString::fromUtf8("€ 😀 ß");
    EXPECT_EQ(toLine(text), U"€ 😀 ß");
    EXPECT_EQ(toQString(toLine(text)), text);
    EXPECT_EQ(joinLines(splitLines(text + "\n" + text)), text + "\n" + text);
}

TEST(QtText, LoneSurrogateIsKept)
{
    const QString lone(QChar(0xD800));
    EXPECT_EQ(toLine(lone), Line(1, 0xD800));
    EXPECT_EQ(toQString(toLine(lone)), lone);
}

} // namespace

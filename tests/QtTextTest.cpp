/*
 * Checks that toText and toQString carry a string across unit by unit, both ways.
 */
#include "platform/QtText.h"

#include <gtest/gtest.h>

namespace {

TEST(QtText, EveryUnitCrossesUnchanged)
{
    const QString samples[] = {
        QString(),
        QStringLiteral("a\n\nb\n"),
        QString::fromUtf8("€ 😀 ß"),
        QString(QChar(0xD800)) + QChar(0xDFFF), // lone surrogates stay as they are
    };
    // Sizes count UTF-16 units, so the emoji sample has 6, not 5.
    for (const QString &sample : samples) {
        const Text text = toText(sample);
        EXPECT_EQ(text.size(), static_cast<std::size_t>(sample.size()));
        EXPECT_EQ(toQString(text), sample);
    }
    // A literal catches two conversions that err alike and still round-trip.
    EXPECT_EQ(toText(QString::fromUtf8("für 😀")), u"für 😀");
}

} // namespace

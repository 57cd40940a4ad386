#include "WindowFixture.h"

#include "mainwindow/CodeTextRow.h"

#include "analysis/Encoding.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>

namespace {

using StartCommand = WindowFixture;

QString drawn(std::int32_t start, AlphabetSetting setting)
{
    return toQString(drawCodeAlphabet(start, letterPool(setting)));
}

TEST_F(StartCommand, DecodesThroughTheCodeTextAlphabet)
{
    w().LabelCode->setText(QStringLiteral("Original"));
    w().CodeBox->setPlainText(QStringLiteral("xqx qz\n\n1, X."));
    w().Original->setPlainText(QStringLiteral("stale"));
    w().CTA->item(0, 'e' - 'a')->setText(QStringLiteral("X"));
    w().CTA->item(0, 'n' - 'a')->setText(QStringLiteral("Q"));

    w().Start->trigger();
    EXPECT_EQ(w().Original->toPlainText(), QStringLiteral("ene nZ\n\n1, e."));
    EXPECT_EQ(w().CodeBox->toPlainText(), QStringLiteral("XQX QZ\n\n1, X."));
    EXPECT_EQ(w().LabelCode->text(), QStringLiteral("codierte Daten"));
    EXPECT_EQ(w().LabelOriginal->text(), QStringLiteral("Original"));

    w().Start->trigger(); // replaced, not extended
    EXPECT_EQ(w().Original->toPlainText(), QStringLiteral("ene nZ\n\n1, e."));
}

TEST_F(StartCommand, TabFromACellEditorKeepsTheCharacterAndMovesToCodeBox)
{
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    const QRect cell = w().CTA->visualItemRect(w().CTA->item(0, 4));
    QTest::mouseClick(w().CTA->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClicks(w().CTA, QStringLiteral("Q"));
    QPointer<QWidget> editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != w().CTA && w().CTA->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w().CTA->item(0, 4)->text(), QStringLiteral("Q"));
    EXPECT_EQ(QApplication::focusWidget(), w().CodeBox);
    EXPECT_TRUE(editor.isNull()); // the editor is closed, not left open
}

// Decoding reads the code text in capitals, so a cell typed as x decodes
// every X: it is taken as the capital.
class HandTypedCell : public WindowFixture, public testing::WithParamInterface<const char *>
{
};

TEST_P(HandTypedCell, TakesEffectOnTheNextStart)
{
    w().CodeBox->setPlainText(QStringLiteral("QXQ"));
    w().Zaehlen->trigger(); // Q → E, X → N
    w().Start->trigger();
    EXPECT_EQ(w().Original->toPlainText(), QStringLiteral("ene"));

    // The user clicks the cell under "a" and types the code letter.
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    const QRect cell = w().CTA->visualItemRect(w().CTA->item(0, 0));
    QTest::mouseClick(w().CTA->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClicks(w().CTA, QString::fromLatin1(GetParam()));
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != w().CTA && w().CTA->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits through a queued call
    EXPECT_EQ(w().CTA->item(0, 0)->text(), QStringLiteral("X"));
    EXPECT_TRUE(w().codeTextRow().fixed()[0]);

    w().Start->trigger();
    EXPECT_EQ(w().Original->toPlainText(), QStringLiteral("eae"));
}

INSTANTIATE_TEST_SUITE_P(Typed, HandTypedCell, testing::Values("X", "x"),
                         [](const auto &info) {
                             return std::string(info.param[0] == 'X' ? "Capital" : "Small");
                         });

TEST_F(StartCommand, EncodesWithTheTypedStartNumber)
{
    encode(QStringLiteral("Hallo Welt, 42 Grüße!"), QStringLiteral(" 42"));
    ASSERT_EQ(dialogs.inputs.size(), 1u);
    EXPECT_EQ(dialogs.inputs[0].caption, QStringLiteral("Zufallsalfabet"));
    EXPECT_EQ(dialogs.inputs[0].prompt, QStringLiteral("Gib deine Startzahl ein"));
    EXPECT_EQ(dialogs.inputs[0].defaultText, QString::number(defaultStartNumber));
    EXPECT_EQ(dialogs.inputs[0].cursor, Qt::WaitCursor);

    const QString alphabet = drawn(42, AlphabetSetting::Standard);
    EXPECT_EQ(joined(*w().CTA), alphabet);
    EXPECT_EQ(joined(*w().KTA), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(w().CodeBox->toPlainText(), QStringLiteral("hallo welt, 42 grüße!"));
    QString expected;
    for (QChar c : QStringLiteral("hallo welt, 42 grüße!"))
        expected += (c >= 'a' && c <= 'z') ? alphabet[c.unicode() - 'a'] : c;
    EXPECT_EQ(w().Original->toPlainText(), expected);
    EXPECT_EQ(w().LabelCode->text(), QStringLiteral("Original"));
    EXPECT_EQ(w().LabelOriginal->text(), QStringLiteral("codierte Daten"));
    EXPECT_GE(w().LabelOriginal->width(), w().LabelOriginal->sizeHint().width())
        << "the swapped caption is cut off";
    EXPECT_EQ(w().LabelOriginal->pos(), QPoint(436, 7));
}

TEST_F(StartCommand, CancelUsesTheFallbackStartNumber)
{
    encode(QStringLiteral("abc"), std::nullopt);
    EXPECT_EQ(joined(*w().CTA), drawn(fallbackStartNumber, AlphabetSetting::Standard));
    EXPECT_EQ(w().Original->toPlainText().size(), 3);
    EXPECT_TRUE(dialogs.errorBoxes.empty());
}

TEST_F(StartCommand, InvalidStartNumberIsShownWithLabelsAlreadySwapped)
{
    w().Original->setPlainText(QStringLiteral("old"));
    rewriteRow(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    encode(QStringLiteral("Klartext"), QStringLiteral("4.2"));
    EXPECT_EQ(dialogs.errorBoxes,
              std::vector<QString>{QStringLiteral("'4.2' ist kein gültiger Integerwert.")});
    EXPECT_TRUE(w().Original->toPlainText().isEmpty());
    EXPECT_EQ(w().LabelCode->text(), QStringLiteral("Original"));
    EXPECT_EQ(joined(*w().CTA), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(w().CodeBox->toPlainText(), QStringLiteral("Klartext"));
}

TEST_F(StartCommand, EncodingThenDecodingGivesBackTheLowerCaseText)
{
    encode(QStringLiteral("Treffen um Acht\nAm alten Tor"), QStringLiteral("-341"));

    w().CodeBox->setPlainText(w().Original->toPlainText());
    w().Decodieren->trigger();
    w().Start->trigger(); // CTA still holds the drawn alphabet
    EXPECT_EQ(w().Original->toPlainText(), QStringLiteral("treffen um acht\nam alten tor"));
}

TEST_F(StartCommand, ErweitertEncodesLettersToSymbols)
{
    w().Erweitert->trigger();
    encode(QStringLiteral("Zahl 7."), QStringLiteral("$1F"));

    const QString coded = w().Original->toPlainText();
    ASSERT_EQ(coded.size(), 7);
    for (int i : {0, 1, 2, 3})
        EXPECT_FALSE(coded[i].isLetter() || coded[i] == ' ') << i;
    EXPECT_EQ(coded.mid(4), QStringLiteral(" 7."));
    EXPECT_EQ(joined(*w().CTA), drawn(0x1F, AlphabetSetting::Erweitert));
}

} // namespace

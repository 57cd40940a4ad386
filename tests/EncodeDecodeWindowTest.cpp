/*
 * Drives the main window's Start action through decoding and encoding and checks what the user
 * would then see: the two text boxes, their captions, the CTA and KTA rows and the dialogs asked
 * for. Decoding tests put letters into CTA cells, by code or by real clicks and key strokes, and
 * then trigger Start. Encoding tests go through the fixture's encode with a plain text and a
 * scripted answer for the start number. The alphabet expected in CTA comes from drawCodeAlphabet
 * itself, so the wiring of the window is tested here and not the drawing.
 */
#include "WindowFixture.h"

#include "mainwindow/CodeTextRow.h"

#include "analysis/Encoding.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>

namespace {

using StartCommand = WindowFixture;

// Joins the same pool and draw that the analysis code offers into one string of 26 characters,
// comparable with joined() of the CTA row.
QString drawn(std::int32_t start, AlphabetSetting setting)
{
    return toQString(drawCodeAlphabet(start, letterPool(setting)));
}

// Column a + n stands for the nth plain letter, so X is set under e and Q under n. The text is
// read in capitals: x, q, x give "ene", while z has no cell and stays as the capital Z. Blanks,
// line breaks, digits and punctuation pass through.
TEST_F(StartCommand, DecodesThroughTheCodeTextAlphabet)
{
    // With the captions set the other way round, the two label checks below hold only if decoding
    // puts them back.
    w().session().setEncodingCaptions(true); // as an encoding leaves them
    ui().CodeBox->setPlainText(QStringLiteral("xqx qz\n\n1, X."));
    ui().Original->setPlainText(QStringLiteral("stale"));
    ui().CTA->item(0, 'e' - 'a')->setText(QStringLiteral("X"));
    ui().CTA->item(0, 'n' - 'a')->setText(QStringLiteral("Q"));

    ui().Start->trigger();
    EXPECT_EQ(ui().Original->toPlainText(), QStringLiteral("ene nZ\n\n1, e."));
    EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("XQX QZ\n\n1, X."));
    EXPECT_EQ(ui().LabelCode->text(), QStringLiteral("codierte Daten"));
    EXPECT_EQ(ui().LabelOriginal->text(), QStringLiteral("Original"));

    ui().Start->trigger(); // replaced, not extended
    EXPECT_EQ(ui().Original->toPlainText(), QStringLiteral("ene nZ\n\n1, e."));
}

TEST_F(StartCommand, TabFromACellEditorKeepsTheCharacterAndMovesToCodeBox)
{
    // Keyboard focus is given to the active window alone, and focusWidget() below depends on it.
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    const QRect cell = ui().CTA->visualItemRect(ui().CTA->item(0, 4));
    QTest::mouseClick(ui().CTA->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClicks(ui().CTA, QStringLiteral("Q"));
    // The Tab below ends the edit and the editor with it; a QPointer turns null on deletion, where
    // a plain pointer would dangle.
    QPointer<QWidget> editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != ui().CTA && ui().CTA->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // Objects given to deleteLater() wait for a DeferredDelete event, which processEvents()
    // outside a running event loop leaves in the queue. It is sent here so that the null check
    // sees the deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ui().CTA->item(0, 4)->text(), QStringLiteral("Q"));
    EXPECT_EQ(QApplication::focusWidget(), ui().CodeBox);
    EXPECT_TRUE(editor.isNull()); // the editor is closed, not left open
}

// Decoding reads the code text in capitals, so a cell typed as x decodes
// every X: it is taken as the capital.
class HandTypedCell : public WindowFixture, public testing::WithParamInterface<const char *>
{
};

// After the count Q reads as e and X as n, so "QXQ" gives "ene". Typing X under a turns the middle
// letter into a, while Q keeps its e: "eae".
TEST_P(HandTypedCell, TakesEffectOnTheNextStart)
{
    ui().CodeBox->setPlainText(QStringLiteral("QXQ"));
    ui().Zaehlen->trigger(); // Q → E, X → N
    ui().Start->trigger();
    EXPECT_EQ(ui().Original->toPlainText(), QStringLiteral("ene"));

    // The user clicks the cell under "a" and types the code letter.
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    const QRect cell = ui().CTA->visualItemRect(ui().CTA->item(0, 0));
    QTest::mouseClick(ui().CTA->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClicks(ui().CTA, QString::fromLatin1(GetParam()));
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != ui().CTA && ui().CTA->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits through a queued call
    EXPECT_EQ(ui().CTA->item(0, 0)->text(), QStringLiteral("X"));
    // Index 0 is the column of a: a cell typed by hand is also marked as fixed.
    EXPECT_TRUE(w().codeTextRow().fixed()[0]);

    ui().Start->trigger();
    EXPECT_EQ(ui().Original->toPlainText(), QStringLiteral("eae"));
}

INSTANTIATE_TEST_SUITE_P(Typed, HandTypedCell, testing::Values("X", "x"),
                         [](const auto &info) {
                             // Gives the two runs readable names, told apart by the first
                             // character of the parameter.
                             return std::string(info.param[0] == 'X' ? "Capital" : "Small");
                         });

// The blank before 42 is accepted. The cursor is the one recorded at the moment the number was
// asked for.
TEST_F(StartCommand, EncodesWithTheTypedStartNumber)
{
    encode(QStringLiteral("Hallo Welt, 42 Grüße!"), QStringLiteral(" 42"));
    ASSERT_EQ(dialogs.inputs.size(), 1u);
    EXPECT_EQ(dialogs.inputs[0].caption, QStringLiteral("Zufallsalfabet"));
    EXPECT_EQ(dialogs.inputs[0].prompt, QStringLiteral("Gib deine Startzahl ein"));
    EXPECT_EQ(dialogs.inputs[0].defaultText, QString::number(defaultStartNumber));
    EXPECT_EQ(dialogs.inputs[0].cursor, Qt::WaitCursor);

    const QString alphabet = drawn(42, AlphabetSetting::Standard);
    EXPECT_EQ(joined(*ui().CTA), alphabet);
    EXPECT_EQ(joined(*ui().KTA), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("hallo welt, 42 grüße!"));
    QString expected;
    // With start 42 the alphabet begins OVZTQLJM, so h (index 7) becomes M and "hallo" becomes
    // "MOFFG". ü and ß lie outside a to z and stay.
    for (QChar c : QStringLiteral("hallo welt, 42 grüße!"))
        expected += (c >= 'a' && c <= 'z') ? alphabet[c.unicode() - 'a'] : c;
    EXPECT_EQ(ui().Original->toPlainText(), expected);
    EXPECT_EQ(ui().LabelCode->text(), QStringLiteral("Original"));
    EXPECT_EQ(ui().LabelOriginal->text(), QStringLiteral("codierte Daten"));
    // The longer caption must get its full width without the label moving from its place.
    EXPECT_GE(ui().LabelOriginal->width(), ui().LabelOriginal->sizeHint().width())
        << "the swapped caption is cut off";
    EXPECT_EQ(ui().LabelOriginal->pos(), QPoint(436, 7));
}

// nullopt is the cancelled input box: encoding goes on with the fallback number and shows no
// error.
TEST_F(StartCommand, CancelUsesTheFallbackStartNumber)
{
    encode(QStringLiteral("abc"), std::nullopt);
    EXPECT_EQ(joined(*ui().CTA), drawn(fallbackStartNumber, AlphabetSetting::Standard));
    EXPECT_EQ(ui().Original->toPlainText().size(), 3);
    EXPECT_TRUE(dialogs.errorBoxes.empty());
}

// The number is refused after the captions are swapped and Original is emptied, but before the row
// or CodeBox is written: "Klartext" keeps its capital K.
TEST_F(StartCommand, InvalidStartNumberIsShownWithLabelsAlreadySwapped)
{
    ui().Original->setPlainText(QStringLiteral("old"));
    rewriteRow(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    encode(QStringLiteral("Klartext"), QStringLiteral("4.2"));
    EXPECT_EQ(dialogs.errorBoxes,
              std::vector<QString>{QStringLiteral("'4.2' ist kein gültiger Integerwert.")});
    EXPECT_TRUE(ui().Original->toPlainText().isEmpty());
    EXPECT_EQ(ui().LabelCode->text(), QStringLiteral("Original"));
    EXPECT_EQ(joined(*ui().CTA), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("Klartext"));
}

TEST_F(StartCommand, EncodingThenDecodingGivesBackTheLowerCaseText)
{
    encode(QStringLiteral("Treffen um Acht\nAm alten Tor"), QStringLiteral("-341"));

    ui().CodeBox->setPlainText(ui().Original->toPlainText());
    // Start then takes the decoding direction again.
    ui().Decodieren->trigger();
    ui().Start->trigger(); // CTA still holds the drawn alphabet
    EXPECT_EQ(ui().Original->toPlainText(), QStringLiteral("treffen um acht\nam alten tor"));
}

// "$1F" is read as hexadecimal, 31. The four letters of "Zahl" become symbols, and " 7." is left
// as it is.
TEST_F(StartCommand, ErweitertEncodesLettersToSymbols)
{
    ui().Erweitert->trigger();
    encode(QStringLiteral("Zahl 7."), QStringLiteral("$1F"));

    const QString coded = ui().Original->toPlainText();
    ASSERT_EQ(coded.size(), 7);
    for (int i : {0, 1, 2, 3})
        EXPECT_FALSE(coded[i].isLetter() || coded[i] == ' ') << i;
    EXPECT_EQ(coded.mid(4), QStringLiteral(" 7."));
    EXPECT_EQ(joined(*ui().CTA), drawn(0x1F, AlphabetSetting::Erweitert));
}

} // namespace

#include "WindowFixture.h"

#include "mainwindow/CodeTextRow.h"

#include <QAction>
#include <QTest>

namespace {

using Undo = WindowFixture;

struct Snapshot
{
    QStringList cells;
    CodeTextRow::Fixed fixed;
    bool operator==(const Snapshot &) const = default;
};

TEST_F(Undo, WalksBackAndForthThroughEditsCountsAndSearches)
{
    const auto now = [this] { return Snapshot{cells(*w().CTA), w().codeTextRow().fixed()}; };
    EXPECT_FALSE(w().Rueckgaengig->isEnabled());
    EXPECT_FALSE(w().Wiederholen->isEnabled());

    w().CodeBox->setPlainText(QStringLiteral("QXQZ QXA ZQX"));
    const Snapshot empty = now();
    w().Zaehlen->trigger();
    const Snapshot counted = now();
    w().CTA->item(0, 'e' - 'a')->setText(QStringLiteral("A")); // a hand edit fixes the cell
    const Snapshot edited = now();
    w().Loesen->trigger();
    const Snapshot solved = now();
    ASSERT_NE(counted, empty);
    ASSERT_NE(edited, counted);
    ASSERT_TRUE(edited.fixed['e' - 'a']);
    ASSERT_NE(solved, edited);
    const QString original = w().Original->toPlainText();
    const QString editH = w().EditH->text();

    const Snapshot back[] = {edited, counted, empty};
    for (const Snapshot &expected : back) {
        ASSERT_TRUE(w().Rueckgaengig->isEnabled());
        w().Rueckgaengig->trigger();
        EXPECT_EQ(now(), expected);
    }
    EXPECT_FALSE(w().Rueckgaengig->isEnabled());
    EXPECT_TRUE(w().Wiederholen->isEnabled());

    const Snapshot forth[] = {counted, edited, solved};
    for (const Snapshot &expected : forth) {
        w().Wiederholen->trigger();
        EXPECT_EQ(now(), expected);
    }
    EXPECT_FALSE(w().Wiederholen->isEnabled());
    // The row only: the boxes, EditH and the settings stay as they are.
    EXPECT_EQ(w().Original->toPlainText(), original);
    EXPECT_EQ(w().CodeBox->toPlainText(), QStringLiteral("QXQZ QXA ZQX"));
    EXPECT_EQ(w().EditH->text(), editH);
    EXPECT_TRUE(w().Standard->isChecked());

    // A new step after undoing drops what could be redone.
    w().Rueckgaengig->trigger();
    w().Freigeben->trigger();
    EXPECT_FALSE(w().Wiederholen->isEnabled());
    EXPECT_FALSE(w().codeTextRow().fixed()['e' - 'a']);
}

TEST_F(Undo, EachCommandIsOneStep)
{
    w().CodeBox->setPlainText(QStringLiteral("ABC"));
    w().CTA->item(0, 0)->setText(QStringLiteral("C"));
    const QStringList typed = cells(*w().CTA);
    w().Zaehlen->trigger(); // empties, then proposes: still one step
    w().Rueckgaengig->trigger();
    EXPECT_EQ(cells(*w().CTA), typed);
    EXPECT_TRUE(w().codeTextRow().fixed()[0]);

    w().Neu->trigger();
    w().Rueckgaengig->trigger();
    EXPECT_EQ(cells(*w().CTA), typed);
    EXPECT_TRUE(w().codeTextRow().fixed()[0]);

    w().codeTextRow().setFixed(0, false);
    w().Rueckgaengig->trigger();
    EXPECT_TRUE(w().codeTextRow().fixed()[0]);
}

TEST_F(Undo, NothingChangedIsNoStep)
{
    w().Neu->trigger(); // the row was empty already
    w().Start->trigger(); // decoding reads the row only
    w().Freigeben->trigger();
    EXPECT_FALSE(w().Rueckgaengig->isEnabled());
}

TEST_F(Undo, ShortcutsActOnTheRowButATextBoxKeepsItsOwnTyping)
{
    EXPECT_EQ(w().Rueckgaengig->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(w().Wiederholen->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                   QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    w().CTA->item(0, 3)->setText(QStringLiteral("K"));

    w().CodeBox->setFocus();
    QTest::keyClicks(w().CodeBox, QStringLiteral("abc"));
    QTest::keyClick(w().CodeBox, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w().CodeBox->toPlainText(), QString());
    EXPECT_EQ(w().CTA->item(0, 3)->text(), QStringLiteral("K"));

    w().EditH->setFocus();
    w().EditH->end(false);
    QTest::keyClicks(w().EditH, QStringLiteral("W"));
    QTest::keyClick(w().EditH, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w().EditH->text(), QStringLiteral("ENRISTDHAULCGMOBZWFKVPJYQX"));
    EXPECT_EQ(w().CTA->item(0, 3)->text(), QStringLiteral("K"));

    w().CTA->setFocus();
    QTest::keyClick(w().CTA, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w().CTA->item(0, 3)->text(), QString());
    QTest::keyClick(w().CTA, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w().CTA->item(0, 3)->text(), QStringLiteral("K"));
}

} // namespace

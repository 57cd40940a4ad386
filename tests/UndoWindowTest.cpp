/*
 * Drives the window through its actions and key presses and checks that undo and redo restore the
 * code-text row, meaning its cell texts together with its fixed flags. The first test walks a
 * chain of snapshots back and forth, the next two pin down what makes one step and what makes
 * none, and the last sends Ctrl+Z to different widgets. The fixture builds new windows for each
 * test, so no history carries over.
 */
#include "WindowFixture.h"

#include "mainwindow/CodeTextRow.h"

#include <QAction>
#include <QTest>

namespace {

using Undo = WindowFixture;

// Texts and flags are compared together because a flag can change while the letter stays. The
// defaulted == also supplies the != that ASSERT_NE needs.
struct Snapshot
{
    QStringList cells;
    CodeRowState::Fixed fixed;
    bool operator==(const Snapshot &) const = default;
};

TEST_F(Undo, WalksBackAndForthThroughEditsCountsAndSearches)
{
    const auto now = [this] { return Snapshot{cells(*ui().CTA), w().codeTextRow().fixed()}; };
    EXPECT_FALSE(ui().Rueckgaengig->isEnabled());
    EXPECT_FALSE(ui().Wiederholen->isEnabled());

    ui().CodeBox->setPlainText(QStringLiteral("QXQZ QXA ZQX"));
    const Snapshot empty = now();
    ui().Zaehlen->trigger();
    const Snapshot counted = now();
    ui().CTA->item(0, 'e' - 'a')->setText(QStringLiteral("A")); // a hand edit fixes the cell
    const Snapshot edited = now();
    ui().Loesen->trigger();
    const Snapshot solved = now();
    // Neighbouring states have to differ, or the walk below could pass with an undo that does
    // nothing.
    ASSERT_NE(counted, empty);
    ASSERT_NE(edited, counted);
    ASSERT_TRUE(edited.fixed['e' - 'a']);
    ASSERT_NE(solved, edited);
    const QString original = ui().Original->toPlainText();
    const QString editH = ui().EditH->text();

    // From solved, three undos lead to edited, counted and empty. Filling CodeBox was no step, so
    // nothing is left after the third.
    const Snapshot back[] = {edited, counted, empty};
    for (const Snapshot &expected : back) {
        ASSERT_TRUE(ui().Rueckgaengig->isEnabled());
        ui().Rueckgaengig->trigger();
        EXPECT_EQ(now(), expected);
    }
    EXPECT_FALSE(ui().Rueckgaengig->isEnabled());
    EXPECT_TRUE(ui().Wiederholen->isEnabled());

    const Snapshot forth[] = {counted, edited, solved};
    for (const Snapshot &expected : forth) {
        ui().Wiederholen->trigger();
        EXPECT_EQ(now(), expected);
    }
    EXPECT_FALSE(ui().Wiederholen->isEnabled());
    // The row only: the boxes, EditH and the settings stay as they are.
    EXPECT_EQ(ui().Original->toPlainText(), original);
    EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("QXQZ QXA ZQX"));
    EXPECT_EQ(ui().EditH->text(), editH);
    EXPECT_TRUE(ui().Standard->isChecked());

    // A new step after undoing drops what could be redone.
    ui().Rueckgaengig->trigger();
    // One undo has led back to edited, where the cell under e is fixed; freeing it changes a flag
    // and so makes a new step.
    ui().Freigeben->trigger();
    EXPECT_FALSE(ui().Wiederholen->isEnabled());
    EXPECT_FALSE(w().codeTextRow().fixed()['e' - 'a']);
}

TEST_F(Undo, EachCommandIsOneStep)
{
    ui().CodeBox->setPlainText(QStringLiteral("ABC"));
    ui().CTA->item(0, 0)->setText(QStringLiteral("C"));
    const QStringList typed = cells(*ui().CTA);
    ui().Zaehlen->trigger(); // empties, then proposes: still one step
    // This must land on the typed C, not on the emptied row in between.
    ui().Rueckgaengig->trigger();
    EXPECT_EQ(cells(*ui().CTA), typed);
    EXPECT_TRUE(w().codeTextRow().fixed()[0]);

    ui().Neu->trigger();
    ui().Rueckgaengig->trigger();
    EXPECT_EQ(cells(*ui().CTA), typed);
    EXPECT_TRUE(w().codeTextRow().fixed()[0]);

    // A flag changed alone, with the cell's text untouched, is a step as well.
    w().codeTextRow().setFixed(0, false);
    ui().Rueckgaengig->trigger();
    EXPECT_TRUE(w().codeTextRow().fixed()[0]);
}

TEST_F(Undo, NothingChangedIsNoStep)
{
    ui().Neu->trigger(); // the row was empty already
    ui().Start->trigger(); // decoding reads the row only
    ui().Freigeben->trigger();
    EXPECT_FALSE(ui().Rueckgaengig->isEnabled());
}

TEST_F(Undo, ShortcutsActOnTheRowButATextBoxKeepsItsOwnTyping)
{
    EXPECT_EQ(ui().Rueckgaengig->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(ui().Wiederholen->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                   QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    // The K is a marker: it would vanish if a text box's Ctrl+Z reached the row.
    ui().CTA->item(0, 3)->setText(QStringLiteral("K"));

    ui().CodeBox->setFocus();
    QTest::keyClicks(ui().CodeBox, QStringLiteral("abc"));
    QTest::keyClick(ui().CodeBox, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ui().CodeBox->toPlainText(), QString());
    EXPECT_EQ(ui().CTA->item(0, 3)->text(), QStringLiteral("K"));

    ui().EditH->setFocus();
    // Moves the cursor to the end without selecting, so the W is appended and one undo removes
    // just that.
    ui().EditH->end(false);
    QTest::keyClicks(ui().EditH, QStringLiteral("W"));
    QTest::keyClick(ui().EditH, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ui().EditH->text(), QStringLiteral("ENRISTDHAULCGMOBZWFKVPJYQX"));
    EXPECT_EQ(ui().CTA->item(0, 3)->text(), QStringLiteral("K"));

    ui().CTA->setFocus();
    QTest::keyClick(ui().CTA, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ui().CTA->item(0, 3)->text(), QString());
    QTest::keyClick(ui().CTA, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ui().CTA->item(0, 3)->text(), QStringLiteral("K"));
}

} // namespace

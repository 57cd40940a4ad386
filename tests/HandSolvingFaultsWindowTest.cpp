// The code-text row keeps its promises: a new text starts clean, the right
// box follows undo, shortcuts take a cell's edit, a cell holds one
// character, bold shows fixed cells only; the word-pattern window by keyboard.
#include "TestFiles.h"
#include "WindowFixture.h"

#include "analysis/Decoding.h"
#include "mainwindow/Wortmuster.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

class RowPromises : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        activateMainWindow();
    }
    int unsureCount()
    {
        int count = 0;
        for (std::size_t c = 0; c < 26; ++c)
            count += w().codeTextRow().isUnsure(c);
        return count;
    }
    // Opens the cell's editor as a click and a key would.
    QLineEdit *editCell(char letter)
    {
        ui().CTA->setFocus();
        ui().CTA->setCurrentItem(&cell(letter));
        ui().CTA->editItem(&cell(letter));
        return qobject_cast<QLineEdit *>(QApplication::focusWidget());
    }

    QTemporaryDir folder;
};

// Text A with two letters revealed, then text C loaded: Lösen must not keep
// A's fixed cells, and the freeing is one step of its own.
TEST_F(RowPromises, ANewTextStartsClean)
{
    ui().CodeBox->setPlainText(codedGermanOpening());
    ui().Zaehlen->trigger();
    ui().Tipp->trigger();
    ui().Tipp->trigger();
    ASSERT_EQ(fixedCount(), 2);
    const QStringList letters = cells(*ui().CTA);
    const QString file = folder.filePath(QStringLiteral("c.txt"));
    testsupport::putFile(file.toStdString(), "GANZ ANDERER TEXT\n");
    dialogs.fileAnswers = {file};
    const int steps = w().codeTextRow().undoStack().count();
    ui().Laden->trigger();
    EXPECT_EQ(fixedCount(), 0);
    EXPECT_EQ(unsureCount(), 0);
    EXPECT_EQ(cells(*ui().CTA), letters) << "the letters stay as Laden leaves them";
    EXPECT_EQ(w().codeTextRow().undoStack().count(), steps + 1);
    ui().Rueckgaengig->trigger();
    EXPECT_EQ(fixedCount(), 2);
}

// After Lösen, undo and redo decode again with the row they restore.
TEST_F(RowPromises, UndoAndRedoKeepTheDecodingInStepWithTheRow)
{
    ui().CodeBox->setPlainText(codedGermanOpening());
    ui().Zaehlen->trigger();
    ui().Start->trigger();
    const QString byCount = ui().Original->toPlainText();
    ui().Loesen->trigger();
    const QString solved = ui().Original->toPlainText();
    ASSERT_NE(solved, byCount);
    ui().Rueckgaengig->trigger();
    EXPECT_EQ(ui().Original->toPlainText(), decodedByRow());
    EXPECT_EQ(ui().Original->toPlainText(), byCount);
    ui().Wiederholen->trigger();
    EXPECT_EQ(ui().Original->toPlainText(), solved);

    // Choosing Codieren encodes nothing yet: the decoding shown still follows.
    ui().Codieren->trigger();
    ui().Rueckgaengig->trigger();
    EXPECT_EQ(ui().Original->toPlainText(), byCount);
}

TEST_F(RowPromises, UndoKeysWorkFromTheWordPatternWindow)
{
    ui().CodeBox->setPlainText(codedGermanOpening());
    ui().Zaehlen->trigger();
    ui().Tipp->trigger();
    ASSERT_EQ(fixedCount(), 1);
    ui().Wortmuster->trigger();
    TWortmuster &window = *w().wortmuster();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The keys belong to the word-pattern window too, where its shortcuts look.
    EXPECT_TRUE(window.actions().contains(ui().Rueckgaengig));
    EXPECT_TRUE(window.actions().contains(ui().Wiederholen));
    window.PassendeWoerter->setFocus();
    QTest::keyClick(window.PassendeWoerter, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(fixedCount(), 0);
    QTest::keyClick(window.PassendeWoerter, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(fixedCount(), 1);
}

// Click a cell, type J, press Ctrl+L: the J is kept, fixed, and the search
// runs around it at once.
TEST_F(RowPromises, AShortcutTakesTheCellsEditAndRuns)
{
    ui().CodeBox->setPlainText(codedGermanOpening());
    QLineEdit *editor = editCell('q');
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("J"));
    QTest::keyClick(editor, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(cell('q').text(), QStringLiteral("J"));
    EXPECT_TRUE(w().codeTextRow().fixed()[static_cast<std::size_t>('q' - 'a')]);
    EXPECT_GE(cells(*ui().CTA).join(QString()).size(), 20) << "the search filled the row";
    EXPECT_FALSE(ui().Original->toPlainText().isEmpty()) << "and decoded";
}

TEST_F(RowPromises, ACellHoldsOneCharacter)
{
    QLineEdit *editor = editCell('a');
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("AB")); // the second replaces the first
    EXPECT_EQ(editor->text(), QStringLiteral("B"));
    editor->clear();
    QApplication::clipboard()->setText(QStringLiteral("XYZ"));
    editor->paste(); // a paste keeps its first character
    EXPECT_EQ(editor->text(), QStringLiteral("X"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view takes the edit on its next turn
    EXPECT_EQ(cell('a').text(), QStringLiteral("X"));
    EXPECT_TRUE(w().codeTextRow().fixed()[0]);

    // However the text gets in, one character stays, and an empty cell is free.
    cell('b').setText(QStringLiteral("QR"));
    EXPECT_EQ(cell('b').text(), QStringLiteral("Q"));
    EXPECT_TRUE(w().codeTextRow().fixed()[1]);
    cell('c').setText(QStringLiteral("\U0001F600!"));
    EXPECT_EQ(cell('c').text(), QStringLiteral("\U0001F600"));
    cell('b').setText(QString());
    EXPECT_FALSE(w().codeTextRow().fixed()[1]);
}

// Bold is for fixed cells only.
TEST_F(RowPromises, TheFixedLookIsReliable)
{
    rewriteRow(QStringLiteral("QWERTZUIOPASDFGHJKLYXCVBNM"));
    cell('e').setText(QStringLiteral("E"));
    w().codeTextRow().markUnsure({true, true}, {});
    for (char letter = 'a'; letter <= 'z'; ++letter)
        EXPECT_EQ(cell(letter).font().bold(), letter == 'e') << letter;
    ui().Neu->trigger();
    for (char letter = 'a'; letter <= 'z'; ++letter)
        EXPECT_FALSE(cell(letter).font().bold()) << letter;
}

TEST_F(RowPromises, StandardKeys)
{
    const std::pair<QAction *, QKeySequence> keys[] = {
        {ui().Neu, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {ui().Laden, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {ui().Speichern, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {ui().Arbeitsblatt, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {ui().Beenden, QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const auto &[action, key] : keys)
        EXPECT_EQ(action->shortcut(), key) << action->objectName().toStdString();
    EXPECT_EQ(ui().Neu->text(), QStringLiteral("&Neu"));
    EXPECT_EQ(ui().Arbeitsblatt->text(), QStringLiteral("&Arbeitsblatt drucken…"));
}

TEST_F(RowPromises, WordPatternsByKeyboard)
{
    ui().CodeBox->setPlainText(QStringLiteral("AB XQZZX CD"));
    ui().Wortmuster->trigger();
    TWortmuster &window = *w().wortmuster();
    EXPECT_FALSE(window.frameGeometry().contains(w().frameGeometry().center()))
        << "beside the main window, not on it";
    // A word selected in the code text while the window is open is looked up.
    QTextCursor cursor = ui().CodeBox->textCursor();
    cursor.setPosition(3);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    ui().CodeBox->setTextCursor(cursor);
    EXPECT_EQ(window.Codewort->text(), QStringLiteral("XQZZX"));
    // The window's own focus: the offscreen platform need not activate it.
    window.Codewort->setFocus();
    QTest::keyClick(window.Codewort, Qt::Key_Return);
    EXPECT_EQ(window.focusWidget(), window.PassendeWoerter);
    EXPECT_EQ(window.PassendeWoerter->currentRow(), 0);
    window.Codewort->setFocus();
    window.PassendeWoerter->setCurrentRow(-1);
    QTest::keyClick(window.Codewort, Qt::Key_Down);
    EXPECT_EQ(window.focusWidget(), window.PassendeWoerter);
}

} // namespace

namespace {

class UnsureCells : public RowPromises
{
};

// After Lösen the status bar counts the unsure cells; each one's menu
// offers its alternatives, and choosing one writes and fixes it in one step.
TEST_F(UnsureCells, CanBeActedOn)
{
    ui().CodeBox->setPlainText(QStringLiteral("QXO RTQ SFE YTQ OWT XJTCW"));
    ui().Loesen->trigger();
    const int unsure = w().codeTextRow().unsureCount();
    ASSERT_GT(unsure, 1) << "a short text leaves cells open";
    EXPECT_EQ(ui().Statuszeile->currentMessage(),
              QStringLiteral("%1 Zellen unsicher (orange)").arg(unsure));
    std::size_t column = 0;
    while (!w().codeTextRow().isUnsure(column) || cell(char('a' + column)).toolTip()
                                                       == QStringLiteral("unsicher"))
        ASSERT_LT(++column, 26u);
    const QString description =
        cell(char('a' + column)).data(Qt::AccessibleDescriptionRole).toString();
    EXPECT_TRUE(description.startsWith(QStringLiteral("unsicher, auch möglich: ")))
        << description.toStdString();

    std::unique_ptr<QMenu> menu(w().codeTextRowView().contextMenu(column, &w()));
    QAction *instead = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text().startsWith(QStringLiteral("Stattdessen ")))
            instead = instead ? instead : action;
    }
    ASSERT_NE(instead, nullptr);
    const QString chosen = instead->text().mid(QStringLiteral("Stattdessen ").size());
    const int steps = w().codeTextRow().undoStack().count();
    instead->trigger();
    EXPECT_EQ(cell(char('a' + column)).text(), chosen);
    EXPECT_TRUE(w().codeTextRow().fixed()[column]);
    EXPECT_EQ(w().codeTextRow().undoStack().count(), steps + 1);

    ui().Tipp->trigger();
    EXPECT_TRUE(ui().Statuszeile->currentMessage().startsWith(QStringLiteral("Verraten: ")))
        << ui().Statuszeile->currentMessage().toStdString();
}

// A code character in two cells is a conflict in both, each naming the other.
TEST_F(UnsureCells, ACodeCharacterInTwoCellsIsAConflictInBoth)
{
    rewriteRow(QStringLiteral("QWERTZUIOPASDFGHJKLYXCVBNM"));
    cell('b').setText(QStringLiteral("Q")); // a already holds Q
    EXPECT_EQ(cell('a').toolTip(), QStringLiteral("Q steht auch in Zelle b"));
    EXPECT_EQ(cell('b').toolTip(), QStringLiteral("Q steht auch in Zelle a"));
    EXPECT_EQ(cell('a').foreground().color(), cell('b').foreground().color());
    EXPECT_NE(cell('a').foreground().style(), Qt::NoBrush);
    EXPECT_TRUE(cell('b').data(Qt::AccessibleDescriptionRole).toString().contains(
        QStringLiteral("Q steht auch in Zelle a")));
    cell('b').setText(QStringLiteral("E")); // now with c
    EXPECT_TRUE(cell('a').toolTip().isEmpty());
    EXPECT_EQ(cell('b').toolTip(), QStringLiteral("E steht auch in Zelle c"));
}

} // namespace

/*
 * Drives the main window through its widgets and actions to check solving by hand: marks on unsure
 * cells, letters given one at a time, and words picked from a list. Tests that need a known answer
 * first call receive(), which leaves the coded text alone in the window and hands back the drawn
 * alphabet to compare cells with. What the tests read back is shared window state: the row with
 * its fixed flags, its undo stack, the decoded text and the messages the fixture records. The
 * word-pattern tests run on the same fixture under a second suite name and mostly write the row
 * themselves.
 */
#include "WindowFixture.h"

#include <QMenu>
#include <QUndoStack>

#include <algorithm>
#include <memory>

namespace {

// Short: the search finds the key, but a few of its cells are a close call.
const QString shortText =
    QStringLiteral("die katze sitzt auf dem warmen ofen und schnurrt leise vor sich hin");
// Has no j, p, q, x or y, so 21 different letters occur. The tests compare the decoding with this
// text character by character and look for lower-case letters in it, so keep new wording in plain
// a to z.
const QString longText = QStringLiteral(
    "am abend zog ein kalter wind ueber die felder, und die bauern trieben ihr vieh in die "
    "staelle. der alte mueller stand lange am fenster und sah den wolken nach, die schwer "
    "und grau ueber den huegeln hingen. morgen, so dachte er, wird es regnen, und dann muss "
    "das korn endlich herein sein, bevor der sturm kommt und alles verdirbt. am naechsten "
    "morgen war der himmel klar, und von dem sturm war nichts zu sehen. die kinder liefen zum "
    "bach hinunter, wo das wasser hoch stand, und warfen steine hinein.");

class HandSolving : public WindowFixture
{
protected:
    // Encodes the plain text through the window and puts the coded text into
    // CodeBox, as one who received it would; returns the drawn alphabet.
    QStringList receive(const QString &plain)
    {
        encode(plain, QStringLiteral("4711"));
        // Original shows the result in both directions: the coded text here, the plain text once
        // the tests decode. It and the row must be read before Neu clears the window.
        const QString coded = ui().Original->toPlainText();
        const QStringList drawn = cells(*ui().CTA);
        // The tests depend on the row being empty from here on; a letter left over from encoding
        // would need no tip and upset their count.
        ui().Neu->trigger();
        ui().Decodieren->trigger();
        ui().CodeBox->setPlainText(coded);
        return drawn;
    }
    static bool looksUnsure(const QTableWidgetItem &item)
    {
        // Only the start is compared, because the description may go on to list the alternatives.
        return item.data(Qt::AccessibleDescriptionRole)
                   .toString()
                   .startsWith(QStringLiteral("unsicher"))
               && item.foreground().style() != Qt::NoBrush && !item.toolTip().isEmpty();
    }
    // Compares the row's own flags with what the table shows, so a call also checks all 26 cells.
    // It uses EXPECT because a fatal ASSERT needs a function returning void. The letters come back
    // in alphabetical order, which lets callers compare whole lists.
    std::vector<char> unsureCells()
    {
        std::vector<char> letters;
        for (char l = 'a'; l <= 'z'; ++l) {
            if (w().codeTextRow().isUnsure(static_cast<std::size_t>(l - 'a'))) {
                EXPECT_TRUE(looksUnsure(cell(l))) << l;
                letters.push_back(l);
            } else {
                EXPECT_TRUE(cell(l).toolTip().isEmpty()) << l;
            }
        }
        return letters;
    }
};

// m and v each stand once in the text ("im", "viel"), where another letter
// would read nearly as well.
TEST_F(HandSolving, LoesenMarksTheCloseCallsOfAShortTextAndTypingDropsAMark)
{
    const QString closeCalls = QStringLiteral("im winter liegt viel schnee auf den bergen");
    const QStringList drawn = receive(closeCalls);
    ui().Loesen->trigger();
    // Marks mean something only on the right key, so the test stops here if the search found
    // another one.
    ASSERT_EQ(ui().Original->toPlainText(), closeCalls);
    // 36 letters leave much of the key open; m and v are the closest calls.
    std::vector<char> unsure = unsureCells();
    ASSERT_TRUE(std::ranges::find(unsure, 'm') != unsure.end());
    ASSERT_TRUE(std::ranges::find(unsure, 'v') != unsure.end());

    // The cell already holds this code character as a capital. QTableWidgetItem reports no change
    // when the same text is set again, so the lower-case form is what makes this count as an edit.
    cell('v').setText(drawn['v' - 'a'].toLower()); // typed again: fixed, and sure now
    std::erase(unsure, 'v');
    EXPECT_EQ(unsureCells(), unsure);
    EXPECT_EQ(cell('v').data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("fest"));

    // Undo takes back the typed v but does not bring back its mark, and the marks that typing had
    // left on other cells go too.
    ui().Rueckgaengig->trigger(); // any change to the row drops the marks
    EXPECT_TRUE(unsureCells().empty());
}

TEST_F(HandSolving, LoesenIsSureOfEveryCellOfALongText)
{
    receive(longText);
    ui().Loesen->trigger();
    ASSERT_EQ(ui().Original->toPlainText(), longText); // solved
    // Compared as a list rather than by empty(), so that a failure prints which letters were
    // marked.
    const std::vector<char> none;
    EXPECT_EQ(unsureCells(), none);
}

TEST_F(HandSolving, EachTippGivesOneRightLetterUntilNothingIsLeft)
{
    const QStringList drawn = receive(longText);
    int tips = 0;
    // The message that nothing is left ends the loop. The bound of 30, above the 26 possible tips,
    // only keeps a missing message from looping forever.
    while (dialogs.messages.empty() && tips < 30) {
        const QStringList before = cells(*ui().CTA);
        const int steps = w().codeTextRow().undoStack().count();
        ui().Tipp->trigger();
        // The press that brings the message reveals nothing, so it must not be counted as a tip.
        if (!dialogs.messages.empty())
            break;
        ++tips;
        const QStringList after = cells(*ui().CTA);
        int changed = 0;
        for (int c = 0; c < 26; ++c) {
            if (after[c] == before[c])
                continue;
            ++changed;
            // Which letter comes next is left open; only its code character must be the drawn one.
            EXPECT_EQ(after[c], drawn[c]) << char('a' + c);
            EXPECT_TRUE(w().codeTextRow().fixed()[static_cast<std::size_t>(c)]);
        }
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(w().codeTextRow().undoStack().count(), steps + 1);
        EXPECT_EQ(ui().LabelOriginal->text(), QStringLiteral("Original")); // decoded as Start does
    }
    int letters = 0;
    for (char l = 'a'; l <= 'z'; ++l)
        letters += longText.contains(QLatin1Char(l));
    // Letters that do not occur in the text get no tip: 21 tips for longText, not 26.
    EXPECT_EQ(tips, letters);
    EXPECT_EQ(ui().Original->toPlainText(), longText);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Alle Buchstaben stehen schon da."));
    EXPECT_EQ(dialogs.messages[0].kind, MessageKind::Information);
}

TEST_F(HandSolving, TippFollowsTheRulesOfLoesen)
{
    ui().CodeBox->setPlainText(QStringLiteral("123, 456!"));
    ui().Tipp->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Im Codetext gibt es nichts zu lösen!"));
    // Digits and punctuation alone give nothing to solve, so the row must stay untouched.
    EXPECT_EQ(joined(*ui().CTA), QString());
    EXPECT_EQ(ui().Tipp->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
}

// A very short text leaves many readings of a cell close; each unsure cell
// still offers only the closest few.
TEST_F(HandSolving, AnUnsureCellOffersAtMostFiveOthers)
{
    receive(QStringLiteral("der frueh vogel faengt den wurm"));
    ui().Loesen->trigger();
    int most = 0;
    for (std::size_t column = 0; column < 26; ++column) {
        if (!w().codeTextRow().isUnsure(column))
            continue;
        // The caller owns the menu although it has a parent; deleting it first also removes it
        // from the parent's children.
        std::unique_ptr<QMenu> menu(w().codeTextRowView().contextMenu(column, &w()));
        int offered = 0;
        for (const QAction *action : menu->actions())
            offered += action->text().startsWith(QStringLiteral("Stattdessen ")) ? 1 : 0;
        EXPECT_LE(offered, 5) << char('a' + column);
        most = std::max(most, offered);
    }
    // Without this the limit above would also hold if no cell were unsure or no menu offered
    // anything.
    EXPECT_GE(most, 3); // the text leaves cells wide open
}

} // namespace

#include "mainwindow/Wortmuster.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextCursor>

namespace {

using WordPatterns = HandSolving;

// Whether a plain word repeats its letters where the code word does.
bool samePattern(const QString &code, const QString &word)
{
    if (code.size() != word.size())
        return false;
    // Compares all pairs in both directions: equal code characters need equal letters, and
    // different ones different letters. XQZZX fits "tippt", with pairs at 0 and 4 and at 2 and 3,
    // but not "title", whose t returns at 2.
    for (int i = 0; i < code.size(); ++i) {
        for (int j = 0; j < i; ++j) {
            if ((code[i] == code[j]) != (word[i] == word[j]))
                return false;
        }
    }
    return true;
}

// Keeps the order of the list, so an index in the result is also the row to select.
QStringList listed(const TWortmuster &window)
{
    QStringList words;
    for (int i = 0; i < window.PassendeWoerter->count(); ++i)
        words << window.PassendeWoerter->item(i)->text();
    return words;
}

TEST_F(WordPatterns, ListsWordsOfThePatternThatAgreeWithTheRow)
{
    ui().Wortmuster->trigger();
    TWortmuster *window = w().wortmuster();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Wortmuster"));
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(window->Codewort->accessibleName(), QStringLiteral("Codewort"));
    EXPECT_EQ(window->PassendeWoerter->accessibleName(), QStringLiteral("Passende Wörter"));
    ui().Wortmuster->trigger(); // the same window again
    EXPECT_EQ(w().wortmuster(), window);

    QTest::keyClicks(window->Codewort, QStringLiteral("xqzzx")); // taken as capitals
    EXPECT_EQ(window->Codewort->text(), QStringLiteral("XQZZX"));
    const QStringList all = listed(*window);
    ASSERT_FALSE(all.isEmpty());
    EXPECT_LE(all.size(), 100);
    EXPECT_TRUE(all.contains(QStringLiteral("tippt")));
    for (const QString &word : all)
        EXPECT_TRUE(samePattern(QStringLiteral("XQZZX"), word)) << word.toStdString();
    EXPECT_TRUE(window->Anzahl->text().contains(QStringLiteral("passen")));

    // X is t's code character, and the p is taken by another: no "tippt".
    ui().CTA->item(0, 't' - 'a')->setText(QStringLiteral("X"));
    // Z can no longer stand for p, whose cell now holds K. The list must follow both cell edits
    // without the code word being typed again.
    ui().CTA->item(0, 'p' - 'a')->setText(QStringLiteral("K"));
    const QStringList agreeing = listed(*window);
    ASSERT_FALSE(agreeing.isEmpty());
    for (const QString &word : agreeing) {
        EXPECT_TRUE(word.startsWith(QLatin1Char('t'))) << word.toStdString();
        EXPECT_FALSE(word.contains(QLatin1Char('p'))) << word.toStdString();
    }

    ui().Englisch->trigger(); // follows the language
    EXPECT_NE(listed(*window), agreeing);
}

TEST_F(WordPatterns, TakesTheSelectedWordAndChoosingOneFixesItsLettersInOneStep)
{
    ui().CodeBox->setPlainText(QStringLiteral("AB XQZZX CD"));
    QTextCursor cursor = ui().CodeBox->textCursor();
    // Positions 3 to 8 enclose the five characters of XQZZX, the end being exclusive.
    cursor.setPosition(3);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    ui().CodeBox->setTextCursor(cursor);
    ui().Wortmuster->trigger();
    TWortmuster &window = *w().wortmuster();
    EXPECT_EQ(window.Codewort->text(), QStringLiteral("XQZZX"));

    const QStringList words = listed(window);
    const int row = static_cast<int>(words.indexOf(QStringLiteral("tippt")));
    ASSERT_GE(row, 0);
    const int steps = w().codeTextRow().undoStack().count();
    window.PassendeWoerter->setCurrentRow(row);
    QTest::keyClick(window.PassendeWoerter, Qt::Key_Return); // or a double-click

    const std::pair<char, const char *> fixedCells[] = {{'t', "X"}, {'i', "Q"}, {'p', "Z"}};
    for (const auto &[letter, code] : fixedCells) {
        EXPECT_EQ(ui().CTA->item(0, letter - 'a')->text(), QString::fromLatin1(code)) << letter;
        EXPECT_TRUE(w().codeTextRow().fixed()[static_cast<std::size_t>(letter - 'a')]);
    }
    // A, B, C and D stand in no cell yet, so they stay as they are.
    EXPECT_EQ(ui().Original->toPlainText(), QStringLiteral("AB tippt CD")); // decoded as Start does
    EXPECT_EQ(w().codeTextRow().undoStack().count(), steps + 1);
    // One undo must empty all three cells, not just the last one written.
    ui().Rueckgaengig->trigger();
    EXPECT_EQ(joined(*ui().CTA), QString());
}

// An emoji is one code character in the word field as in the cells.
TEST_F(WordPatterns, AnEmojiIsOneCharacter)
{
    const QString face = QStringLiteral("\U0001F600");
    const QString star = QStringLiteral("\U0001F31F");
    ui().Wortmuster->trigger();
    TWortmuster &window = *w().wortmuster();
    // Each emoji takes two UTF-16 units, so this word has eight units but four characters. The
    // words are therefore checked against ABAB, since samePattern compares units.
    window.setCodeWord(face + star + face + star);
    const QStringList words = listed(window);
    ASSERT_FALSE(words.isEmpty()) << window.Anzahl->text().toStdString();
    for (const QString &word : words)
        EXPECT_TRUE(word.size() == 4 && samePattern(QStringLiteral("ABAB"), word))
            << word.toStdString();
    // Falls back to the first word, so the test does not depend on one entry being listed. With
    // "coco" the c cell gets the face and the o cell the star.
    const QString chosen = words.contains(QStringLiteral("coco")) ? QStringLiteral("coco")
                                                                  : words.first();
    window.PassendeWoerter->setCurrentRow(static_cast<int>(words.indexOf(chosen)));
    QTest::keyClick(window.PassendeWoerter, Qt::Key_Return);
    EXPECT_EQ(ui().CTA->item(0, chosen[0].unicode() - 'a')->text(), face);
    EXPECT_EQ(ui().CTA->item(0, chosen[1].unicode() - 'a')->text(), star);
}

} // namespace

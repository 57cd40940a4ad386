/*
 * Drives the solver through the window: triggers menu actions, writes into the text boxes and the
 * code row, then reads the widgets back. The solving tests encode a known text, keep the drawn
 * alphabet, load the coded text for decoding and compare what Loesen writes with that alphabet.
 * The other tests follow which cells of the row are fixed, checking the flags of codeTextRow() and
 * mostly the look of the table cells as well. Message boxes and input prompts go through the
 * fixture's dialogs object, so answers are queued before the action that needs them.
 */
#include "WindowFixture.h"

#include "mainwindow/CodeTextRow.h"

#include <QAction>
#include <QMenu>

#include <tuple>

namespace {


// The letters j, p, q, x and y do not occur, so a solved row has to leave their cells empty; f and
// v do occur, which the test with the wrong guess relies on.
const QString plainText = QStringLiteral(
    "am abend zog ein kalter wind ueber die felder, und die bauern trieben ihr vieh in die\n"
    "staelle. der alte mueller stand lange am fenster und sah den wolken nach, die schwer\n"
    "und grau ueber den huegeln hingen. morgen, so dachte er, wird es regnen, und dann muss\n"
    "das korn endlich herein sein, bevor der sturm kommt und alles verdirbt.");

class Loesen : public WindowFixture
{
protected:
    // Encodes the plain text through the window, then puts the coded text into
    // CodeBox for decoding, as one who received it would (typed in lower case:
    // read in capitals, as decoding does); returns the drawn alphabet.
    QStringList encodeThenLoadCoded(const QString &start, bool lowerCase = true)
    {
        encode(plainText, start);
        const QString coded = ui().Original->toPlainText();
        // Copied before the later commands run, because Loesen writes its own result into this
        // same row and the drawn alphabet could no longer be compared.
        const QStringList drawn = cells(*ui().CTA);
        ui().Neu->trigger();
        ui().CodeBox->setPlainText(lowerCase ? coded.toLower() : coded);
        ui().Decodieren->trigger();
        return drawn;
    }
};

// What decoding shows for a plain text: letters in lower case, the rest in capitals.
QString asDecoded(const QString &plain)
{
    QString out = plain;
    for (QChar &c : out) {
        // Tests the range a–z rather than isLower(), so a small umlaut would be raised too: "zu
        // spät" becomes "zu spÄt". Commas and line breaks have no capital and stay as they are.
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            c = c.toUpper();
    }
    return out;
}

// Erweitert or Standard; the code text typed in lower case or in capitals,
// as Laden leaves it.
class SolvesWhatItEncoded : public Loesen,
                            public testing::WithParamInterface<std::tuple<bool, bool>>
{
};

TEST_P(SolvesWhatItEncoded, AndDecodesAsStartDoes)
{
    const auto [erweitert, lowerCase] = GetParam();
    (erweitert ? ui().Erweitert : ui().Standard)->trigger();
    const QStringList drawn = encodeThenLoadCoded(QStringLiteral("4711"), lowerCase);
    // Read before solving, as Loesen rewrites the box in capitals; the capitals of this copy are
    // the expected content whichever way the text was typed.
    const QString coded = ui().CodeBox->toPlainText();
    ui().Loesen->trigger();

    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(ui().Original->toPlainText(), asDecoded(plainText));
    EXPECT_EQ(ui().CodeBox->toPlainText(), coded.toUpper());
    EXPECT_EQ(ui().LabelOriginal->text(), QStringLiteral("Original"));
    EXPECT_EQ(ui().LabelCode->text(), QStringLiteral("codierte Daten"));
    EXPECT_EQ(joined(*ui().KTA), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    // Absent letters must end up empty, not filled with a guess: e gets its drawn character, q
    // gets nothing.
    for (int letter = 0; letter < 26; ++letter) {
        const bool used = plainText.contains(QChar('a' + letter));
        EXPECT_EQ(ui().CTA->item(0, letter)->text(), used ? drawn[letter] : QString())
            << char('a' + letter);
    }
    EXPECT_TRUE(ui().Decodieren->isChecked());
    EXPECT_EQ(ui().Erweitert->isChecked(), erweitert);
}

INSTANTIATE_TEST_SUITE_P(Alphabets, SolvesWhatItEncoded,
                         testing::Combine(testing::Bool(), testing::Bool()),
                         [](const auto &info) {
                             // Gives each of the four combinations its own name, such as
                             // ErweitertLowerCase or StandardCapitals; gtest needs the names
                             // within a suite to be unique.
                             return std::string(std::get<0>(info.param) ? "Erweitert" : "Standard")
                                    + (std::get<1>(info.param) ? "LowerCase" : "Capitals");
                         });

TEST_F(Loesen, KeepsTheCellsTheUserTyped)
{
    const QStringList drawn = encodeThenLoadCoded(QStringLiteral("17"));

    // A wrong guess typed under "f": the code letter of "v".
    ui().CTA->item(0, 'f' - 'a')->setText(drawn['v' - 'a']);
    // Setting the item's text from code has to count as typing. Otherwise the guess would not be
    // fixed and the checks below would prove nothing.
    ASSERT_TRUE(w().codeTextRow().fixed()['f' - 'a']);
    ui().Loesen->trigger();

    EXPECT_EQ(ui().CTA->item(0, 'f' - 'a')->text(), drawn['v' - 'a']);
    EXPECT_NE(ui().CTA->item(0, 'v' - 'a')->text(), drawn['v' - 'a']);
    // Only letters the wrong guess does not touch are compared: f holds v's character, so neither
    // f nor v can come out right.
    for (const char letter : {'a', 'd', 'e', 'n', 'r', 's'})
        EXPECT_EQ(ui().CTA->item(0, letter - 'a')->text(), drawn[letter - 'a']) << letter;
    EXPECT_TRUE(w().codeTextRow().fixed()['f' - 'a']);
    // Cells the search fills stay free, so only what the user typed is held in a later search.
    EXPECT_FALSE(w().codeTextRow().fixed()['d' - 'a']);
}

// Nothing to solve, or nothing found: an error box, and nothing changes. A
// search that reads every symbol as a mark must not leave the row silently empty.
TEST_F(Loesen, WithoutAKeyToShowGivesTheErrorAndChangesNothing)
{
    struct Case
    {
        QString codeText;
        QAction *setting;
        QString message;
        QString fixedC; // typed into the cell under c first
    };
    // In Standard, digits, marks and umlauts are no code symbols, so there is nothing to search.
    // In Erweitert the full stops do count as symbols, but no key comes of them, hence the other
    // message.
    const Case cases[] = {
        {QStringLiteral("123, 456!\n\u00C4\u00D6"), ui().Standard,
         QStringLiteral("Im Codetext gibt es nichts zu lösen!"), QStringLiteral("Q")},
        {QStringLiteral("..."), ui().Erweitert,
         QStringLiteral("Für diesen Codetext wurde kein Schlüssel gefunden!"), QString()},
    };
    for (const Case &c : cases) {
        c.setting->trigger();
        ui().CodeBox->setPlainText(c.codeText);
        ui().Original->setPlainText(QStringLiteral("bleibt"));
        // The window is shared by both rounds, so the empty text of the second case also clears
        // the Q left by the first.
        ui().CTA->item(0, 2)->setText(c.fixedC);
        dialogs.messages.clear();

        ui().Loesen->trigger();

        // Must stop the test on failure, since the next lines index the first message.
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.codeText.toStdString() << " -> " << joined(*ui().CTA).toStdString();
        EXPECT_EQ(dialogs.messages[0].text, c.message);
        EXPECT_EQ(dialogs.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(ui().Original->toPlainText(), QStringLiteral("bleibt"));
        EXPECT_EQ(ui().CodeBox->toPlainText(), c.codeText);
        EXPECT_EQ(joined(*ui().CTA), c.fixedC);
    }
}

TEST_F(Loesen, HasItsShortcut)
{
    EXPECT_EQ(ui().Loesen->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
}

using FixedCells = WindowFixture;

bool looksFixed(const QTableWidgetItem &item)
{
    // Requires the three signs together, with the description exactly "fest". This is not the
    // opposite of looksFree: a cell that is bold but has no background is neither.
    return item.font().bold() && item.background().style() != Qt::NoBrush
           && item.data(Qt::AccessibleDescriptionRole).toString() == QStringLiteral("fest");
}

// Not fixed; a cell may still tell of a code character that stands twice.
bool looksFree(const QTableWidgetItem &item)
{
    return !item.font().bold() && item.background().style() == Qt::NoBrush
           && !item.data(Qt::AccessibleDescriptionRole).toString().contains(QStringLiteral("fest"));
}

TEST_F(FixedCells, TypingFixesAndEmptyingFrees)
{
    QTableWidgetItem &cell = *ui().CTA->item(0, 4);
    EXPECT_TRUE(looksFree(cell));
    cell.setText(QStringLiteral("X"));
    EXPECT_TRUE(w().codeTextRow().fixed()[4]);
    EXPECT_TRUE(looksFixed(cell));
    cell.setText(QString());
    EXPECT_FALSE(w().codeTextRow().fixed()[4]);
    EXPECT_TRUE(looksFree(cell));
}

TEST_F(FixedCells, RewritingCommandsFreeEveryCell)
{
    struct Command
    {
        const char *name;
        std::function<void(MonosubForm &, FakeDialogs &)> run;
    };
    const Command commands[] = {
        {"Neu", [](MonosubForm &w, FakeDialogs &) { w.Neu->trigger(); }},
        {"Zaehlen", [](MonosubForm &w, FakeDialogs &) { w.Zaehlen->trigger(); }},
        {"Codieren",
         [](MonosubForm &w, FakeDialogs &d) {
             w.Codieren->trigger();
             // Queued before Start is triggered, because trigger() runs the command to its end
             // before returning.
             d.inputAnswers.push_back(QStringLiteral("3"));
             w.Start->trigger();
             w.Decodieren->trigger();
         }},
        {"Freigeben", [](MonosubForm &w, FakeDialogs &) { w.Freigeben->trigger(); }},
    };
    for (const Command &command : commands) {
        SCOPED_TRACE(command.name);
        // Set up anew each round, since the command before may have changed the box and the row.
        // The first and last cells are used so that freeing only part of the row shows.
        ui().CodeBox->setPlainText(QStringLiteral("XYZ XYZ"));
        ui().CTA->item(0, 0)->setText(QStringLiteral("X"));
        ui().CTA->item(0, 25)->setText(QStringLiteral("Q"));
        ASSERT_TRUE(w().codeTextRow().fixed()[0] && w().codeTextRow().fixed()[25]);
        command.run(ui(), dialogs);
        for (int c = 0; c < 26; ++c) {
            EXPECT_FALSE(w().codeTextRow().fixed()[static_cast<std::size_t>(c)]) << c;
            EXPECT_TRUE(looksFree(*ui().CTA->item(0, c))) << c;
        }
    }
}

// Counterpart to the commands above: decoding reads the row without rewriting it, so the typed X
// stays fixed.
TEST_F(FixedCells, DecodingKeepsThemFixed)
{
    ui().CodeBox->setPlainText(QStringLiteral("XYZ"));
    ui().CTA->item(0, 0)->setText(QStringLiteral("X"));
    ui().Start->trigger();
    EXPECT_TRUE(w().codeTextRow().fixed()[0]);
}

TEST_F(FixedCells, ContextMenuHoldsAndFreesTheCellUnderTheMouse)
{
    ui().CTA->item(0, 7)->setText(QStringLiteral("K")); // typed, so fixed

    std::unique_ptr<QMenu> menu(w().codeTextRowView().contextMenu(7, ui().CTA));
    const QList<QAction *> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Festhalten"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Freigeben"));
    EXPECT_FALSE(items[0]->isEnabled());
    // Frees this one cell and keeps its K; being fixed and having content are separate.
    items[1]->trigger();
    EXPECT_FALSE(w().codeTextRow().fixed()[7]);
    EXPECT_EQ(ui().CTA->item(0, 7)->text(), QStringLiteral("K"));

    // A new menu is built because the old one was made for a fixed cell. reset() deletes the old
    // one, so the actions are fetched again and not taken from items.
    menu.reset(w().codeTextRowView().contextMenu(7, ui().CTA));
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    menu->actions()[0]->trigger();
    EXPECT_TRUE(w().codeTextRow().fixed()[7]);
    EXPECT_TRUE(looksFixed(*ui().CTA->item(0, 7)));
    EXPECT_FALSE(w().codeTextRow().fixed()[6]);
}

} // namespace

#include "WindowFixture.h"

#include "mainwindow/CodeTextRow.h"

#include <QAction>
#include <QMenu>

namespace {


const QString plainText = QStringLiteral(
    "am abend zog ein kalter wind ueber die felder, und die bauern trieben ihr vieh in die\n"
    "staelle. der alte mueller stand lange am fenster und sah den wolken nach, die schwer\n"
    "und grau ueber den huegeln hingen. morgen, so dachte er, wird es regnen, und dann muss\n"
    "das korn endlich herein sein, bevor der sturm kommt und alles verdirbt.");

class Loesen : public WindowFixture
{
protected:
    // Encodes the plain text through the window, then puts the coded text into
    // CodeBox for decoding, as one who received it would; returns the drawn alphabet.
    QStringList encodeThenLoadCoded(const QString &start)
    {
        encode(plainText, start);
        const QString coded = w().Original->toPlainText();
        const QStringList drawn = cells(*w().CTA);
        w().Neu->trigger();
        w().CodeBox->setPlainText(coded.toLower()); // read in capitals, as decoding does
        w().Decodieren->trigger();
        return drawn;
    }
};

// What decoding shows for a plain text: letters in lower case, the rest in capitals.
QString asDecoded(const QString &plain)
{
    QString out = plain;
    for (QChar &c : out) {
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            c = c.toUpper();
    }
    return out;
}

class SolvesWhatItEncoded : public Loesen, public testing::WithParamInterface<bool>
{
};

TEST_P(SolvesWhatItEncoded, AndDecodesAsStartDoes)
{
    const bool erweitert = GetParam();
    (erweitert ? w().Erweitert : w().Standard)->trigger();
    const QStringList drawn = encodeThenLoadCoded(QStringLiteral("4711"));
    const QString coded = w().CodeBox->toPlainText();
    w().Loesen->trigger();

    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(w().Original->toPlainText(), asDecoded(plainText));
    EXPECT_EQ(w().CodeBox->toPlainText(), coded.toUpper());
    EXPECT_EQ(w().LabelOriginal->text(), QStringLiteral("Original"));
    EXPECT_EQ(w().LabelCode->text(), QStringLiteral("codierte Daten"));
    EXPECT_EQ(joined(*w().KTA), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    for (int letter = 0; letter < 26; ++letter) {
        const bool used = plainText.contains(QChar('a' + letter));
        EXPECT_EQ(w().CTA->item(0, letter)->text(), used ? drawn[letter] : QString())
            << char('a' + letter);
    }
    EXPECT_TRUE(w().Decodieren->isChecked());
    EXPECT_EQ(w().Erweitert->isChecked(), erweitert);
}

INSTANTIATE_TEST_SUITE_P(Alphabets, SolvesWhatItEncoded, testing::Bool(),
                         [](const auto &info) {
                             return std::string(info.param ? "Erweitert" : "Standard");
                         });

TEST_F(Loesen, KeepsTheCellsTheUserTyped)
{
    const QStringList drawn = encodeThenLoadCoded(QStringLiteral("17"));

    // A wrong guess typed under "f": the code letter of "v".
    w().CTA->item(0, 'f' - 'a')->setText(drawn['v' - 'a']);
    ASSERT_TRUE(w().codeTextRow().fixed()['f' - 'a']);
    w().Loesen->trigger();

    EXPECT_EQ(w().CTA->item(0, 'f' - 'a')->text(), drawn['v' - 'a']);
    EXPECT_NE(w().CTA->item(0, 'v' - 'a')->text(), drawn['v' - 'a']);
    for (const char letter : {'a', 'd', 'e', 'n', 'r', 's'})
        EXPECT_EQ(w().CTA->item(0, letter - 'a')->text(), drawn[letter - 'a']) << letter;
    EXPECT_TRUE(w().codeTextRow().fixed()['f' - 'a']);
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
    const Case cases[] = {
        {QStringLiteral("123, 456!\n\u00C4\u00D6"), w().Standard,
         QStringLiteral("Im Codetext gibt es nichts zu lösen!"), QStringLiteral("Q")},
        {QStringLiteral("..."), w().Erweitert,
         QStringLiteral("Für diesen Codetext wurde kein Schlüssel gefunden!"), QString()},
    };
    for (const Case &c : cases) {
        c.setting->trigger();
        w().CodeBox->setPlainText(c.codeText);
        w().Original->setPlainText(QStringLiteral("bleibt"));
        w().CTA->item(0, 2)->setText(c.fixedC);
        dialogs.messages.clear();

        w().Loesen->trigger();

        ASSERT_EQ(dialogs.messages.size(), 1u) << c.codeText.toStdString() << " -> " << joined(*w().CTA).toStdString();
        EXPECT_EQ(dialogs.messages[0].text, c.message);
        EXPECT_EQ(dialogs.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(w().Original->toPlainText(), QStringLiteral("bleibt"));
        EXPECT_EQ(w().CodeBox->toPlainText(), c.codeText);
        EXPECT_EQ(joined(*w().CTA), c.fixedC);
    }
}

TEST_F(Loesen, HasItsShortcut)
{
    EXPECT_EQ(w().Loesen->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
}

using FixedCells = WindowFixture;

bool looksFixed(const QTableWidgetItem &item)
{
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
    QTableWidgetItem &cell = *w().CTA->item(0, 4);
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
        std::function<void(TMonosub &, FakeDialogs &)> run;
    };
    const Command commands[] = {
        {"Neu", [](TMonosub &w, FakeDialogs &) { w.Neu->trigger(); }},
        {"Zaehlen", [](TMonosub &w, FakeDialogs &) { w.Zaehlen->trigger(); }},
        {"Codieren",
         [](TMonosub &w, FakeDialogs &d) {
             w.Codieren->trigger();
             d.inputAnswers.push_back(QStringLiteral("3"));
             w.Start->trigger();
             w.Decodieren->trigger();
         }},
        {"Freigeben", [](TMonosub &w, FakeDialogs &) { w.Freigeben->trigger(); }},
    };
    for (const Command &command : commands) {
        SCOPED_TRACE(command.name);
        w().CodeBox->setPlainText(QStringLiteral("XYZ XYZ"));
        w().CTA->item(0, 0)->setText(QStringLiteral("X"));
        w().CTA->item(0, 25)->setText(QStringLiteral("Q"));
        ASSERT_TRUE(w().codeTextRow().fixed()[0] && w().codeTextRow().fixed()[25]);
        command.run(w(), dialogs);
        for (int c = 0; c < 26; ++c) {
            EXPECT_FALSE(w().codeTextRow().fixed()[static_cast<std::size_t>(c)]) << c;
            EXPECT_TRUE(looksFree(*w().CTA->item(0, c))) << c;
        }
    }
}

TEST_F(FixedCells, DecodingKeepsThemFixed)
{
    w().CodeBox->setPlainText(QStringLiteral("XYZ"));
    w().CTA->item(0, 0)->setText(QStringLiteral("X"));
    w().Start->trigger();
    EXPECT_TRUE(w().codeTextRow().fixed()[0]);
}

TEST_F(FixedCells, ContextMenuHoldsAndFreesTheCellUnderTheMouse)
{
    w().CTA->item(0, 7)->setText(QStringLiteral("K")); // typed, so fixed

    std::unique_ptr<QMenu> menu(w().codeTextRow().contextMenu(7, w().CTA));
    const QList<QAction *> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Festhalten"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Freigeben"));
    EXPECT_FALSE(items[0]->isEnabled());
    items[1]->trigger();
    EXPECT_FALSE(w().codeTextRow().fixed()[7]);
    EXPECT_EQ(w().CTA->item(0, 7)->text(), QStringLiteral("K"));

    menu.reset(w().codeTextRow().contextMenu(7, w().CTA));
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    menu->actions()[0]->trigger();
    EXPECT_TRUE(w().codeTextRow().fixed()[7]);
    EXPECT_TRUE(looksFixed(*w().CTA->item(0, 7)));
    EXPECT_FALSE(w().codeTextRow().fixed()[6]);
}

} // namespace

/*
 * Tests the main window from the outside: a test sets up text, order or menu state through the
 * widgets, triggers an action, and compares what the widgets show afterwards. Message boxes and
 * modal windows go through `dialogs`, where a test puts the answers before the action and reads
 * the recorded messages after it. State carries from step to step within a test, so the order of
 * the triggers matters. The two letter orders below tie the tests together, since the window
 * starts with the German one and counting assigns code letters by them.
 */
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Both orders hold each letter A to Z once, and the position is a rank: the most frequent code
// character is expected in the cell of the first letter, the next one in the cell of the second.
// Changing the first letters of an order therefore also changes the cells the count tests expect.
const QString german = QStringLiteral("ENRISTDHAULCGMOBZWFKVPJYQX");
const QString english = QStringLiteral("EAOIDHNRSTUYCFGLMWBKPQXZJV");

using MainWindow = WindowFixture;

TEST_F(MainWindow, StartState)
{
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Häufigkeitsanalyse für Monosubstitution"));
    // The size is taken from the central widget, not from the window, so the height of the menu
    // bar does not enter into it.
    EXPECT_EQ(w().centralWidget()->size(), QSize(626, 579));
    EXPECT_EQ(w().minimumSize(), w().maximumSize()); // not resizable
    EXPECT_FALSE(w().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w().windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(w().centralWidget()->palette().color(QPalette::Window), QColor(0, 128, 0));

    EXPECT_EQ(joined(*ui().KTA), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(joined(*ui().CTA), QString());
    EXPECT_EQ(ui().EditH->text(), german);
    EXPECT_EQ(ui().EditH->maxLength(), 26);
    EXPECT_EQ(ui().LabelS->text(), QStringLiteral("Häufigkeit im Deutschen"));
    EXPECT_EQ(ui().LabelCode->text(), QStringLiteral("codierte Daten"));
    EXPECT_EQ(ui().LabelOriginal->text(), QStringLiteral("Original"));
    EXPECT_TRUE(ui().CodeBox->toPlainText().isEmpty());
    EXPECT_FALSE(ui().CodeBox->isReadOnly());
    EXPECT_TRUE(ui().Original->isReadOnly());
    EXPECT_TRUE(ui().Ausgabe->isReadOnly());
    EXPECT_EQ(ui().CodeBox->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(ui().Ausgabe->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // QFontInfo describes the font that was really found, while QFont would only repeat what was
    // requested. A fallback to a proportional font therefore fails here.
    EXPECT_TRUE(QFontInfo(ui().Ausgabe->font()).fixedPitch());
    // The user can edit the cells of `CTA` but not those of `KTA`; both rows still take text from
    // the program.
    EXPECT_EQ(ui().KTA->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_NE(ui().CTA->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(ui().Standard->isChecked());
    EXPECT_TRUE(ui().Decodieren->isChecked());
    EXPECT_TRUE(ui().Deutsch->isChecked());
}

// Every control lies inside the client area, none covers another, and every
// label is wide enough for its whole caption.
TEST_F(MainWindow, ControlsFitWithoutCoveringEachOther)
{
    QWidget *const controls[] = {ui().LabelCode, ui().LabelOriginal, ui().CodeBox, ui().Original,
                                 ui().LabelS,    ui().EditH,         ui().LabelK,  ui().KTA,
                                 ui().LabelC,    ui().CTA,           ui().LabelAusgabe,
                                 ui().Ausgabe};
    // `rect()` is in the central widget's own coordinates, the same ones in which its direct
    // children report `geometry()`. The parent check in the loop is what makes the comparisons
    // below valid: a control nested deeper would report its position relative to something else.
    const QRect client = w().centralWidget()->rect();
    for (QWidget *widget : controls) {
        const std::string name = widget->objectName().toStdString();
        EXPECT_EQ(widget->parentWidget(), w().centralWidget()) << name;
        EXPECT_TRUE(client.contains(widget->geometry())) << name;
        for (QWidget *other : controls) {
            if (other != widget) {
                EXPECT_FALSE(widget->geometry().intersects(other->geometry()))
                    << name << " covers " << other->objectName().toStdString();
            }
        }
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()))
                << name;
        }
        EXPECT_TRUE(widget->font().bold()) << name;
        // Looking the name up must lead back to the same widget, so an empty or duplicate object
        // name that finds another widget first fails here.
        EXPECT_EQ(w().findChild<QWidget *>(widget->objectName()), widget);
        // Only controls that can take the focus need an accessible name; plain labels are let
        // through.
        if (widget->focusPolicy() != Qt::NoFocus) {
            EXPECT_FALSE(widget->accessibleName().isEmpty()) << name;
        }
    }
    EXPECT_EQ(ui().LabelAusgabe->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    for (QTableWidget *row : {ui().KTA, ui().CTA}) {
        EXPECT_EQ(row->columnCount(), 26);
        EXPECT_EQ(row->rowCount(), 1);
        EXPECT_TRUE(row->showGrid());
        EXPECT_FALSE(row->horizontalHeader()->isVisible());
        EXPECT_EQ(row->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
}

TEST_F(MainWindow, TabFollowsTheFocusOrder)
{
    w().activateWindow();
    // Qt reports no focus widget while the application has no active window, so the test stops
    // here rather than send keys to a null widget in the loop.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    ui().EditH->setFocus();
    const QWidget *order[] = {ui().EditH, ui().Ausgabe, ui().KTA, ui().CTA, ui().CodeBox,
                              ui().Original};
    // The focus is checked before Tab is pressed, so the first pass tests `setFocus()` itself and
    // the Tab after `Original` lands unchecked. One press has to leave each control, including the
    // tables and text boxes, where Tab can otherwise move between cells or insert a tab character.
    for (const QWidget *expected : order) {
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

TEST_F(MainWindow, MenuTree)
{
    QStringList tree;
    for (QAction *entry : w().menuBar()->actions()) {
        // A menu's entry in the bar has no object name of its own, so the name comes from the
        // menu. An entry without a menu, such as `Zaehlen`, must have a name, or `menu()` would be
        // null here.
        QString line = entry->objectName().isEmpty() ? entry->menu()->objectName()
                                                     : entry->objectName();
        line += QLatin1Char('=') + entry->text();
        if (QMenu *menu = entry->menu()) {
            for (QAction *item : menu->actions()) {
                // Items are written as name, colon and caption, with a star when checked, as in
                // `Standard:&Standard*`. A separator adds its name alone, as `TrennlinieD` does.
                line += QLatin1Char(' ') + item->objectName();
                if (!item->isSeparator())
                    line += QLatin1Char(':') + item->text() + (item->isChecked() ? "*" : "");
            }
        }
        tree << line;
    }
    // One comparison covers names, captions with their mnemonics, order and default check marks,
    // so a new, moved or renamed menu item has to be entered here too.
    EXPECT_EQ(tree, (QStringList{
                        "Datei=&Datei Neu:&Neu Laden:&Laden Speichern:&Speichern TrennlinieD "
                        "Beenden:&Beenden",
                        "Alphabet=&Alphabet Standard:&Standard* Erweitert:&Erweitert",
                        "VArt=&Verschlüsselungsart Decodieren:&Decodieren* Codieren:&Codieren",
                        "Landessprache=&Landessprache Deutsch:&Deutsch* Englisch:&Englisch "
                        "Sprache_fr:&Französisch Sprache_es:&Spanisch Sprache_it:&Italienisch "
                        "Sprache_nl:&Niederländisch Sprache_pt:&Portugiesisch "
                        "Sprache_sv:S&chwedisch Sprache_pl:P&olnisch",
                        "Zaehlen=&Zählen",
                        "Start=&Start",
                        "Extras=E&xtras Loesen:Automatisch &lösen Tipp:Einen &Buchstaben verraten Freigeben:Alle Zellen &freigeben "
                        "TrennlinieX1 Diagramm:&Häufigkeitsdiagramm Wortmuster:Wort&muster… TrennlinieX2 "
                        "SchluesselwortCodieren:Mit &Schlüsselwort codieren… "
                        "UmlauteUmschreiben:&Umlaute umschreiben (ä → ae, ö → oe, ü → ue, ß → ss) "
                        "Arbeitsblatt:&Arbeitsblatt drucken… "
                        "ArbeitsblattPdf:Arbeitsblatt als &PDF speichern… "
                        "Loesungsblatt:Lösungsbla&tt drucken… "
                        "LoesungsblattPdf:Lösungsblatt als P&DF speichern… TrennlinieX4 "
                        "SitzungOeffnen:Sitzung &öffnen… SitzungSpeichern:Sitzung spei&chern… "
                        "TrennlinieX3 "
                        "Rueckgaengig:&Rückgängig Wiederholen:&Wiederholen",
                        "Hilfe=&Hilfe Handbuch:&Handbuch Tips:&Tips TrennlinieH Info:&Info",
                    }));
    EXPECT_EQ(w().menuBar()->objectName(), QStringLiteral("MainMenu"));
}

// A trigger may move the check mark only within its own group. `Erweitert` stays checked from the
// first step so that `Codieren` can be seen to leave it alone.
TEST_F(MainWindow, RadioPairsAreIndependent)
{
    ui().Erweitert->trigger();
    EXPECT_TRUE(ui().Erweitert->isChecked());
    EXPECT_FALSE(ui().Standard->isChecked());
    EXPECT_TRUE(ui().Decodieren->isChecked());
    EXPECT_TRUE(ui().Deutsch->isChecked());

    ui().Codieren->trigger();
    EXPECT_TRUE(ui().Codieren->isChecked());
    EXPECT_FALSE(ui().Decodieren->isChecked());
    EXPECT_TRUE(ui().Erweitert->isChecked());

    ui().Standard->trigger();
    ui().Standard->trigger(); // checking the checked item keeps it checked
    EXPECT_TRUE(ui().Standard->isChecked());
    EXPECT_FALSE(ui().Erweitert->isChecked());
    EXPECT_TRUE(ui().Codieren->isChecked());
    // Switching the direction changes no labels before Start.
    EXPECT_EQ(ui().LabelCode->text(), QStringLiteral("codierte Daten"));
}

TEST_F(MainWindow, LanguageSwitchRewritesTheOrderEvenWhenChecked)
{
    ui().EditH->setText(QStringLiteral("ABC"));
    // `Deutsch` is checked already, so this trigger changes no check state and emits no `toggled`.
    // The order is rewritten only if the window reacts to the trigger itself.
    ui().Deutsch->trigger();
    EXPECT_EQ(ui().EditH->text(), german);

    ui().Englisch->trigger();
    EXPECT_TRUE(ui().Englisch->isChecked());
    EXPECT_FALSE(ui().Deutsch->isChecked());
    EXPECT_EQ(ui().EditH->text(), english);
    EXPECT_EQ(ui().LabelS->text(), QStringLiteral("Häufigkeit im Englischen"));

    // A complete order of 26 letters is replaced just as the short "ABC" was, so the rewrite does
    // not depend on the length.
    ui().EditH->setText(QStringLiteral("ZYXWVUTSRQPONMLKJIHGFEDCBA"));
    ui().Englisch->trigger();
    EXPECT_EQ(ui().EditH->text(), english);
}

TEST_F(MainWindow, NeuEmptiesTheWorkspaceAndKeepsTheRest)
{
    // Everything gets a value unlike its start value first, otherwise neither the emptying nor the
    // keeping would show.
    ui().CodeBox->setPlainText(QStringLiteral("ABC"));
    ui().Original->setPlainText(QStringLiteral("abc"));
    ui().Ausgabe->setPlainText(QStringLiteral("report"));
    rewriteRow(QStringLiteral("QWERTZUIOPASDFGHJKLYXCVBNM"));
    // The English order stands here while `Deutsch` is still checked, so a reset to the checked
    // language's order would be noticed below.
    ui().EditH->setText(english);
    ui().LabelCode->setText(QStringLiteral("Original"));
    ui().Erweitert->trigger();

    ui().Neu->trigger();
    EXPECT_TRUE(ui().CodeBox->toPlainText().isEmpty());
    EXPECT_TRUE(ui().Original->toPlainText().isEmpty());
    EXPECT_TRUE(ui().Ausgabe->toPlainText().isEmpty());
    EXPECT_EQ(joined(*ui().CTA), QString());
    EXPECT_EQ(joined(*ui().KTA), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(ui().EditH->text(), english);
    EXPECT_EQ(ui().LabelCode->text(), QStringLiteral("Original"));
    EXPECT_TRUE(ui().Erweitert->isChecked());
}

TEST_F(MainWindow, CountWritesReportAndProposal)
{
    QTest::keyClicks(ui().CodeBox, QStringLiteral("EEN NEE"));
    ui().Zaehlen->trigger();
    // The entries follow each other without a line break, highest count first. The blank in "EEN
    // NEE" is not counted under `Standard`, which leaves four E and two N.
    EXPECT_EQ(ui().Ausgabe->toPlainText(),
              QStringLiteral("Das Zeichen E kommt      4 mal vor     "
                             "Das Zeichen N kommt      2 mal vor     "));
    // A cell's index is the plain letter's distance from A: 4 for E and 13 for N. The German order
    // starts with E and N, so the two code letters land on themselves and the other 24 cells stay
    // empty.
    QStringList expected(26, QString());
    expected['E' - 'A'] = QStringLiteral("E");
    expected['N' - 'A'] = QStringLiteral("N");
    EXPECT_EQ(cells(*ui().CTA), expected);
    EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("EEN NEE")); // counting changes nothing
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainWindow, CountWithErweitertGivesTheBlankACell)
{
    ui().Erweitert->trigger();
    ui().CodeBox->setPlainText(QStringLiteral("A B C"));
    ui().Zaehlen->trigger();
    // Two blanks against one each of A, B and C make the blank the most frequent character, so it
    // takes the cell of E, the first letter of the order.
    EXPECT_EQ(ui().CTA->item(0, 'E' - 'A')->text(), QStringLiteral(" "));
    // Only the start is compared, because A, B and C tie and their order is left open.
    EXPECT_TRUE(ui().Ausgabe->toPlainText().startsWith(
        QStringLiteral("Das Zeichen   kommt      2 mal vor     ")));
}

TEST_F(MainWindow, CountWithAShortOrderRestoresTheCheckedLanguage)
{
    // English is chosen because it is not the start language: falling back to German would go
    // unnoticed otherwise.
    ui().Englisch->trigger();
    ui().EditH->setText(QStringLiteral("EAOIDHNRSTUYCFGLMWBKPQXZJ")); // 25 letters
    ui().CodeBox->setPlainText(QStringLiteral("QQQX"));
    ui().Zaehlen->trigger();
    EXPECT_EQ(ui().EditH->text(), english);
    EXPECT_EQ(ui().CTA->item(0, 'E' - 'A')->text(), QStringLiteral("Q"));
    // With Q counted three times and X once, X goes to the second letter of the order. That is A
    // in English but N in German, so this cell shows that the count used the restored order.
    EXPECT_EQ(ui().CTA->item(0, 'A' - 'A')->text(), QStringLiteral("X"));
}

TEST_F(MainWindow, CountWithAMissingLetterReportsItAndLeavesTheResultsEmpty)
{
    ui().CodeBox->setPlainText(QStringLiteral("ABC"));
    ui().Ausgabe->setPlainText(QStringLiteral("old report"));
    rewriteRow(QStringLiteral("QWERTZUIOPASDFGHJKLYXCVBNM"));
    // The length is still 26, with E standing twice, so the order is not replaced as a short one
    // is but reported.
    const QString typed = QStringLiteral("ENRISTDHAULCGMOBZWFKVPJYQE"); // X missing
    ui().EditH->setText(typed);

    ui().Zaehlen->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("das X fehlt!"));
    EXPECT_EQ(dialogs.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
    // The message appears while the wait cursor of the count is still set.
    EXPECT_EQ(dialogs.messages[0].cursor, Qt::WaitCursor);
    EXPECT_TRUE(ui().Ausgabe->toPlainText().isEmpty());
    EXPECT_EQ(joined(*ui().CTA), QString());
    EXPECT_EQ(ui().EditH->text(), typed);
}

TEST_F(MainWindow, CloseAsksAndNeinKeepsEverything)
{
    ui().CodeBox->setPlainText(QStringLiteral("KEEP"));
    dialogs.messageAnswers = {MessageAnswer::No};
    EXPECT_FALSE(w().close());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("KEEP"));
    // A second message would mean that the goodbye was said despite the No.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Willst du wirklich beenden?"));
    EXPECT_EQ(dialogs.messages[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
}

TEST_F(MainWindow, BeendenWithJaSaysGoodbyeAndCloses)
{
    dialogs.messageAnswers = {MessageAnswer::Yes};
    ui().Beenden->trigger();
    EXPECT_FALSE(w().isVisible());
    // The first message is the question, the second the goodbye, which has only an OK button and
    // needs no scripted answer.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, QStringLiteral("Die Zählerei hat ein Ende."));
    EXPECT_EQ(dialogs.messages[1].kind, MessageKind::Information);
    EXPECT_EQ(dialogs.messages[1].buttons, MessageButtons::Ok);
}

TEST_F(MainWindow, HelpItemsShowTheirWindowsModally)
{
    ui().Tips->trigger();
    ui().Info->trigger();
    EXPECT_EQ(dialogs.modalWindows, (std::vector<QString>{"RegelnBox", "InfoBox"}));
}

} // namespace

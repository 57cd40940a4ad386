// The puzzle is one document: the worksheet never shows the answer, a
// decoding follows every change of the row, a choice never leaves a
// conflict, the cells' looks stay visible under the focus, typing fixes,
// and a new text drops the old one's results.
#include "PdfText.h"
#include "TestFiles.h"
#include "WindowFixture.h"

#include "analysis/Decoding.h"
#include "chartwindow/HaeufigkeitsDiagramm.h"
#include "mainwindow/Wortmuster.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>

#include <cmath>
#include <functional>

namespace {

class PuzzleInStep : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        activateMainWindow();
    }
    std::size_t column(char letter) { return static_cast<std::size_t>(letter - 'a'); }
    void chooseFromMenu(char letter, const QString &name)
    {
        std::unique_ptr<QMenu> menu(w().codeTextRowView().contextMenu(column(letter), ui().CTA));
        QAction *action = menu->findChild<QAction *>(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        action->trigger();
    }
    int unsureCount()
    {
        int count = 0;
        for (std::size_t c = 0; c < 26; ++c)
            count += w().codeTextRow().isUnsure(c);
        return count;
    }
    // A red cell, as the user sees it: "Q steht auch in Zelle b".
    bool anyConflict()
    {
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            if (cell(letter).toolTip().contains(QStringLiteral("steht auch in Zelle")))
                return true;
        }
        return false;
    }
    // What the cell's tooltip offers instead: "auch möglich: K, W".
    QStringList offered(char letter)
    {
        const QString tip = cell(letter).toolTip();
        if (!tip.startsWith(QStringLiteral("auch möglich: ")))
            return {};
        return tip.mid(14).split(QStringLiteral(", "));
    }
    QString worksheetText()
    {
        const QString file = folder.filePath(QStringLiteral("blatt.pdf"));
        QFile::remove(file);
        dialogs.fileAnswers.push_back(file);
        ui().ArbeitsblattPdf->trigger();
        return testsupport::squeezed(testsupport::pdfText(file));
    }

    QTemporaryDir folder;
};

const QString plain = QStringLiteral("Treffpunkt morgen um acht am alten Bahnhof");

// Whatever comes after an encoding, the sheet holds the code text, never the plain text.
TEST_F(PuzzleInStep, TheWorksheetIsNeverTheAnswer)
{
    struct Case
    {
        const char *between;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"Start under Decodieren",
         [this] {
             ui().Decodieren->trigger();
             ui().Start->trigger();
         }},
        {"a change of mode", [this] { ui().Decodieren->trigger(); }},
        {"undo", [this] { ui().Rueckgaengig->trigger(); }},
        {"undo, then Start under Decodieren",
         [this] {
             ui().Rueckgaengig->trigger();
             ui().Decodieren->trigger();
             ui().Start->trigger();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.between);
        ui().Neu->trigger();
        ui().Decodieren->trigger();
        ui().CodeBox->setPlainText(plain);
        dialogs.inputAnswers.push_back(QStringLiteral("Kryptologie"));
        ui().SchluesselwortCodieren->trigger();
        // A keyword encoding leaves the window as Start with Codieren does.
        EXPECT_TRUE(ui().Codieren->isChecked());
        EXPECT_EQ(ui().LabelCode->text(), QStringLiteral("Original"));
        const QString codeText = testsupport::squeezed(ui().Original->toPlainText());
        ASSERT_FALSE(codeText.isEmpty());
        c.act();
        const QString sheet = worksheetText();
        EXPECT_TRUE(sheet.contains(codeText.left(10))) << sheet.left(400).toStdString();
        EXPECT_FALSE(sheet.contains(QStringLiteral("TREFFPUNKT")));
        EXPECT_FALSE(sheet.contains(QStringLiteral("BAHNHOF")));
    }
    // After Neu there is no code text: the sheet says so.
    ui().Neu->trigger();
    dialogs.messages.clear();
    ui().ArbeitsblattPdf->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Es gibt noch keinen Geheimtext")));
}

// Once the right box shows a decoding, every change of the row decodes again.
TEST_F(PuzzleInStep, TheDecodingFollowsEveryChangeOfTheRow)
{
    ui().CodeBox->setPlainText(codedGermanOpening());
    ui().Zaehlen->trigger();
    ui().Start->trigger();
    ASSERT_EQ(ui().Original->toPlainText(), decodedByRow());

    const auto inStep = [this](const char *what) {
        EXPECT_EQ(ui().Original->toPlainText(), decodedByRow()) << what;
    };
    cell('e').setText(QStringLiteral("T"));
    inStep("a typed cell");
    Cells alternatives;
    alternatives[1] = u"Q";
    w().codeTextRow().markUnsure({false, true}, alternatives);
    chooseFromMenu('b', QStringLiteral("StattdessenQ"));
    inStep("Stattdessen");
    chooseFromMenu('b', QStringLiteral("Zellefreigeben"));
    inStep("Freigeben");
    chooseFromMenu('c', QStringLiteral("Festhalten"));
    inStep("Festhalten");
    ui().Rueckgaengig->trigger();
    inStep("undo");
    ui().Rueckgaengig->trigger();
    ui().Rueckgaengig->trigger();
    inStep("undo of the choice");
    ui().Wiederholen->trigger();
    inStep("redo");

    ui().Wortmuster->trigger();
    TWortmuster &words = *w().wortmuster();
    words.setCodeWord(QStringLiteral("RTK")); // "der" under the alphabet the fixture codes with
    ASSERT_GT(words.PassendeWoerter->count(), 0);
    words.PassendeWoerter->setCurrentRow(0);
    emit words.PassendeWoerter->itemActivated(words.PassendeWoerter->item(0));
    EXPECT_TRUE(w().codeTextRow().fixed()[column(words.PassendeWoerter->item(0)->text()[0].toLatin1())]);
    inStep("a word pattern");
}

// "Stattdessen K" where K stands in another cell swaps the two: no conflict,
// decoded again, and the status bar counts the orange cells.
TEST_F(PuzzleInStep, StattdessenSwapsAndTheStatusBarFollows)
{
    ui().CodeBox->setPlainText(QStringLiteral("XQX QZ"));
    ui().Loesen->trigger();
    std::size_t unsure = 26;
    for (std::size_t c = 0; c < 26 && unsure == 26; ++c) {
        if (w().codeTextRow().isUnsure(c) && !offered(static_cast<char>('a' + c)).isEmpty())
            unsure = c;
    }
    ASSERT_LT(unsure, 26u) << "the search is sure of every cell of so short a text";
    ASSERT_FALSE(anyConflict());
    const Text before = w().codeTextRow().cells()[unsure];
    const Text instead = toText(offered(static_cast<char>('a' + unsure)).front());
    std::optional<std::size_t> holder;
    for (std::size_t c = 0; c < 26; ++c) {
        if (w().codeTextRow().cells()[c] == instead)
            holder = c;
    }

    chooseFromMenu(static_cast<char>('a' + unsure),
                   QStringLiteral("Stattdessen") + toQString(instead));
    EXPECT_EQ(w().codeTextRow().cells()[unsure], instead);
    EXPECT_TRUE(w().codeTextRow().fixed()[unsure]);
    if (holder) {
        EXPECT_EQ(w().codeTextRow().cells()[*holder], before) << "the other cell takes the old one";
    }
    EXPECT_FALSE(anyConflict());
    EXPECT_EQ(ui().Original->toPlainText(), decodedByRow());
    const int orange = unsureCount();
    const QString expected = orange == 0   ? QStringLiteral("Keine Zelle unsicher")
                             : orange == 1 ? QStringLiteral("1 Zelle unsicher (orange)")
                                           : QStringLiteral("%1 Zellen unsicher (orange)").arg(orange);
    EXPECT_EQ(ui().Statuszeile->currentMessage(), expected);

    ui().Rueckgaengig->trigger(); // undo drops every mark
    EXPECT_EQ(ui().Statuszeile->currentMessage(), QStringLiteral("Keine Zelle unsicher"));
}

// Typing the character a cell holds fixes it, as any typing does.
TEST_F(PuzzleInStep, TypingTheCharacterACellHoldsFixesIt)
{
    rewriteRow(QStringLiteral("QWERTZUIOPASDFGHJKLYXCVBNM"));
    ui().CTA->setFocus();
    ui().CTA->setCurrentItem(&cell('e'));
    ui().CTA->editItem(&cell('e'));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("T")); // what the cell holds
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the editor is closed after the key
    EXPECT_EQ(cell('e').text(), QStringLiteral("T"));
    EXPECT_TRUE(w().codeTextRow().fixed()[column('e')]);
    EXPECT_TRUE(cell('e').font().bold());
}

// The colours under the focus: the current cell of the focused row, and
// the current and selected cell once the focus is elsewhere.
TEST_F(PuzzleInStep, ACurrentOrSelectedCellKeepsItsLook)
{
    rewriteRow(QStringLiteral("QWERTZUIOPASDFGHJKLYXCVBNM"));
    w().codeTextRow().markUnsure({false, false, true}, {});
    const auto pixels = [this](char letter) {
        const QImage image = ui().CTA->viewport()->grab().toImage();
        const QRect rect = ui().CTA->visualItemRect(&cell(letter));
        int orange = 0;
        int frame = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = image.pixelColor(x * image.width() / ui().CTA->viewport()->width(),
                                                  y * image.height() / ui().CTA->viewport()->height());
                orange += c.red() > 140 && c.green() > 30 && c.green() < 130 && c.blue() < 80;
                frame += c.red() < 30 && c.green() < 70 && c.blue() > 110;
            }
        }
        return std::pair{orange, frame};
    };
    ui().CTA->setFocus();
    ui().CTA->setCurrentItem(&cell('c'));
    cell('c').setSelected(true);
    QApplication::processEvents();
    const auto [orangeFocused, frameFocused] = pixels('c');
    EXPECT_GT(orangeFocused, 0) << "the unsure cell is orange while it is current";
    EXPECT_GT(frameFocused, 0) << "the current cell of the focused row has a frame";
    EXPECT_EQ(pixels('d').second, 0) << "only the current cell";
    // The frame stands out from the white cell at least 3:1.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            v /= 255;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const QImage image = ui().CTA->viewport()->grab().toImage();
    const QRect rect = ui().CTA->visualItemRect(&cell('c'));
    const double scale = double(image.width()) / ui().CTA->viewport()->width();
    const QColor frame = image.pixelColor(int((rect.left() + 1) * scale), int(rect.center().y() * scale));
    EXPECT_GE((1.05) / (luminance(frame) + 0.05), 3.0) << frame.name().toStdString();

    ui().CodeBox->setFocus();
    QApplication::processEvents();
    const auto [orangeAway, frameAway] = pixels('c');
    EXPECT_GT(orangeAway, 0) << "and stays orange with the focus elsewhere";
    EXPECT_EQ(frameAway, 0);

    // The count shows its current line while it has the focus, and only then.
    ui().CodeBox->setPlainText(QStringLiteral("XQX QZ"));
    ui().Zaehlen->trigger();
    ui().Ausgabe->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(ui().Ausgabe->extraSelections().size(), 1);
    EXPECT_EQ(ui().Ausgabe->extraSelections()[0].format.background().color(), QColor(0, 40, 150));
    ui().CodeBox->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(ui().Ausgabe->extraSelections().isEmpty());
}

// Laden starts a new text: nothing of the old one's decoding or counts stays.
TEST_F(PuzzleInStep, LadenDropsTheOldTextsResults)
{
    ui().CodeBox->setPlainText(codedGermanOpening());
    ui().Diagramm->trigger();
    ui().Zaehlen->trigger();
    ui().Start->trigger();
    ASSERT_FALSE(ui().Original->toPlainText().isEmpty());
    THaeufigkeitsDiagramm &chart = *w().diagramm();
    ASSERT_NE(chart.ZeichenSeite->currentWidget(), static_cast<QWidget *>(chart.Hinweis));
    const QString file = folder.filePath(QStringLiteral("neu.txt"));
    testsupport::putFile(file.toStdString(), "GANZ ANDERER TEXT\n");
    dialogs.fileAnswers = {file};
    ui().Laden->trigger();
    EXPECT_EQ(ui().Original->toPlainText(), QString());
    EXPECT_EQ(ui().Ausgabe->toPlainText(), QString());
    EXPECT_EQ(chart.ZeichenSeite->currentWidget(), static_cast<QWidget *>(chart.Hinweis));
    // And Speichern has nothing of the old solution to write.
    cell('a').setText(QStringLiteral("A"));
    EXPECT_EQ(ui().Original->toPlainText(), QString()) << "no decoding to follow";
}

} // namespace

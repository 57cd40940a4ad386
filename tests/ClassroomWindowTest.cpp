/*
 * Checks the classroom functions: encoding with a keyword or a shift, and the worksheet as PDF or
 * print. The encoding tests queue an answer for the input dialog and compare the cells, both
 * boxes, the labels and the undo stack. The worksheet tests let the window write a PDF into a
 * temporary folder and read it back as text, with pdfinfo for the page size. The second fixture
 * makes long code texts to test the page limit, the progress and cancelling.
 */
#include "PdfText.h"
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUndoStack>

namespace {

class Classroom : public WindowFixture
{
protected:
    // The answer goes into the queue before the trigger, because the dialog is answered while the
    // action runs. An empty optional stands for Abbrechen.
    void encodeWithKeyword(const QString &plain, const std::optional<QString> &answer)
    {
        ui().CodeBox->setPlainText(plain);
        dialogs.inputAnswers.push_back(answer);
        ui().SchluesselwortCodieren->trigger();
    }

    static QString pdfText(const QString &path) { return testsupport::pdfText(path); }
    static QString squeezed(const QString &text) { return testsupport::squeezed(text); }
    // What pdfinfo says of the file, "Pages:" and "Page size:" among it.
    static QString pdfInfo(const QString &path)
    {
        QProcess pdfinfo;
        pdfinfo.start(QStringLiteral("pdfinfo"), {path});
        // Also false when pdfinfo can't be started. The text returned then lacks "(A4)", so the
        // check on the page size fails instead of passing unnoticed.
        if (!pdfinfo.waitForFinished(30000))
            return QStringLiteral("pdfinfo failed");
        return QString::fromUtf8(pdfinfo.readAllStandardOutput());
    }

    QTemporaryDir folder;
};

TEST_F(Classroom, EncodesWithAKeywordAsStartEncodesAndUndoesInOneStep)
{
    ui().Erweitert->trigger(); // keyword alphabets are capitals whatever the setting
    rewriteRow(QStringLiteral("QWERTZUIOPASDFGHJKLYXCVBNM"));
    ui().CTA->item(0, 1)->setText(QStringLiteral("P")); // a fixed cell, freed by encoding
    // Taken after the hand edit, so the single undo below has to bring back that edit too, along
    // with the fixed mark of column 1.
    const QStringList before = cells(*ui().CTA);

    encodeWithKeyword(QStringLiteral("Hallo Welt"), QStringLiteral("Kryptologie"));

    ASSERT_EQ(dialogs.inputs.size(), 1u);
    EXPECT_EQ(dialogs.inputs[0].caption, QStringLiteral("Schlüsselwort"));
    EXPECT_EQ(dialogs.inputs[0].prompt,
              QStringLiteral("Gib ein Schlüsselwort oder eine Verschiebung (1–25) ein"));
    EXPECT_TRUE(dialogs.errorBoxes.empty());
    // The keyword's letters come first, each once, so the second O of Kryptologie is dropped:
    // KRYPTOLGIE. The 16 letters left over follow in alphabetical order.
    EXPECT_EQ(joined(*ui().CTA), QStringLiteral("KRYPTOLGIEABCDFHJMNQSUVWXZ"));
    EXPECT_EQ(joined(*ui().KTA), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    // h→G, a→K, l→B, o→F, w→V, e→T, t→Q
    EXPECT_EQ(ui().Original->toPlainText(), QStringLiteral("GKBBF VTBQ"));
    // The plain text stays in its box but in small letters, while the code text goes to the other
    // box; the two labels change to match.
    EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("hallo welt"));
    EXPECT_EQ(ui().LabelCode->text(), QStringLiteral("Original"));
    EXPECT_EQ(ui().LabelOriginal->text(), QStringLiteral("codierte Daten"));
    for (bool fixed : w().codeTextRow().fixed())
        EXPECT_FALSE(fixed);

    ui().Rueckgaengig->trigger();
    EXPECT_EQ(cells(*ui().CTA), before);
    EXPECT_TRUE(w().codeTextRow().fixed()[1]);
}

TEST_F(Classroom, EncodesWithAShift)
{
    encodeWithKeyword(QStringLiteral("abc xyz"), QStringLiteral("3"));
    // Shifted by 3, a becomes D; x passes the end of the alphabet and becomes A.
    EXPECT_EQ(joined(*ui().CTA), QStringLiteral("DEFGHIJKLMNOPQRSTUVWXYZABC"));
    EXPECT_EQ(ui().Original->toPlainText(), QStringLiteral("DEF ABC"));
}

TEST_F(Classroom, AnythingElseOrCancellingChangesNothing)
{
    // A known text in the result box and a known row make an unwanted write visible.
    ui().Original->setPlainText(QStringLiteral("bleibt"));
    rewriteRow(QStringLiteral("QWERTZUIOPASDFGHJKLYXCVBNM"));
    const int steps = w().codeTextRow().undoStack().count();
    // Nothing at all, the first number past the range, letters mixed with a digit, and a cancelled
    // dialog.
    const std::optional<QString> answers[] = {QStringLiteral(""), QStringLiteral("26"),
                                              QStringLiteral("ab3"), std::nullopt};
    for (const auto &answer : answers) {
        // Emptied for each answer, since the whole list is compared below and must hold this
        // answer's message alone.
        dialogs.errorBoxes.clear();
        encodeWithKeyword(QStringLiteral("Klartext"), answer);
        if (!answer) {
            EXPECT_TRUE(dialogs.errorBoxes.empty()); // Abbrechen
        } else {
            const QString error = QStringLiteral("'%1' ist weder ein Schlüsselwort noch eine "
                                                 "Verschiebung von 1 bis 25.")
                                      .arg(*answer);
            EXPECT_EQ(dialogs.errorBoxes, std::vector<QString>{error});
        }
        EXPECT_EQ(ui().Original->toPlainText(), QStringLiteral("bleibt"));
        EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("Klartext"));
        EXPECT_EQ(ui().LabelCode->text(), QStringLiteral("codierte Daten"));
        EXPECT_EQ(joined(*ui().CTA), QStringLiteral("QWERTZUIOPASDFGHJKLYXCVBNM"));
        // An unchanged count shows that a refused answer leaves no empty step for the user to
        // undo.
        EXPECT_EQ(w().codeTextRow().undoStack().count(), steps);
    }
}

// A keyword whose alphabet is the plain one would give the plain text as
// its code text without a word.
TEST_F(Classroom, AKeywordThatChangesNothingIsRefused)
{
    ui().Original->setPlainText(QStringLiteral("bleibt"));
    rewriteRow(QStringLiteral("QWERTZUIOPASDFGHJKLYXCVBNM"));
    const int steps = w().codeTextRow().undoStack().count();
    // "ab" followed by the other letters is the plain alphabet again. The emoji adds no letter, so
    // the third keyword comes to the same, and capitals make no difference.
    for (const QString &keyword : {QStringLiteral("a"), QStringLiteral("ab"),
                                   QStringLiteral("a\U0001F600b"), QStringLiteral("ABC")}) {
        dialogs.messages.clear();
        encodeWithKeyword(QStringLiteral("Klartext"), keyword);
        ASSERT_EQ(dialogs.messages.size(), 1u) << keyword.toStdString();
        EXPECT_EQ(dialogs.messages[0].text,
                  QStringLiteral("Das Schlüsselwort '%1' lässt das Alphabet unverändert.")
                      .arg(keyword));
        EXPECT_EQ(dialogs.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(ui().Original->toPlainText(), QStringLiteral("bleibt"));
        EXPECT_EQ(joined(*ui().CTA), QStringLiteral("QWERTZUIOPASDFGHJKLYXCVBNM"));
        EXPECT_EQ(w().codeTextRow().undoStack().count(), steps);
    }
    // This refusal arrives as a message with a kind and buttons, not through the error boxes that
    // the other wrong answers use.
    EXPECT_TRUE(dialogs.errorBoxes.empty());
}

// A teacher who encodes and prints hands out the code text, never the plain
// one; before anything is encoded there is nothing to hand out.
TEST_F(Classroom, TheWorksheetNeverShowsTheSolution)
{
    // Under this setting the code box holds the plain text, so a worksheet made now would print
    // the solution.
    ui().Codieren->trigger();
    ui().CodeBox->setPlainText(QStringLiteral("Im Sommer stehen wir frueh auf."));
    ui().ArbeitsblattPdf->trigger(); // nothing encoded yet
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Es gibt noch keinen Geheimtext für das Arbeitsblatt: "
                             "erst mit Start codieren."));
    // The refusal comes before a file name is asked for, and below before a preview opens.
    EXPECT_TRUE(dialogs.saveDialogs.empty());
    ui().Arbeitsblatt->trigger();
    EXPECT_EQ(dialogs.printPreviews, 0);

    encode(QStringLiteral("Im Sommer stehen wir frueh auf."), QStringLiteral("4711"));
    const QString code = ui().Original->toPlainText();
    const QString file = folder.filePath(QStringLiteral("blatt.pdf"));
    // After encoding, the code text stands in the Original box whichever mode is chosen, so the
    // mode alone must not decide which box is printed.
    for (QAction *mode : {ui().Codieren, ui().Decodieren}) {
        mode->trigger(); // after encoding, under either setting
        dialogs.fileAnswers = {file};
        ui().ArbeitsblattPdf->trigger();
        const QString text = squeezed(pdfText(file));
        // Six letters are enough to recognise the code text. They are compared squeezed because
        // the sheet spaces its letters out.
        EXPECT_TRUE(text.contains(squeezed(code).left(6))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("SOMMER"))) << text.toStdString();
    }
}

TEST_F(Classroom, WorksheetPdfHoldsTheTitleEveryLineAndTheCount)
{
    // Two lines, with a double blank in the second, to show that both lines reach the sheet. The
    // small letters are expected there as capitals.
    ui().CodeBox->setPlainText(QStringLiteral("xqq zyq\nqzx  yy"));
    ui().CTA->item(0, 4)->setText(QStringLiteral("Q")); // fixed: shown under e
    const QString file = folder.filePath(QStringLiteral("blatt.pdf"));
    dialogs.fileAnswers = {file};
    ui().ArbeitsblattPdf->trigger();

    ASSERT_EQ(dialogs.saveDialogs.size(), 1u);
    EXPECT_EQ(dialogs.saveDialogs[0].filters, QStringList{QStringLiteral("PDF-Dateien (*.pdf)")});
    EXPECT_EQ(dialogs.saveDialogs[0].defaultSuffix, QStringLiteral("pdf"));
    EXPECT_TRUE(dialogs.saveDialogs[0].confirmOverwrite);
    ASSERT_TRUE(dialogs.errorBoxes.empty());
    const QString text = pdfText(file);
    const QString letters = squeezed(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Geheimtext"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Name:")) && text.contains(QStringLiteral("Datum:")));
    EXPECT_TRUE(letters.contains(QStringLiteral("XQQZYQ"))) << letters.toStdString();
    EXPECT_TRUE(letters.contains(QStringLiteral("QZXYY")));
    EXPECT_TRUE(text.contains(QStringLiteral("Häufigkeiten")));
    // Q 4, Y 3, X 2, Z 2, most frequent first.
    const qsizetype q = text.indexOf(QStringLiteral("Q: 4"));
    const qsizetype y = text.indexOf(QStringLiteral("Y: 3"));
    const qsizetype x = text.indexOf(QStringLiteral("X: 2"));
    // indexOf gives -1 for a text not found. With q at 0 or more, the two comparisons below also
    // prove that Y and X were found.
    ASSERT_GE(q, 0);
    EXPECT_LT(q, y);
    EXPECT_LT(y, x);
    EXPECT_TRUE(text.contains(QStringLiteral("Z: 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von 1")));
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1); // one page
    EXPECT_TRUE(pdfInfo(file).contains(QStringLiteral("(A4)"))) << pdfInfo(file).toStdString();
}

// Every page has the title and the name line; rows break at word gaps only;
// the count and the alphabet table stay together.
TEST_F(Classroom, ALongTextGoesOnToNumberedPages)
{
    QStringList lines;
    // The number in each line lets the check below name a line that was lost, for example at a
    // page break.
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("zeile %1 des geheimen textes fuer die klasse").arg(i);
    ui().CodeBox->setPlainText(lines.join(QLatin1Char('\n')));
    const QString file = folder.filePath(QStringLiteral("lang.pdf"));
    dialogs.fileAnswers = {file};
    ui().ArbeitsblattPdf->trigger();
    const QString text = pdfText(file);
    // A form feed ends each page, also the last, so the empty part after it must not count as a
    // page.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 2 von")));
    for (const QString &page : pages) {
        EXPECT_TRUE(page.contains(QStringLiteral("Geheimtext")));
        EXPECT_TRUE(page.contains(QStringLiteral("Name:")));
        // Only a page with the alphabet table is checked for the count; the pages before it need
        // not have either.
        if (page.contains(QStringLiteral("Klartextalfabet"))) {
            EXPECT_TRUE(page.contains(QStringLiteral("Häufigkeiten"))) << "the table alone";
        }
    }
    const QString letters = squeezed(text);
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(letters.contains(QStringLiteral("ZEILE%1DES").arg(i))) << i;
    // Each word whole on one row, never broken across two.
    for (const char *word : {"GEHEIMEN", "TEXTES", "KLASSE"})
        EXPECT_EQ(letters.count(QLatin1String(word)), 40) << word;
    EXPECT_TRUE(pdfInfo(file).contains(QStringLiteral("(A4)")));
}

TEST_F(Classroom, CancelledOrUnwritableWorksheetWritesNothing)
{
    ui().CodeBox->setPlainText(QStringLiteral("ABC"));
    const QString old = folder.filePath(QStringLiteral("alt.pdf"));
    testsupport::putFile(old.toStdString(), "old");
    dialogs.fileAnswers = {std::nullopt};
    ui().ArbeitsblattPdf->trigger();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(testsupport::fileBytes(old.toStdString()), "old");

    // The folder "fehlt" is never created, so the file can't be opened for writing and the message
    // has to give the reason on its second line.
    const QString missing = folder.filePath(QStringLiteral("fehlt/blatt.pdf"));
    dialogs.fileAnswers = {missing};
    ui().ArbeitsblattPdf->trigger();
    EXPECT_EQ(dialogs.errorBoxes,
              std::vector<QString>{"Datei " + missing
                                   + " kann nicht erstellt werden.\n"
                                     "Datei oder Ordner gibt es nicht."});
}

TEST_F(Classroom, PrintingDrawsTheSamePages)
{
    ui().CodeBox->setPlainText(QStringLiteral("XQQ ZYQ"));
    // One answer for each trigger: the first cancels, the second prints. Both open a preview,
    // hence the count of 2, but only the second leaves a PDF.
    dialogs.printAnswers = {{PrintOutcome::Kind::Cancelled, {}}, {PrintOutcome::Kind::Printed, {}}};
    ui().Arbeitsblatt->trigger(); // cancelled
    EXPECT_TRUE(dialogs.printedPdf.isEmpty());
    ui().Arbeitsblatt->trigger();
    EXPECT_EQ(dialogs.printPreviews, 2);
    const QString file = folder.filePath(QStringLiteral("gedruckt.pdf"));
    // The printed bytes go into a file because the text reader takes a path.
    testsupport::putFile(file.toStdString(), dialogs.printedPdf.toStdString());
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Geheimtext")));
    EXPECT_TRUE(squeezed(text).contains(QStringLiteral("XQQZYQ")));
}

} // namespace

namespace {

class LongWorksheet : public WindowFixture
{
protected:
    // A code text of `letters` letters in words of six.
    void codeText(int letters)
    {
        QString text;
        // The blanks count towards `letters`: positions 0 to 5 give ABCDEF, 6 gives a blank, and 7
        // goes on with H.
        for (int i = 0; i < letters; ++i)
            text += (i % 7 == 6) ? QLatin1Char(' ') : QChar(u'A' + i % 26);
        ui().CodeBox->setPlainText(text);
    }
    QTemporaryDir folder;
};

// 5 MB would be thousands of pages: refused at once, before any dialog.
TEST_F(LongWorksheet, PastTheMostPagesNothingIsDrawn)
{
    codeText(200'000);
    ui().ArbeitsblattPdf->trigger();
    ui().Arbeitsblatt->trigger();
    // One message for the PDF and one for printing, as both have to keep to the limit.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Das Arbeitsblatt hätte mehr als 300 Seiten. "
                             "Für einen so langen Text gibt es kein Arbeitsblatt."));
    EXPECT_TRUE(dialogs.saveDialogs.empty());
    EXPECT_EQ(dialogs.printPreviews, 0);
}

// A long sheet tells its pages as it draws them; Abbrechen saves nothing.
TEST_F(LongWorksheet, ALongSheetShowsItsProgressAndCanBeCancelled)
{
    // Long enough for more than ten pages and the progress display, yet below the limit of 300, so
    // the file is written.
    codeText(20'000);
    const QString file = folder.filePath(QStringLiteral("lang.pdf"));
    dialogs.fileAnswers = {file};
    ui().ArbeitsblattPdf->trigger();
    ASSERT_EQ(dialogs.progressShown.size(), 1u);
    const auto &steps = dialogs.progressShown[0].steps;
    ASSERT_GT(steps.size(), 10u);
    // Each step is a pair of pages done and pages in all. With 30 pages the last pair would be 29
    // and 30.
    EXPECT_EQ(steps.back().first + 1, steps.back().second) << "every page but the last told";
    EXPECT_TRUE(QFile::exists(file));

    // Nothing below sets this back, so it is still in force when printing is tried after the PDF.
    dialogs.cancelAtStep = 3;
    const QString cancelled = folder.filePath(QStringLiteral("abgebrochen.pdf"));
    dialogs.fileAnswers = {cancelled};
    ui().ArbeitsblattPdf->trigger();
    // Cancelling must not leave a half-drawn file behind, and it is no error, so no box appears
    // either.
    EXPECT_FALSE(QFile::exists(cancelled));
    EXPECT_TRUE(dialogs.errorBoxes.empty());
    dialogs.printAnswers = {{PrintOutcome::Kind::Printed, QString()}};
    ui().Arbeitsblatt->trigger();
    EXPECT_TRUE(dialogs.errorBoxes.empty());
}

} // namespace

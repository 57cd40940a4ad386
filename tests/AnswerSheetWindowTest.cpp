// The teacher's answer sheet, and umlauts spelt out for encoding.
#include "PdfText.h"
#include "WindowFixture.h"

#include <QTemporaryDir>

namespace {

class AnswerSheet : public WindowFixture
{
protected:
    // Offers blatt.pdf as the answer to the save dialog, triggers the command and returns the text
    // of the PDF it wrote. An empty string means that no file was made. A command that opens no
    // dialog leaves the queued answer behind, so such a test has to clear it itself.
    QString sheet(QAction *command)
    {
        const QString file = folder.filePath(QStringLiteral("blatt.pdf"));
        // Two sheets in one test share this file name. Without the removal, a command that writes
        // nothing would seem to succeed with the earlier sheet.
        QFile::remove(file);
        dialogs.fileAnswers.push_back(file);
        command->trigger();
        return QFile::exists(file) ? testsupport::pdfText(file) : QString();
    }
    QTemporaryDir folder;
};

const QString plain = QStringLiteral("Treffpunkt morgen um acht");

TEST_F(AnswerSheet, AfterAKeywordEncodingItShowsThePlainTextTheKeyAndTheKeyword)
{
    ui().CodeBox->setPlainText(plain);
    dialogs.inputAnswers.push_back(QStringLiteral("Kryptologie"));
    ui().SchluesselwortCodieren->trigger();
    const QString text = sheet(ui().LoesungsblattPdf);
    const QString squeezed = testsupport::squeezed(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Geheimtext – Lösung"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("(Schlüsselwort „Kryptologie“)")));
    // Each row of code letters with its plain letters beneath.
    EXPECT_TRUE(squeezed.contains(QStringLiteral("treffpunktmorgenum\nKYGQ\nacht\n"))) << squeezed.toStdString();
    // The keyword's repeated O is dropped, which gives KRYPTOLGIE, and the unused letters follow
    // in alphabetical order. So a becomes K, c becomes Y, h becomes G and t becomes Q, which is
    // the row KYGQ above acht.
    EXPECT_TRUE(squeezed.contains(QStringLiteral("abcdefghijklmnopqrstuvwxyz\nKRYPTOLGIEABCDFHJMNQSUVWXZ")))
        << squeezed.toStdString();
    // The pupils' sheet of the same session holds none of it.
    const QString pupils = testsupport::squeezed(sheet(ui().ArbeitsblattPdf));
    EXPECT_FALSE(pupils.contains(QStringLiteral("treffpunkt")));
    EXPECT_FALSE(pupils.contains(QStringLiteral("Lösung")));
}

TEST_F(AnswerSheet, AfterADecodingItShowsTheRowsReading)
{
    ui().CodeBox->setPlainText(codedGermanOpening());
    ui().Loesen->trigger();
    // A short prefix of the right box is enough to recognise the reading. Its blanks go because it
    // is looked up in the squeezed sheet text.
    const QString decoded = ui().Original->toPlainText().left(12).remove(QLatin1Char(' '));
    const QString squeezed = testsupport::squeezed(sheet(ui().LoesungsblattPdf));
    EXPECT_TRUE(squeezed.contains(decoded)) << decoded.toStdString();
    // The key came from solving, so the sheet has no keyword to name.
    EXPECT_FALSE(squeezed.contains(QStringLiteral("Schlüsselwort")));
}

TEST_F(AnswerSheet, WithoutASolutionItSaysSoAndMakesNone)
{
    ui().CodeBox->setPlainText(codedGermanOpening());
    ui().Zaehlen->trigger(); // a count is no solution yet
    EXPECT_EQ(sheet(ui().LoesungsblattPdf), QString());
    dialogs.fileAnswers.clear(); // no dialog asked for it
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Für ein Lösungsblatt fehlt")));
    EXPECT_TRUE(dialogs.saveDialogs.empty());
}

struct SpellCase
{
    const char *name;
    bool keyword;
    // Three states are needed because a box left as offered differs from one switched off: the
    // keyword dialog offers it on, while the menu item starts off.
    std::optional<bool> choice; // the check box or the menu item; nullopt: as offered
    const char16_t *left;       // the left box afterwards
};

class UmlautsSpelt : public WindowFixture, public testing::WithParamInterface<SpellCase>
{
};

TEST_P(UmlautsSpelt, AsChosen)
{
    const SpellCase &c = GetParam();
    ui().CodeBox->setPlainText(QStringLiteral("Die Hütte am Fuß, ÄRGER"));
    if (c.keyword) {
        // With nullopt nothing is queued, and the fake dialog then leaves the check box as it was
        // offered.
        if (c.choice)
            dialogs.choiceAnswers.push_back(*c.choice);
        dialogs.inputAnswers.push_back(QStringLiteral("Kryptologie"));
        ui().SchluesselwortCodieren->trigger();
        ASSERT_EQ(dialogs.choicesOffered.size(), 1u);
        EXPECT_EQ(dialogs.choicesOffered[0],
                  std::pair(QStringLiteral("Umlaute umschreiben (ä → ae, ö → oe, ü → ue, ß → ss)"),
                            true))
            << "offered, on, in the keyword dialog";
    } else {
        EXPECT_FALSE(ui().UmlauteUmschreiben->isChecked()) << "off at start";
        // The item is off here, so one trigger switches it on. Both nullopt and false leave it
        // alone.
        if (c.choice.value_or(false))
            ui().UmlauteUmschreiben->trigger();
        encode(ui().CodeBox->toPlainText(), QStringLiteral("17"));
    }
    EXPECT_EQ(ui().CodeBox->toPlainText(), QString::fromUtf16(c.left));
    const QString coded = ui().Original->toPlainText();
    // Derived from the expected left box: "huette" contains "ue", "hütte" does not, and no other
    // word in these texts does.
    const bool spelt = QString::fromUtf16(c.left).contains(QStringLiteral("ue"));
    for (const QChar ch : coded) {
        if (spelt) {
            EXPECT_TRUE(!ch.isLetter() || (ch >= u'A' && ch <= u'Z')) << "a letter without a box";
        }
    }
    // An umlaut that is not spelt out has no place in the 26-letter key and shows up unchanged,
    // still in lower case, in the coded text.
    EXPECT_EQ(coded.contains(QChar(u'ü')), !spelt);
}

// Each way of encoding runs once with its default and once with the opposite choice. The names
// become part of the test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Encoding, UmlautsSpelt,
    testing::Values(SpellCase{"KeywordAsOffered", true, std::nullopt, u"die huette am fuss, aerger"},
                    SpellCase{"KeywordUnchecked", true, false, u"die hütte am fuß, ärger"},
                    SpellCase{"StartAsAtStart", false, std::nullopt, u"die hütte am fuß, ärger"},
                    SpellCase{"StartChecked", false, true, u"die huette am fuss, aerger"}),
    [](const testing::TestParamInfo<SpellCase> &info) { return std::string(info.param.name); });

} // namespace

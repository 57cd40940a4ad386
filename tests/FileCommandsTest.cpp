#include "FileFixture.h"

#include "platform/TextBox.h"
#include "text/Cp1252.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <sys/stat.h>


namespace {

class FileCommands : public FileFixture
{
protected:

    // A UTF-8 file loaded, and out.txt the answer to the next file dialog.
    void loadUtf8File()
    {
        put("utf8.txt", "gr\xc3\xbc\xc3\x9f\n");
        dialogs.fileAnswers = {path("utf8.txt"), path("out.txt")};
        ui().Laden->trigger();
    }
};

// A new text starts a new puzzle: nothing of the old text's results stays.
TEST_F(FileCommands, LoadConvertsToCapitalsAndDropsTheOldResults)
{
    put("brief.txt", "Geheime Nachricht\r\nf\xfcr dich\r\n");
    ui().Original->setPlainText(QStringLiteral("keep"));
    ui().Ausgabe->setPlainText(QStringLiteral("report"));
    ui().CTA->item(0, 0)->setText(QStringLiteral("Q"));
    ui().EditH->setText(QStringLiteral("ENRISTDHAULCGMOBZWFKVPJYXQ"));
    dialogs.fileAnswers = {path("brief.txt")};

    ui().Laden->trigger();
    EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("GEHEIME NACHRICHT\nFÜR DICH"));
    ASSERT_EQ(dialogs.openDialogs.size(), 1u);
    EXPECT_EQ(dialogs.openDialogs[0].filters,
              (QStringList{QStringLiteral("Textdateien (*.txt)"),
                           QStringLiteral("Alle Dateien (*)")}));
    // A name typed without a dot is opened as it stands.
    EXPECT_EQ(dialogs.openDialogs[0].defaultSuffix, QString());
    EXPECT_EQ(ui().Original->toPlainText(), QString());
    EXPECT_EQ(ui().Ausgabe->toPlainText(), QString());
    EXPECT_EQ(ui().CTA->item(0, 0)->text(), QStringLiteral("Q"));
    EXPECT_EQ(ui().EditH->text(), QStringLiteral("ENRISTDHAULCGMOBZWFKVPJYXQ"));
}

TEST_F(FileCommands, LoadFailureKeepsTheBox)
{
    ui().CodeBox->setPlainText(QStringLiteral("MEIN TEXT"));
    dialogs.fileAnswers = {path("fehlt.txt")};
    ui().Laden->trigger();
    EXPECT_EQ(dialogs.errorBoxes,
              std::vector<QString>{"Datei " + path("fehlt.txt")
                                   + " kann nicht geöffnet werden.\n"
                                     "Datei oder Ordner gibt es nicht."});
    EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("MEIN TEXT"));
}

// Neither may hang the window or fill the memory: a pipe without a writer
// would block Laden for good, a device would be read without end.
TEST_F(FileCommands, LoadRefusesWhatIsNotARegularFile)
{
    ASSERT_EQ(::mkfifo(path("pipe.txt").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path("device.txt")));
    for (const char *name : {"pipe.txt", "device.txt"}) {
        ui().CodeBox->setPlainText(QStringLiteral("MEIN TEXT\nZWEI"));
        dialogs.errorBoxes.clear();
        dialogs.fileAnswers = {path(name)};
        ui().Laden->trigger();
        EXPECT_EQ(dialogs.errorBoxes,
                  std::vector<QString>{"Datei " + path(name)
                                       + " kann nicht geöffnet werden.\n"
                                         "Das ist keine gewöhnliche Datei."});
        EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("MEIN TEXT\nZWEI"));
    }
}

TEST_F(FileCommands, Utf16FilesLoadWholeAndAreSavedBackInTheirOrder)
{
    struct Case
    {
        const char *name;
        std::string bytes;  // "Grüße\nab" with a final break
        std::string saved;  // "GRÜßE\nAB" back in the same form
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {"little.txt", "\xff\xfeG\0r\0\xfc\0\xdf\0" "e\0\r\0\n\0" "a\0" "b\0\r\0\n\0"s,
         "\xff\xfeG\0R\0\xdc\0\xdf\0" "E\0\r\0\n\0" "A\0" "B\0\r\0\n\0"s},
        {"big.txt", "\xfe\xff\0G\0r\0\xfc\0\xdf\0" "e\0\n\0" "a\0" "b\0\n"s,
         "\xfe\xff\0G\0R\0\xdc\0\xdf\0" "E\0\r\0\n\0" "A\0" "B\0\r\0\n"s},
    };
    for (const Case &c : cases) {
        put(c.name, c.bytes);
        dialogs.fileAnswers = {path(c.name), path("out.txt")};
        ui().Laden->trigger();
        EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("GRÜßE\nAB")) << c.name;
        ui().Start->trigger(); // no cells: the capitals pass through
        ui().Speichern->trigger();
        EXPECT_EQ(get("out.txt"), c.saved) << c.name;
    }
    ASSERT_TRUE(dialogs.errorBoxes.empty());

    ui().Neu->trigger(); // forgets the file: Windows-1252 again
    ui().CodeBox->setPlainText(QStringLiteral("grüß"));
    ui().Start->trigger();
    dialogs.fileAnswers = {path("out.txt")};
    ui().Speichern->trigger();
    EXPECT_EQ(get("out.txt"), "GR\xdc\xdf\r\n");
}

TEST_F(FileCommands, SaveAfterDecodingWritesTheRightBox)
{
    ui().CodeBox->setPlainText(QStringLiteral("XY\nYX\nZ"));
    ui().CTA->item(0, 0)->setText(QStringLiteral("X"));
    ui().CTA->item(0, 1)->setText(QStringLiteral("Y"));
    ui().Start->trigger();
    dialogs.fileAnswers = {path("klar.txt")};

    ui().Speichern->trigger();
    EXPECT_EQ(get("klar.txt"), "ab\r\nba\r\nZ\r\n");
    ASSERT_EQ(dialogs.saveDialogs.size(), 1u);
    EXPECT_TRUE(dialogs.saveDialogs[0].confirmOverwrite);
    EXPECT_EQ(dialogs.saveDialogs[0].filters,
              (QStringList{QStringLiteral("Textdateien (*.txt)"),
                           QStringLiteral("Alle Dateien (*)")}));
    EXPECT_EQ(dialogs.saveDialogs[0].defaultSuffix, QStringLiteral("txt"));

    ui().Neu->trigger();
    dialogs.fileAnswers = {path("leer.txt")};
    ui().Speichern->trigger();
    EXPECT_EQ(get("leer.txt"), "");
}

TEST_F(FileCommands, Utf8FileIsSavedBackAsUtf8)
{
    loadUtf8File();
    EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("GRÜß"));
    ui().Start->trigger(); // nothing mapped: Original is the capitalised text
    ui().Speichern->trigger();
    EXPECT_EQ(get("out.txt"), "GR\xc3\x9c\xc3\x9f\r\n");
}

TEST_F(FileCommands, NeuForgetsTheEncodingOfTheLastFile)
{
    loadUtf8File();
    ui().Neu->trigger();
    ui().CodeBox->setPlainText(QStringLiteral("grüß"));
    ui().Start->trigger();
    ui().Speichern->trigger();
    EXPECT_EQ(get("out.txt"), "GR\xdc\xdf\r\n"); // Windows-1252 again
}

TEST_F(FileCommands, LineAndParagraphSeparatorsStayCharacters)
{
    // Two lines, the first holding U+2028 and U+2029.
    put("separators.txt", "a\xe2\x80\xa8" "b\xe2\x80\xa9" "c\r\nd\r\n");
    dialogs.fileAnswers = {path("separators.txt"), path("out.txt")};
    ui().Laden->trigger();
    EXPECT_EQ(ui().CodeBox->document()->blockCount(), 2);
    ui().CTA->item(0, 'x' - 'a')->setText(QStringLiteral("A"));
    ui().Start->trigger();
    EXPECT_EQ(ui().Original->document()->blockCount(), 2);
    ui().Speichern->trigger();
    EXPECT_EQ(get("out.txt"), "x\xe2\x80\xa8" "B\xe2\x80\xa9" "C\r\nD\r\n");

    // A cell may hold a separator too: it decodes the character, never a line break.
    ui().CTA->item(0, 'x' - 'a')->setText(QString(QChar(0x2029)));
    ui().Start->trigger();
    EXPECT_EQ(readBoxText(*ui().Original), u"A\u2028BxC\nD");

    // Encoding keeps them as well, the plain text in capitals (both boxes
    // written) and in lower case.
    ui().Codieren->trigger();
    for (int pass = 0; pass < 2; ++pass) {
        dialogs.inputAnswers = {QStringLiteral("5")};
        ui().Start->trigger();
        EXPECT_EQ(readBoxText(*ui().CodeBox), u"a\u2028b\u2029c\nd") << pass;
        const Text coded = readBoxText(*ui().Original);
        ASSERT_EQ(coded.size(), 7u) << pass;
        EXPECT_EQ(coded.substr(1, 1), u"\u2028");
        EXPECT_EQ(coded.substr(3, 1), u"\u2029");
        EXPECT_EQ(coded.substr(5, 1), u"\n");
        EXPECT_EQ(ui().Original->document()->blockCount(), 2);
    }
}

TEST_F(FileCommands, EveryByteSurvivesLoadDecodeAndSave)
{
    // Qt's plain-text export turns a no-break space into a blank; the boxes
    // must hand the text over as it is.
    std::string bytes; // every byte whose character loading leaves as it is
    for (int b = 1; b < 256; ++b) {
        const char16_t c = fromCp1252(static_cast<unsigned char>(b));
        if (b != '\r' && b != '\n' && toUpperChar(c) == c)
            bytes += static_cast<char>(b);
    }
    bytes += "\r\n";
    put("all.txt", bytes);
    dialogs.fileAnswers = {path("all.txt"), path("back.txt")};
    ui().Laden->trigger();
    ui().Start->trigger(); // no cells: every character passes through
    ui().Speichern->trigger();
    const std::string back = get("back.txt");
    ASSERT_NE(bytes.find('\xa0'), std::string::npos);
    EXPECT_EQ(back, bytes);
}

TEST_F(FileCommands, CancellingEitherDialogChangesNothing)
{
    ui().CodeBox->setPlainText(QStringLiteral("BLEIBT"));
    ui().Original->setPlainText(QStringLiteral("auch"));
    dialogs.fileAnswers = {std::nullopt, std::nullopt};
    ui().Laden->trigger();
    ui().Speichern->trigger();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    for (const auto &message : dialogs.messages) {
        EXPECT_EQ(message.text, QStringLiteral("Es wurde keine Datei gewählt!"));
        EXPECT_EQ(message.kind, MessageKind::Error);
        EXPECT_EQ(message.buttons, MessageButtons::Ok);
    }
    EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("BLEIBT"));
    EXPECT_EQ(ui().Original->toPlainText(), QStringLiteral("auch"));
    EXPECT_TRUE(dialogs.errorBoxes.empty());
}

} // namespace

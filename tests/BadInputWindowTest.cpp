/*
 * Drives the main window with extreme input and checks that it neither fails nor loses text. Each
 * test puts its input in a file, a text box or a table cell, queues the answers that the fake
 * dialogs will give, and triggers the same actions a user would. The results are then read from
 * the boxes, the saved file and the list of error boxes. Answers have to be queued before the
 * action that asks for them.
 */
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QAction>
#include <QTemporaryDir>


namespace {

class BadInput : public WindowFixture
{
protected:
    QString put(const char *name, const std::string &bytes)
    {
        const QString path = folder.filePath(QLatin1String(name));
        testsupport::putFile(path.toStdString(), bytes);
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(BadInput, BinaryFileLoadsUpToItsFirstZeroByte)
{
    std::string bytes;
    // 37 and 255 have no common factor, so 255 steps in a row give 255 different values: 1, 38, 75
    // and so on.
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>(1 + (i * 37) % 255); // every byte value but 0
    // The length is given because a plain C string would end at its leading zero.
    bytes += std::string("\0tail", 5);
    dialogs.fileAnswers = {put("image.bin", bytes)};
    ui().Laden->trigger();

    EXPECT_TRUE(dialogs.errorBoxes.empty());
    const QString loaded = ui().CodeBox->toPlainText();
    EXPECT_FALSE(loaded.contains(QStringLiteral("TAIL")));
    EXPECT_GT(loaded.size(), 4000);
    ui().Zaehlen->trigger();
    ui().Start->trigger();
    EXPECT_EQ(ui().Original->toPlainText().size(), loaded.size());
}

TEST_F(BadInput, VeryLongLineRoundTrips)
{
    const std::string line(1 << 20, 'Q');
    // The first answer serves Laden, the second Speichern.
    dialogs.fileAnswers = {put("long.txt", line + "\r\nX"), folder.filePath("out.txt")};
    ui().Laden->trigger();
    ui().CTA->item(0, 'e' - 'a')->setText(QStringLiteral("Q"));
    ui().Start->trigger();
    ui().Speichern->trigger();

    const std::string saved = testsupport::fileBytes(folder.filePath("out.txt").toStdString());
    // Q became e, X has no cell and stays, and the last line gains a line end that the input
    // lacked.
    EXPECT_EQ(saved, std::string(1 << 20, 'e') + "\r\nX\r\n");
}

TEST_F(BadInput, LongStartNumbersAreRefusedWithTheMessage)
{
    ui().Codieren->trigger();
    ui().CodeBox->setPlainText(QStringLiteral("klartext"));
    const QString digits(255, QLatin1Char('9'));
    // As long as the refused number but worth 7, so length alone is no reason to refuse.
    const QString zeros = QString(254, QLatin1Char('0')) + QLatin1Char('7');
    dialogs.inputAnswers = {digits, zeros};

    ui().Start->trigger();
    ASSERT_EQ(dialogs.errorBoxes.size(), 1u);
    EXPECT_EQ(dialogs.errorBoxes[0], "'" + digits + "' ist kein gültiger Integerwert.");

    ui().Start->trigger(); // 255 characters that are a small number are fine
    EXPECT_EQ(dialogs.errorBoxes.size(), 1u);
    EXPECT_EQ(ui().Original->toPlainText().size(), 8);
}

// A cell holds one character: of many put into it the first stays, so no
// cell can push the others out of their places.
TEST_F(BadInput, CellsGivenManyCharactersKeepTheFirst)
{
    ui().CTA->item(0, 0)->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
    ui().CTA->item(0, 1)->setText(QStringLiteral("ZBC"));
    EXPECT_EQ(ui().CTA->item(0, 0)->text(), QStringLiteral("A"));
    EXPECT_EQ(ui().CTA->item(0, 1)->text(), QStringLiteral("Z"));
    ui().CodeBox->setPlainText(QStringLiteral("ZEBRA 42!"));
    ui().Start->trigger();
    // Z gives b and A gives a; B stays, since "ZBC" was cut to its Z.
    EXPECT_EQ(ui().Original->toPlainText(), QStringLiteral("bEBRa 42!"));
    EXPECT_TRUE(dialogs.errorBoxes.empty());
}

} // namespace

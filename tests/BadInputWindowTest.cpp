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
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>(1 + (i * 37) % 255); // every byte value but 0
    bytes += std::string("\0tail", 5);
    dialogs.fileAnswers = {put("image.bin", bytes)};
    w().Laden->trigger();

    EXPECT_TRUE(dialogs.errorBoxes.empty());
    const QString loaded = w().CodeBox->toPlainText();
    EXPECT_FALSE(loaded.contains(QStringLiteral("TAIL")));
    EXPECT_GT(loaded.size(), 4000);
    w().Zaehlen->trigger();
    w().Start->trigger();
    EXPECT_EQ(w().Original->toPlainText().size(), loaded.size());
}

TEST_F(BadInput, VeryLongLineRoundTrips)
{
    const std::string line(1 << 20, 'Q');
    dialogs.fileAnswers = {put("long.txt", line + "\r\nX"), folder.filePath("out.txt")};
    w().Laden->trigger();
    w().CTA->item(0, 'e' - 'a')->setText(QStringLiteral("Q"));
    w().Start->trigger();
    w().Speichern->trigger();

    const std::string saved = testsupport::fileBytes(folder.filePath("out.txt").toStdString());
    EXPECT_EQ(saved, std::string(1 << 20, 'e') + "\r\nX\r\n");
}

TEST_F(BadInput, LongStartNumbersAreRefusedWithTheMessage)
{
    w().Codieren->trigger();
    w().CodeBox->setPlainText(QStringLiteral("klartext"));
    const QString digits(255, QLatin1Char('9'));
    const QString zeros = QString(254, QLatin1Char('0')) + QLatin1Char('7');
    dialogs.inputAnswers = {digits, zeros};

    w().Start->trigger();
    ASSERT_EQ(dialogs.errorBoxes.size(), 1u);
    EXPECT_EQ(dialogs.errorBoxes[0], "'" + digits + "' ist kein gültiger Integerwert.");

    w().Start->trigger(); // 255 characters that are a small number are fine
    EXPECT_EQ(dialogs.errorBoxes.size(), 1u);
    EXPECT_EQ(w().Original->toPlainText().size(), 8);
}

// A cell holds one character: of many put into it the first stays, so no
// cell can push the others out of their places.
TEST_F(BadInput, CellsGivenManyCharactersKeepTheFirst)
{
    w().CTA->item(0, 0)->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
    w().CTA->item(0, 1)->setText(QStringLiteral("ZBC"));
    EXPECT_EQ(w().CTA->item(0, 0)->text(), QStringLiteral("A"));
    EXPECT_EQ(w().CTA->item(0, 1)->text(), QStringLiteral("Z"));
    w().CodeBox->setPlainText(QStringLiteral("ZEBRA 42!"));
    w().Start->trigger();
    EXPECT_EQ(w().Original->toPlainText(), QStringLiteral("bEBRa 42!"));
    EXPECT_TRUE(dialogs.errorBoxes.empty());
}

} // namespace

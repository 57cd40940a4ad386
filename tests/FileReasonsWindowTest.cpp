#include "FileFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileReasons : public FileFixture
{
protected:
    // The error box of a Laden of `name`, or of a Speichern to it.
    QString errorOf(QAction *command, const QString &name)
    {
        dialogs.errorBoxes.clear();
        dialogs.fileAnswers = {name};
        command->trigger();
        return dialogs.errorBoxes.empty() ? QString() : dialogs.errorBoxes.back();
    }
};

TEST_F(FileReasons, TheWindowSaysWhyAFileFailed)
{
    const QString fileHead = QStringLiteral("Datei %1 kann nicht %2 werden.\n%3");
    ui().Original->setPlainText(QStringLiteral("ein Text")); // an empty one asks first
    ASSERT_TRUE(QFile::link(path("b.txt"), path("a.txt")));
    ASSERT_TRUE(QFile::link(path("a.txt"), path("b.txt")));
    EXPECT_EQ(errorOf(ui().Speichern, path("a.txt")),
              fileHead.arg(path("a.txt"), "erstellt", "Zu viele symbolische Verknüpfungen."));
    EXPECT_EQ(errorOf(ui().Speichern, path("weg/neu.txt")),
              fileHead.arg(path("weg/neu.txt"), "erstellt", "Datei oder Ordner gibt es nicht."));
    EXPECT_EQ(errorOf(ui().Laden, folder.path()),
              fileHead.arg(folder.path(), "geöffnet", "Das ist ein Ordner."));
    put("nur-lesen.txt", "alt");
    ::chmod(path("nur-lesen.txt").toLocal8Bit().constData(), 0444);
    EXPECT_EQ(errorOf(ui().Speichern, path("nur-lesen.txt")),
              fileHead.arg(path("nur-lesen.txt"), "erstellt", "Keine Berechtigung."));
}

// A name typed as it is opens as it is; one typed without its ".txt" that
// exists only with it opens that file.
TEST_F(FileReasons, ATypedNameOpensAsTyped)
{
    put("plain", "OHNE PUNKT");
    put("brief.txt", "MIT PUNKT");
    dialogs.fileAnswers = {path("plain")};
    ui().Laden->trigger();
    EXPECT_TRUE(dialogs.errorBoxes.empty());
    EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("OHNE PUNKT"));
    dialogs.fileAnswers = {path("brief")};
    ui().Laden->trigger();
    EXPECT_TRUE(dialogs.errorBoxes.empty());
    EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("MIT PUNKT"));
}

class PrintToFile : public FileReasons
{
protected:
    void print(PrintOutcome::Kind kind, const QString &fileName)
    {
        ui().CodeBox->setPlainText(QStringLiteral("XQQ ZYQ"));
        dialogs.errorBoxes.clear();
        dialogs.printAnswers = {{kind, fileName}};
        ui().Arbeitsblatt->trigger();
    }
};

// Printing to a PDF file is saved as every file is: complete, or the old
// file stays whole and the user hears why.
TEST_F(PrintToFile, IsASafeSave)
{
    print(PrintOutcome::Kind::ToFile, path("blatt.pdf"));
    EXPECT_TRUE(dialogs.errorBoxes.empty());
    EXPECT_TRUE(testsupport::fileBytes(path("blatt.pdf").toStdString()).starts_with("%PDF"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("blatt.pdf")});

    put("alt.pdf", "old");
    ::chmod(path("alt.pdf").toLocal8Bit().constData(), 0444);
    print(PrintOutcome::Kind::ToFile, path("alt.pdf"));
    EXPECT_EQ(dialogs.errorBoxes,
              std::vector<QString>{"Datei " + path("alt.pdf")
                                   + " kann nicht erstellt werden.\nKeine Berechtigung."});
    EXPECT_EQ(testsupport::fileBytes(path("alt.pdf").toStdString()), "old");
}

// A named pipe as the print's file would wait for a reader for ever.
TEST_F(PrintToFile, APipeIsNoFileToPrintInto)
{
    ASSERT_EQ(::mkfifo(path("druck.pdf").toLocal8Bit().constData(), 0600), 0);
    print(PrintOutcome::Kind::ToFile, path("druck.pdf"));
    EXPECT_EQ(dialogs.errorBoxes,
              std::vector<QString>{"Datei " + path("druck.pdf")
                                   + " kann nicht erstellt werden.\nDas ist keine gewöhnliche Datei."});
}

TEST_F(PrintToFile, APrintThatFailsSaysSo)
{
    print(PrintOutcome::Kind::Failed, QString());
    EXPECT_EQ(dialogs.errorBoxes,
              std::vector<QString>{"Das Arbeitsblatt konnte nicht gedruckt werden."});
}

} // namespace

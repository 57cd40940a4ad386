// Laden and Speichern say what a file will not give back: a backup copy an
// interrupted save left is offered, an empty text or a U+0000 asks first,
// a text of too many lines is refused at once.
#include "FileFixture.h"

#include "text/FileAccess.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using SaveWhatReadsBack = FileFixture;

// What a killed in-place save left beside the file is offered on Laden.
TEST_F(SaveWhatReadsBack, LadenOffersTheBackupCopyOfAnInterruptedSave)
{
    put("brief.txt", "halb geschrieben\n");
    put("brief.txt.glyphomat-backup", "der alte Brief\n");
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        dialogs.messages.clear();
        dialogs.messageAnswers = {answer};
        dialogs.fileAnswers = {path("brief.txt")};
        ui().Laden->trigger();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const QString &asked = dialogs.messages[0].text;
        EXPECT_TRUE(asked.endsWith(QStringLiteral("Sicherungskopie öffnen?"))) << asked.toStdString();
        EXPECT_TRUE(asked.contains(QStringLiteral("brief.txt.glyphomat-backup")));
        EXPECT_TRUE(asked.contains(QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4}"))))
            << "with its date";
        EXPECT_EQ(ui().CodeBox->toPlainText(), answer == MessageAnswer::Yes
                                                   ? QStringLiteral("DER ALTE BRIEF")
                                                   : QStringLiteral("HALB GESCHRIEBEN"));
    }
    // Saving over the file never removes the copy it did not make.
    ui().Start->trigger();
    dialogs.fileAnswers = {path("brief.txt")};
    ui().Speichern->trigger();
    EXPECT_EQ(get("brief.txt.glyphomat-backup"), "der alte Brief\n");
}

TEST_F(SaveWhatReadsBack, AnEmptyTextAsksBeforeItEmptiesAFile)
{
    put("brief.txt", "Lieber Max,\n");
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        dialogs.messages.clear();
        dialogs.messageAnswers = {answer};
        dialogs.fileAnswers = {path("brief.txt")};
        ui().Speichern->trigger();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text,
                  QStringLiteral("Der Text ist leer. Die Datei %1 trotzdem überschreiben?")
                      .arg(path("brief.txt")));
        EXPECT_EQ(get("brief.txt"), answer == MessageAnswer::Yes ? "" : "Lieber Max,\n");
    }
    // A new file is not asked for.
    dialogs.messages.clear();
    dialogs.fileAnswers = {path("neu.txt")};
    ui().Speichern->trigger();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(QFile::exists(path("neu.txt")));
}

TEST_F(SaveWhatReadsBack, ANullCharacterAsksBeforeTheSave)
{
    ui().CodeBox->setPlainText(QStringLiteral("AB") + QChar(0) + QStringLiteral("CD"));
    ui().Start->trigger();
    dialogs.messageAnswers = {MessageAnswer::No};
    dialogs.fileAnswers = {path("null.txt")};
    ui().Speichern->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("U+0000")));
    EXPECT_FALSE(QFile::exists(path("null.txt")));
}

// Laden of one-letter lines is bounded by lines, not only by bytes.
TEST_F(SaveWhatReadsBack, ATextOfTooManyLinesIsRefusedAtOnce)
{
    std::string lines;
    for (std::size_t i = 0; i <= maxTextLines; ++i)
        lines += "a\n";
    put("zeilen.txt", lines);
    ui().CodeBox->setPlainText(QStringLiteral("BLEIBT"));
    dialogs.fileAnswers = {path("zeilen.txt")};
    ui().Laden->trigger();
    ASSERT_EQ(dialogs.errorBoxes.size(), 1u);
    EXPECT_TRUE(dialogs.errorBoxes[0].endsWith(QStringLiteral("Die Datei ist zu groß.")))
        << dialogs.errorBoxes[0].toStdString();
    EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("BLEIBT"));
}

} // namespace

/*
 * Operates the file chooser as a user would, on a temporary folder with known contents, and checks
 * the entries listed, the folder shown and the file chosen. Folders are read beside the window, so
 * a test has to wait until the status label is empty before it looks at the list or types a name;
 * shown() does both the waiting and the reading. Child widgets are found by their object names,
 * which the chooser therefore has to keep. The question before overwriting is modal and is
 * answered by a timer started beforehand.
 */
#include "TestFiles.h"

#include "platform/FileChooser.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The first filter is the one in force at the start, index 1 shows all files, and "txt" is the
// ending added to a name typed without one.
const FileDialogSettings textFiles{
    {QStringLiteral("Textdateien (*.txt)"), QStringLiteral("Alle Dateien (*)")},
    QStringLiteral("txt"),
    true};

// Each test gets a fresh folder: Briefe with alt inside it, two text files, a picture, a hidden
// file and a named pipe.
class FileChooserTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Briefe/alt")));
        for (const char *name : {"zettel.txt", "Anfang.txt", "bild.png", ".versteckt.txt"})
            testsupport::putFile(path(name).toStdString(), "x");
        // A named pipe would block whoever opens it: listing must not.
        ASSERT_EQ(::mkfifo(path("rohr.txt").toLocal8Bit().constData(), 0600), 0);
    }
    QString path(const char *name) const { return folder.filePath(QLatin1String(name)); }

    // The shown entries, once the read beside the window has come in.
    static QStringList shown(FileChooser &chooser)
    {
        auto *list = chooser.findChild<QListWidget *>(QStringLiteral("Eintraege"));
        auto *state = chooser.findChild<QLabel *>(QStringLiteral("Zustand"));
        // A list read before the label is empty could be incomplete. While the folder cannot be
        // read the label keeps its message, and this wait runs into its five seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return state->text().isEmpty(); }, 5000))
            << state->text().toStdString();
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    // Return after the name confirms the dialog, so this call may open a folder, close the chooser
    // or bring up the overwrite question.
    static void type(FileChooser &chooser, const QString &name)
    {
        auto *edit = chooser.findChild<QLineEdit *>(QStringLiteral("Dateiname"));
        edit->clear();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QTemporaryDir folder;
};

// Folders first, then the files of the chosen type; hidden names left out;
// the pipe shown by its name without being opened.
TEST_F(FileChooserTest, ListsFoldersFirstAndTheFilesOfTheChosenType)
{
    FileChooser chooser(FileChooser::Mode::Open, textFiles);
    chooser.show();
    chooser.showFolder(folder.path());
    EXPECT_EQ(shown(chooser), (QStringList{"Briefe", "Anfang.txt", "rohr.txt", "zettel.txt"}));
    // All files: bild.png joins the list, the hidden file still does not.
    chooser.findChild<QComboBox *>(QStringLiteral("Dateityp"))->setCurrentIndex(1);
    EXPECT_EQ(shown(chooser),
              (QStringList{"Briefe", "Anfang.txt", "bild.png", "rohr.txt", "zettel.txt"}));

    // Into a folder by its entry, and back up.
    auto *list = chooser.findChild<QListWidget *>(QStringLiteral("Eintraege"));
    // Sends the signal that a double click or Return on the entry would cause. Item 0 is Briefe,
    // because folders come first.
    emit list->itemActivated(list->item(0));
    EXPECT_EQ(shown(chooser), QStringList{"alt"});
    EXPECT_EQ(chooser.folder(), path("Briefe"));
    chooser.findChild<QToolButton *>(QStringLiteral("Hoch"))->click();
    EXPECT_EQ(chooser.folder(), folder.path());
    // Five entries and not four: the type chosen above is kept on the way into the folder and
    // back.
    EXPECT_EQ(shown(chooser).size(), 5);
}

TEST_F(FileChooserTest, ATypedNameIsTakenInTheShownFolder)
{
    FileChooser open(FileChooser::Mode::Open, {{QStringLiteral("Alle Dateien (*)")}, {}, false});
    open.show();
    open.showFolder(folder.path());
    // Called for its waiting; the names are not needed.
    shown(open);
    // A folder's name opens the folder; a missing file is handed back (reading it fails).
    type(open, QStringLiteral("Briefe"));
    EXPECT_EQ(open.folder(), path("Briefe"));
    // Rejected is also the result of a QDialog that has not been finished, so this says that the
    // folder's name did not accept the dialog.
    EXPECT_EQ(open.result(), QDialog::Rejected);
    type(open, QStringLiteral("fehlt"));
    EXPECT_EQ(open.result(), QDialog::Accepted);
    // The name is joined to Briefe, the folder opened by the step before.
    EXPECT_EQ(open.chosenFile(), path("Briefe/fehlt"));
    // The next dialog begins where this one ended.
    EXPECT_EQ(FileChooser::lastFolder(), path("Briefe"));

    FileChooser save(FileChooser::Mode::Save, textFiles);
    save.show();
    save.showFolder(folder.path());
    shown(save);
    type(save, QStringLiteral("neu"));
    // "neu" has no ending and gets the one from the settings.
    EXPECT_EQ(save.chosenFile(), path("neu.txt"));
}

// Return in the folder field opens that folder and takes no file name.
TEST_F(FileChooserTest, ReturnInTheFolderFieldOnlyOpensTheFolder)
{
    FileChooser open(FileChooser::Mode::Open, textFiles);
    open.show();
    open.showFolder(folder.path());
    shown(open);
    // A file name is already there, so a Return that reached the dialog as a confirmation would
    // accept zettel.txt and show up in the checks below.
    open.findChild<QLineEdit *>(QStringLiteral("Dateiname"))->setText(QStringLiteral("zettel.txt"));
    auto *folderEdit = open.findChild<QLineEdit *>(QStringLiteral("Ordner"));
    folderEdit->setText(path("Briefe"));
    QTest::keyClick(folderEdit, Qt::Key_Return);
    EXPECT_EQ(shown(open), QStringList{"alt"});
    EXPECT_EQ(open.result(), QDialog::Rejected);
    EXPECT_TRUE(open.chosenFile().isEmpty());
}

// Saving over a file asks first; Nein keeps the dialog open.
TEST_F(FileChooserTest, SavingOverAFileAsksFirst)
{
    FileChooser save(FileChooser::Mode::Save, textFiles);
    save.show();
    save.showFolder(folder.path());
    shown(save);
    QString asked;
    // Answers the question once it is shown.
    const auto answer = [&asked, &save](const char *button) {
        auto *poll = new QTimer(&save);
        QObject::connect(poll, &QTimer::timeout, poll, [&asked, button, poll] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The question is not up yet; the next tick, 10 ms later, looks again.
            if (!box)
                return;
            // Read before the click, which closes the box.
            asked = box->text();
            for (QAbstractButton *b : box->buttons())
                if (b->text() == QLatin1String(button))
                    b->click();
            // The timer is deleted later because this code is running in its own slot.
            poll->deleteLater();
        });
        poll->start(10);
    };
    // "zettel" becomes "zettel.txt", which exists, so the question names the completed file.
    answer("&Nein");
    type(save, QStringLiteral("zettel"));
    EXPECT_EQ(asked, QStringLiteral("zettel.txt existiert bereits.\nSoll sie ersetzt werden?"));
    EXPECT_EQ(save.result(), QDialog::Rejected);
    EXPECT_TRUE(save.chosenFile().isEmpty());
    answer("&Ja");
    // The ending is already there and is not added a second time.
    type(save, QStringLiteral("zettel.txt"));
    EXPECT_EQ(save.chosenFile(), path("zettel.txt"));
}

// shown() would not do here, as it waits for an empty label. The wait is for the exact message
// instead, and on failure the text found is printed.
TEST_F(FileChooserTest, AFolderThatCannotBeReadSaysWhy)
{
    FileChooser chooser(FileChooser::Mode::Open, textFiles);
    chooser.showFolder(path("gibt-es-nicht"));
    auto *state = chooser.findChild<QLabel *>(QStringLiteral("Zustand"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return state->text()
                   == QStringLiteral("Der Ordner kann nicht gelesen werden: Datei oder Ordner gibt es nicht.");
        },
        5000))
        << state->text().toStdString();
}

} // namespace

#include "PlainTexts.h"
#include "TestFiles.h"
#include "WindowFixture.h"

#include "platform/FileChooser.h"
#include "platform/QtDialogs.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTextCursor>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <unistd.h>

namespace {

class WhileSearching : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        activateMainWindow();
        ui().CodeBox->setPlainText(codedGermanOpening());
        ui().Zaehlen->trigger();
    }
    // Key presses as held keys send them: queued before the first is handled.
    void queueKeys(int count, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        for (int i = 0; i < count; ++i)
            QTimer::singleShot(0, &w(), [this, key, modifiers] {
                QTest::keyClick(&w(), key, modifiers);
            });
    }
};

// Thirty presses of Ctrl+T queued while the first hint is searched: one
// letter revealed, the rest dropped, not one search a press with the window
// frozen until the last.
TEST_F(WhileSearching, RepeatedKeysDoNotQueue)
{
    queueKeys(30, Qt::Key_T, Qt::ControlModifier);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(fixedCount(), 1);
    EXPECT_TRUE(dialogs.messages.empty());

    // Afterwards the keys work again.
    QTest::keyClick(&w(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(fixedCount(), 2);
}

// Esc during Lösen cancels the search and leaves the row as it was.
TEST_F(WhileSearching, EscCancelsTheSearch)
{
    const QStringList before = cells(*ui().CTA);
    const int steps = w().codeTextRow().undoStack().count();
    const QString decoded = ui().Original->toPlainText();
    queueKeys(1, Qt::Key_Escape, Qt::NoModifier);
    ui().Loesen->trigger();
    EXPECT_EQ(cells(*ui().CTA), before);
    EXPECT_EQ(w().codeTextRow().undoStack().count(), steps);
    EXPECT_EQ(ui().Original->toPlainText(), decoded);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.errorBoxes.empty());

    ui().Loesen->trigger(); // and the next search runs to its end
    EXPECT_NE(cells(*ui().CTA), before);
    EXPECT_TRUE(ui().Original->toPlainText().startsWith(QStringLiteral("am abend")))
        << ui().Original->toPlainText().left(40).toStdString();
}

} // namespace

namespace {

// A mount that answers every question but a read of its file and any
// question about what its folder "haengt" holds, as a network mount that
// stopped answering does.
class StalledMount : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (::geteuid() != 0 || !QFileInfo::exists(QStringLiteral("/dev/fuse")))
            GTEST_SKIP() << "mounting a FUSE file system takes root and /dev/fuse";
        server.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(GLYPHOMAT_TEST_HELPERS "/stalled_mount.py"), mount.path()});
        ASSERT_TRUE(server.waitForStarted());
        const QString file = mount.filePath(QStringLiteral("brief.txt"));
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(file) && waited.elapsed() < 10000
               && server.state() == QProcess::Running)
            QTest::qWait(50);
        if (!QFileInfo::exists(file))
            GTEST_SKIP() << "the file system did not mount here: "
                         << server.readAllStandardError().toStdString();
    }
    void TearDown() override
    {
        if (server.state() != QProcess::NotRunning) {
            server.kill();
            server.waitForFinished();
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), mount.path()});
        }
        WindowFixture::TearDown();
    }

    QTemporaryDir mount;
    QProcess server;
};

// Laden waits beside the window, Esc gives the window back at once, and the
// box keeps its text.
TEST_F(StalledMount, LadenEndsWithEscAndTheWindowAnswers)
{
    const QString file = mount.filePath(QStringLiteral("brief.txt"));
    activateMainWindow();
    ui().CodeBox->setPlainText(QStringLiteral("BLEIBT"));
    dialogs.fileAnswers = {file};
    QTimer::singleShot(300, &w(), [this] { QTest::keyClick(&w(), Qt::Key_Escape); });
    QElapsedTimer took;
    took.start();
    ui().Laden->trigger();
    EXPECT_LT(took.elapsed(), 5000) << "Laden waited for the read";
    EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("BLEIBT"));
    EXPECT_TRUE(dialogs.errorBoxes.empty());
    // The window answers: a count runs as ever.
    ui().Zaehlen->trigger();
    EXPECT_FALSE(ui().Ausgabe->toPlainText().isEmpty());
}

// The real file dialog on the folder that does not answer: it says that it
// waits, takes a typed name without asking the mount, waits for the one
// question on OK beside the window until Esc, and is left at once.
TEST_F(StalledMount, TheFileDialogAnswersWhereTheFolderDoesNot)
{
    const QString stalled = mount.filePath(QStringLiteral("haengt"));
    QStringList states; // what the dialog said, step by step
    int step = 0;
    QTimer script;
    QObject::connect(&script, &QTimer::timeout, &script, [&] {
        auto *chooser = qobject_cast<FileChooser *>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        auto *state = chooser->findChild<QLabel *>(QStringLiteral("Zustand"));
        auto *name = chooser->findChild<QLineEdit *>(QStringLiteral("Dateiname"));
        if (step == 0) {
            auto *folder = chooser->findChild<QLineEdit *>(QStringLiteral("Ordner"));
            folder->setText(stalled);
            QTest::keyClick(folder, Qt::Key_Return);
            states << state->text();
            QTest::keyClicks(name, QStringLiteral("brief.txt"));
            step = 1;
        } else if (step == 1 && state->text().startsWith(QStringLiteral("Der Ordner antwortet"))) {
            states << state->text();
            // OK asks what the name is: that question waits until Esc.
            QTimer::singleShot(300, chooser, [] {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            });
            QTest::keyClick(name, Qt::Key_Return);
            states << state->text();
            step = 2;
            for (QPushButton *button : chooser->findChildren<QPushButton *>())
                if (button->text() == QLatin1String("Abbrechen"))
                    button->click();
        }
    });
    script.start(50);
    // Should the dialog hang after all, the test fails instead of waiting.
    QTimer::singleShot(30000, &script, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    QtDialogs real;
    const auto chosen = real.openFileName({{QStringLiteral("Textdateien (*.txt)")}, {}, false});
    EXPECT_EQ(chosen, std::nullopt);
    EXPECT_EQ(step, 2);
    EXPECT_EQ(states, (QStringList{QStringLiteral("Ordner wird gelesen …"),
                                   QStringLiteral("Der Ordner antwortet nicht. Wählen Sie einen "
                                                  "anderen Ordner oder Abbrechen."),
                                   QStringLiteral("Keine Antwort von %1/brief.txt.").arg(stalled)}));
}

} // namespace

namespace {

using LongLines = WindowFixture;

// In a line of 200,000 characters the cursor stands still: each blink would
// lay the whole line out again. In a short line it blinks as before.
TEST_F(LongLines, TheCursorDoesNotBlinkInALongLine)
{
    activateMainWindow();
    const int blink = QGuiApplication::styleHints()->cursorFlashTime();
    ASSERT_GT(blink, 0);
    ui().CodeBox->setPlainText(QStringLiteral("KURZ\n") + QString(200'000, QLatin1Char('A')));
    ui().CodeBox->setFocus();
    QTextCursor cursor = ui().CodeBox->textCursor();
    cursor.movePosition(QTextCursor::End);
    ui().CodeBox->setTextCursor(cursor);
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 0);
    cursor.movePosition(QTextCursor::Start);
    ui().CodeBox->setTextCursor(cursor);
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), blink);
    cursor.movePosition(QTextCursor::End);
    ui().CodeBox->setTextCursor(cursor);
    ui().Ausgabe->setFocus(); // the focus away: the cursor blinks elsewhere again
    QApplication::processEvents();
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), blink);
}

} // namespace

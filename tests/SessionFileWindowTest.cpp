// Sitzung speichern… and Sitzung öffnen…: a half-solved puzzle saved and
// reopened in a new window looks as it did; a file that is no session
// changes nothing; a signal keeps the unsaved work for the next start.
#include "TestFiles.h"
#include "WindowFixture.h"

#include "app/QuitOnSignal.h"
#include "mainwindow/SessionCommands.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>

#include <csignal>
#include <fstream>

namespace {

// Drives two windows in one test: the one of WindowFixture saves, and a second one, made on first
// use, opens what was saved. Each window has its own dialogs, so an answer queued for one is not
// taken by the other. The files go to a temporary folder that is removed with the fixture.
class SessionFiles : public WindowFixture
{
protected:
    QString path(const char *name) const { return folder.filePath(QLatin1String(name)); }
    // A second start of the program, with dialogs of its own.
    TMonosub &secondWindow()
    {
        // Later calls give the same window, so a test can trigger an action in it and then look at
        // the result through further calls.
        if (!second) {
            second = std::make_unique<Windows>(secondDialogs, languages());
            second->Monosub.show();
        }
        return second->Monosub;
    }
    void TearDown() override
    {
        // The second window is closed down while its dialogs, a member declared before it, still
        // exist and before the base fixture is taken down.
        second.reset();
        WindowFixture::TearDown();
    }
    // Everything a session holds, as the window shows it.
    static QStringList screen(TMonosub &window)
    {
        // Flattens the window into strings, so that two windows, or one window at two times,
        // compare with a single EXPECT_EQ and a failure prints the entry that differs.
        MonosubForm f(window);
        QStringList shown{f.CodeBox->toPlainText(), f.Original->toPlainText(),
                          f.Ausgabe->toPlainText(), f.EditH->text(), f.LabelCode->text(),
                          f.LabelOriginal->text(), f.LabelS->text()};
        for (QAction *action : {f.Standard, f.Erweitert, f.Decodieren, f.Codieren, f.Deutsch,
                                f.Englisch})
            shown << (action->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]"));
        // One string for each of the 26 cells: its text, " fest" if it is bold, the colour's name
        // and the tooltip. A cell that differs only in colour or tooltip therefore still counts as
        // different.
        for (int c = 0; c < 26; ++c) {
            const QTableWidgetItem *item = f.CTA->item(0, c);
            shown << item->text() + (item->font().bold() ? QStringLiteral(" fest") : QString())
                         + QLatin1Char(' ') + item->foreground().color().name() + QLatin1Char(' ')
                         + item->toolTip();
        }
        return shown;
    }
    static QImage picture(TMonosub &window)
    {
        // The focus and the current cell are not part of a session, but they are drawn. Both are
        // cleared before the grab, so the pictures differ only in content.
        MonosubForm f(window);
        if (QWidget *focused = window.focusWidget())
            focused->clearFocus();
        f.CTA->setCurrentCell(-1, -1);
        return window.centralWidget()->grab().toImage();
    }
    void save(const QString &file)
    {
        // The answer is queued first, because the dialog asks for it while trigger() runs.
        dialogs.fileAnswers.push_back(file);
        ui().SitzungSpeichern->trigger();
    }

    QTemporaryDir folder;
    FakeDialogs secondDialogs;
    std::unique_ptr<Windows> second;
};

TEST_F(SessionFiles, AHalfSolvedSearchReopensInANewWindowAsItWasSaved)
{
    // 90 characters are few enough that the search leaves doubtful cells, and the assertion below
    // makes sure of it. Otherwise the comparison would say nothing about how such cells are saved.
    ui().CodeBox->setPlainText(codedGermanOpening().left(90));
    ui().Zaehlen->trigger();
    ui().Loesen->trigger();
    int unsure = 0;
    for (std::size_t c = 0; c < 26; ++c)
        unsure += w().codeTextRow().isUnsure(c);
    ASSERT_GT(unsure, 0) << "a short text leaves some cells unsure";
    // 'z' - 'a' is 25, the last of the 26 columns. The typed letter gives the session a cell set
    // by hand beside the ones the search filled.
    ui().CTA->item(0, 'z' - 'a')->setText(QStringLiteral("Ü")); // fixed by hand
    // Language and alphabet line are changed after the search, so the saved state cannot be had
    // again by merely repeating the search on the text.
    ui().Englisch->trigger();
    ui().EditH->setText(QStringLiteral("ETAOINSHRDLCUMWFGYPBVKJXQZ"));
    const QStringList before = screen(w());
    const QString file = path("raetsel.glyphomat");
    save(file);
    ASSERT_TRUE(dialogs.errorBoxes.empty()) << dialogs.errorBoxes[0].toStdString();
    EXPECT_EQ(dialogs.saveDialogs.back().defaultSuffix, QStringLiteral("glyphomat"));

    secondDialogs.fileAnswers.push_back(file);
    MonosubForm(secondWindow()).SitzungOeffnen->trigger();
    ASSERT_TRUE(secondDialogs.errorBoxes.empty()) << secondDialogs.errorBoxes[0].toStdString();
    EXPECT_EQ(screen(secondWindow()), before);
    const QImage reopened = picture(secondWindow());
    const QImage saved = picture(w());
    // Only on a difference are both pictures written out and the folder kept. The path in the
    // failure message then still leads to them after the test.
    if (reopened != saved) {
        reopened.save(path("reopened.png"));
        saved.save(path("saved.png"));
        folder.setAutoRemove(false);
    }
    EXPECT_EQ(reopened, saved) << "the same screen, see " << folder.path().toStdString();
    EXPECT_EQ(secondWindow().codeTextRow().alternatives(), w().codeTextRow().alternatives());
    // Opening a session is no step to undo: the new window starts with an empty history, although
    // cells were changed in the old one.
    EXPECT_FALSE(secondWindow().codeTextRow().undoStack().canUndo());

    // The reopened session saves to the same bytes.
    const QString again = path("nochmal.glyphomat");
    // The second save goes to another name. Equal bytes thus also show that the file holds nothing
    // that depends on its own name or on the window that wrote it.
    secondDialogs.fileAnswers.push_back(again);
    MonosubForm(secondWindow()).SitzungSpeichern->trigger();
    EXPECT_EQ(testsupport::fileBytes(again.toStdString()),
              testsupport::fileBytes(file.toStdString()));
}

TEST_F(SessionFiles, AnEncodingReopensWithItsCaptionsAndNeverGivesTheAnswer)
{
    encode(QStringLiteral("treffpunkt am bahnhof"), QStringLiteral("17"));
    const QStringList before = screen(w());
    const QString file = path("codiert.glyphomat");
    save(file);
    secondDialogs.fileAnswers.push_back(file);
    MonosubForm(secondWindow()).SitzungOeffnen->trigger();
    EXPECT_EQ(screen(secondWindow()), before);
    // The last encoding is compared by itself, as screen() reads only the widgets and would not
    // tell if the session had lost it.
    EXPECT_EQ(secondWindow().session().lastEncoding(), w().session().lastEncoding());
}

// Nothing of what the window shows changes when a file is refused.
TEST_F(SessionFiles, AFileThatIsNoSessionIsRefusedAndChangesNothing)
{
    ui().CodeBox->setPlainText(QStringLiteral("XQX QZ"));
    ui().Zaehlen->trigger();
    const QString good = path("gut.glyphomat");
    save(good);
    const std::string saved = testsupport::fileBytes(good.toStdString());
    // The box now differs from what the good file holds. If a damaged copy of that file were
    // loaded even in part, "XQX QZ" would replace "ABC" and the comparison with `before` would
    // fail.
    ui().CodeBox->setPlainText(QStringLiteral("ABC"));
    const QStringList before = screen(w());

    // The 12 characters replaced are the whole of "version": 1 with its quotes and space. The
    // search relies on the exact spacing of the saved file; if it finds nothing, replace() throws
    // and the test fails instead of trying an unchanged file.
    std::string newer = saved;
    newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 7");
    std::string twoInACell = saved;
    // Replaces the 9 characters up to the opening quote of the first code value by the same ones
    // plus AB, so that this cell holds at least two characters while the JSON stays well formed.
    twoInACell.replace(twoInACell.find("\"code\": \""), 9, "\"code\": \"AB");
    struct Case
    {
        const char *name;
        std::string bytes;
        const char *said;
    };
    // The cases fail at different depths: no JSON, JSON cut in the middle, JSON of another format,
    // the right format without its content, and a complete session with one bad cell. Only the
    // newer version gets a message of its own.
    const Case cases[] = {
        {"text", "Hallo, Welt!\n", "ist keine Glyphomat-Sitzung."},
        {"truncated", saved.substr(0, saved.size() / 2), "ist keine Glyphomat-Sitzung."},
        {"foreign JSON", R"({"format": "anderes", "version": 1})", "ist keine Glyphomat-Sitzung."},
        {"no row", R"({"format": "glyphomat-session", "version": 1})", "ist keine Glyphomat-Sitzung."},
        {"two characters in a cell", twoInACell, "ist keine Glyphomat-Sitzung."},
        {"newer", newer, "wurde mit einer neueren Glyphomat-Version gespeichert."},
        {"empty", "", "ist keine Glyphomat-Sitzung."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path("kaputt.glyphomat");
        testsupport::putFile(file.toStdString(), c.bytes);
        // The boxes of the round before are dropped, since the check below expects exactly one.
        dialogs.errorBoxes.clear();
        dialogs.fileAnswers.push_back(file);
        ui().SitzungOeffnen->trigger();
        ASSERT_EQ(dialogs.errorBoxes.size(), 1u);
        // The box opens with the full path and a space, then the sentence; the technical reason
        // follows on a line of its own.
        EXPECT_TRUE(dialogs.errorBoxes[0].startsWith(file + QLatin1Char(' ') + QLatin1String(c.said)))
            << dialogs.errorBoxes[0].toStdString();
        EXPECT_TRUE(dialogs.errorBoxes[0].contains(QLatin1Char('\n'))) << "the reason beneath";
        EXPECT_EQ(screen(w()), before);
    }

    // Oversized: refused before it is read.
    const QString huge = path("riesig.glyphomat");
    {
        // The inner block closes the stream, so the one byte is on disk before the file is
        // resized. Growing it to 600 MiB writes no data on file systems that support holes.
        std::ofstream out(huge.toStdString());
        out << "{";
    }
    ASSERT_TRUE(QFile::resize(huge, 600LL * 1024 * 1024));
    dialogs.errorBoxes.clear();
    dialogs.fileAnswers.push_back(huge);
    ui().SitzungOeffnen->trigger();
    ASSERT_EQ(dialogs.errorBoxes.size(), 1u);
    EXPECT_TRUE(dialogs.errorBoxes[0].endsWith(QStringLiteral("Die Datei ist zu groß.")))
        << dialogs.errorBoxes[0].toStdString();
    EXPECT_EQ(screen(w()), before);
}

TEST_F(SessionFiles, AFailedSaveSaysWhyAndLeavesTheOldFile)
{
    ui().CodeBox->setPlainText(QStringLiteral("XQX QZ"));
    // The folder "fehlt" does not exist, and saving must not create it but report the system's
    // reason.
    save(path("fehlt/raetsel.glyphomat"));
    ASSERT_EQ(dialogs.errorBoxes.size(), 1u);
    EXPECT_TRUE(dialogs.errorBoxes[0].endsWith(QStringLiteral("Datei oder Ordner gibt es nicht.")))
        << dialogs.errorBoxes[0].toStdString();
    EXPECT_TRUE(w().session().isModified()) << "nothing was saved";

    // An empty answer stands for a file dialog closed without a choice. That is reported as a
    // plain message, not as an error box.
    dialogs.fileAnswers.push_back(std::nullopt);
    ui().SitzungSpeichern->trigger();
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("Es wurde keine Datei gewählt!"));
}

// Points the cache folder at a temporary one for the length of a test, so that the recovery file
// of a real session on this machine is neither offered nor overwritten.
class Recovery : public SessionFiles
{
protected:
    void SetUp() override
    {
        SessionFiles::SetUp();
        oldCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    }
    void TearDown() override
    {
        qputenv("XDG_CACHE_HOME", oldCache);
        SessionFiles::TearDown();
    }
    QTemporaryDir cache;
    QByteArray oldCache;
};

TEST_F(Recovery, ASignalKeepsTheUnsavedSessionAndTheNextStartOffersIt)
{
    const QString file = SessionCommands::recoveryFile();
    // Makes sure the redirection works before anything is written; the path has to be worked out
    // from the variable at the time of the call.
    ASSERT_TRUE(file.startsWith(cache.path()));
    // True means that nothing is lost, not that a file was written: with no unsaved work there is
    // nothing to keep.
    EXPECT_TRUE(w().writeRecovery());
    EXPECT_FALSE(QFile::exists(file)) << "nothing unsaved, nothing kept";

    ui().CodeBox->setPlainText(QStringLiteral("XQX QZ"));
    ui().Zaehlen->trigger();
    ui().CTA->item(0, 4)->setText(QStringLiteral("X"));
    const QStringList before = screen(w());
    ASSERT_TRUE(w().writeRecovery());
    ASSERT_TRUE(QFile::exists(file));

    // The program runs this when SIGTERM or SIGHUP arrives.
    int kept = 0;
    quitOnTerminationSignals(*QCoreApplication::instance(), [&kept] { ++kept; });
    // The zero timer fires only once exec() runs its loop, so the quit that the signal causes
    // finds a running loop to end.
    QTimer::singleShot(0, [] { std::raise(SIGHUP); });
    // If the signal does not end the loop, this does after ten seconds with code 1, so the test
    // fails instead of hanging.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(kept, 1);
    // Signal handlers belong to the whole process and would outlast this test, while the callback
    // refers to its local counter. The three signals therefore get their default action back.
    std::signal(SIGHUP, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);

    secondDialogs.messageAnswers.push_back(MessageAnswer::Yes);
    secondWindow().offerRecovery();
    ASSERT_EQ(secondDialogs.messages.size(), 1u);
    EXPECT_EQ(secondDialogs.messages[0].text,
              QStringLiteral("Die letzte Sitzung wurde nicht gespeichert. Wiederherstellen?"));
    EXPECT_EQ(screen(secondWindow()), before);
    // A restored session counts as modified, so closing the window or another signal can still
    // save it. The recovery file itself is used up once it has been read.
    EXPECT_TRUE(secondWindow().session().isModified()) << "still not saved by the user";
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(Recovery, ADamagedRecoveryFileIsSaidAndNotOfferedAgain)
{
    const QString file = SessionCommands::recoveryFile();
    // putFile creates no folders, so the one for the recovery file has to be there first.
    QDir().mkpath(QFileInfo(file).path());
    testsupport::putFile(file.toStdString(), "{\"format\": \"glyphomat-session\", \"version\"");
    secondDialogs.messageAnswers.push_back(MessageAnswer::Yes);
    secondWindow().offerRecovery();
    ASSERT_EQ(secondDialogs.errorBoxes.size(), 1u);
    EXPECT_TRUE(secondDialogs.errorBoxes[0].contains(QStringLiteral("ist keine Glyphomat-Sitzung.")));
    // An unreadable file is removed as well; left in place, it would bring the same error at each
    // start.
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(Recovery, DeclinedTheRecoveryFileIsGoneAndTheWindowEmpty)
{
    ui().CodeBox->setPlainText(QStringLiteral("XQX QZ"));
    ASSERT_TRUE(w().writeRecovery());
    secondDialogs.messageAnswers.push_back(MessageAnswer::No);
    secondWindow().offerRecovery();
    EXPECT_EQ(MonosubForm(secondWindow()).CodeBox->toPlainText(), QString());
    EXPECT_FALSE(QFile::exists(SessionCommands::recoveryFile()));
    // The earlier question is cleared, so an empty list shows that the second call asked nothing.
    secondDialogs.messages.clear();
    secondWindow().offerRecovery();
    EXPECT_TRUE(secondDialogs.messages.empty()) << "offered once";
}

} // namespace

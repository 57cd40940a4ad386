// Times the window's commands on large texts, offscreen, against the time
// Qt needs to put the same text into a bare QPlainTextEdit in the same run.
//
//   glyphomat_window_bench            1 MB and 10 MB
//   glyphomat_window_bench --peak N   load, count and decode N MB; print peak memory
//   glyphomat_window_bench --peak-bare N   the same text in one bare QPlainTextEdit
//   glyphomat_window_bench --file F   time each command on one file (bad input, say)
//   glyphomat_window_bench --size N   the commands on N MB against the bare box, as above
//   glyphomat_window_bench --long-line N   keys in one line of N MB, the window against a bare box

#include "GermanText.h"
#include "Reference.h"
#include "analysis/language/LinkedLanguages.h"
#include "app/Windows.h"
#include "mainwindow/MonosubForm.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextCursor>
#include <QPlainTextEdit>

#include <cstdio>
#include <cstring>
#include <functional>
#include <unistd.h>

namespace {

// Answers every question the way a user in a hurry would.
class ScriptedDialogs : public Dialogs
{
public:
    QString fileName;

    MessageAnswer messageBox(const QString &, MessageKind, MessageButtons) override
    {
        return MessageAnswer::Ok;
    }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override
    {
        return QStringLiteral("42");
    }
    std::optional<QString> inputBoxWithChoice(const QString &, const QString &, const QString &,
                                              const QString &, bool &) override
    {
        return QStringLiteral("42");
    }
    std::optional<QString> openFileName(const FileDialogSettings &) override { return fileName; }
    std::optional<QString> saveFileName(const FileDialogSettings &) override { return fileName; }
    void errorBox(const QString &message) override
    {
        std::fprintf(stderr, "error box: %s\n", qPrintable(message));
    }
    void showModal(QDialog &) override {}
    void openUrl(const QUrl &) override {}
    PrintOutcome printWithPreview(const std::function<void(QPagedPaintDevice &)> &) override
    {
        return {};
    }
    std::unique_ptr<Progress> progress(const QString &) override { return nullptr; }
};

constexpr int runs = 7;

// The program's window, offscreen, whose file dialogs answer with `fileName`.
struct BenchWindow
{
    explicit BenchWindow(const QString &fileName)
    {
        dialogs.fileName = fileName;
        w.window.show();
    }
    ScriptedDialogs dialogs;
    LinkedLanguages languages;
    Windows windows{dialogs, languages};
    MonosubForm w{windows.Monosub};
};

// A bare box as Qt's examples have it, the size of the window's box.
void showBare(QPlainTextEdit &bare, const QPlainTextEdit &like)
{
    bare.setLineWrapMode(QPlainTextEdit::NoWrap);
    bare.resize(like.size());
    bare.show();
}

// One run after its own preparation, paint included.
double secondsOnce(const std::function<void()> &prepare, const std::function<void()> &run)
{
    prepare();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    run();
    QCoreApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Best of seven runs: on a shared machine single runs of a command vary by half.
double bestSeconds(const std::function<void()> &prepare, const std::function<void()> &run)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, secondsOnce(prepare, run));
    return best;
}

// A command and its floor in turns, best of seven each: where the machine's
// pace drifts during the run, both drift alike.
struct AgainstFloor
{
    double command = 1e30;
    double floor = 1e30;
};
AgainstFloor bestAgainstFloor(const std::function<void()> &prepare,
                              const std::function<void()> &run,
                              const std::function<void()> &prepareFloor,
                              const std::function<void()> &runFloor)
{
    AgainstFloor best;
    for (int i = 0; i < runs; ++i) {
        best.floor = std::min(best.floor, secondsOnce(prepareFloor, runFloor));
        best.command = std::min(best.command, secondsOnce(prepare, run));
    }
    return best;
}

void measure(std::size_t megabytes)
{
    const std::string bytes = germanLikeBytes(megabytes * 1000 * 1000);
    const QString capitals = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const QString plain = capitals.toLower();
    const std::string file = writeTemporaryFile(bytes);

    BenchWindow bench(QString::fromStdString(file));
    MonosubForm &w = bench.w;

    // A separate bare box; the floor of each command is the box it writes,
    // in the window, written bare: the same font, size and settings.
    QPlainTextEdit bare;
    showBare(bare, *w.CodeBox);
    const double separate = bestSeconds([&] { bare.clear(); },
                                        [&] { bare.setPlainText(capitals); });
    const auto clearBoxes = [&] {
        w.Original->clear();
        w.CodeBox->clear();
    };
    const auto writeLeft = [&] { w.CodeBox->setPlainText(capitals); };
    const auto writeRight = [&] { w.Original->setPlainText(capitals); };
    const auto writeBoth = [&] {
        writeLeft();
        writeRight();
    };
    const double left = bestSeconds(clearBoxes, writeLeft);
    const double right = bestSeconds(clearBoxes, writeRight);

    const auto setCodeBox = [&](const QString &text) {
        return [&w, &text] {
            w.Original->clear();
            w.CodeBox->setPlainText(text);
        };
    };
    const auto decoding = [&](const QString &text) {
        return [&w, setBox = setCodeBox(text)] {
            w.Decodieren->trigger();
            setBox();
        };
    };
    const auto encoding = [&](const QString &text) {
        return [&w, setBox = setCodeBox(text)] {
            w.Codieren->trigger();
            setBox();
        };
    };
    const auto start = [&] { w.Start->trigger(); };
    struct Row
    {
        const char *name;
        AgainstFloor timing;
    };
    const Row rows[] = {
        {"Zählen", bestAgainstFloor(setCodeBox(capitals), [&] { w.Zaehlen->trigger(); },
                                    clearBoxes, writeLeft)},
        {"Start (decode)", bestAgainstFloor(decoding(capitals), start, clearBoxes, writeRight)},
        {"Automatisch lösen (search, then decode)",
         bestAgainstFloor(decoding(capitals), [&] { w.Loesen->trigger(); }, clearBoxes,
                          writeRight)},
        {"Start (encode, plain text in lower case)",
         bestAgainstFloor(encoding(plain), start, clearBoxes, writeRight)},
        {"Start (encode, capitals: the left box is rewritten too)",
         bestAgainstFloor(encoding(capitals), start, clearBoxes, writeBoth)},
        {"Laden", bestAgainstFloor([&] { w.CodeBox->clear(); }, [&] { w.Laden->trigger(); },
                                   clearBoxes, writeLeft)},
    };

    std::printf("%zu MB: setPlainText bare: a separate box %.3f s, the window's left box %.3f s, "
                "its right box %.3f s\n",
                megabytes, separate, left, right);
    std::printf("  %-58s %8s  %s\n", "", "",
                "ratio to the boxes it writes, bare, timed in turns with it (to the separate box)");
    for (const Row &row : rows)
        std::printf("  %-58s %.3f s  ratio %.2f (%.2f)\n", row.name, row.timing.command,
                    row.timing.command / row.timing.floor, row.timing.command / separate);
    unlink(file.c_str());
}

int peak(std::size_t megabytes)
{
    const std::string file = writeTemporaryFile(germanLikeBytes(megabytes * 1000 * 1000));
    const long long before = peakResidentBytes();
    BenchWindow bench(QString::fromStdString(file));
    bench.w.Laden->trigger();
    bench.w.Zaehlen->trigger();
    bench.w.Start->trigger();
    QCoreApplication::processEvents();
    const double grown = static_cast<double>(peakResidentBytes() - before);
    std::printf("%zu MB through the window (Laden, Zählen, Start): peak memory %.0f MB = %.2f x "
                "the text\n",
                megabytes, grown / 1e6, grown / (megabytes * 1e6));
    unlink(file.c_str());
    return 0;
}

// For comparison: what one bare QPlainTextEdit costs to hold the same text.
int peakBare(std::size_t megabytes)
{
    const std::string bytes = germanLikeBytes(megabytes * 1000 * 1000);
    const long long before = peakResidentBytes();
    {
        QPlainTextEdit bare;
        bare.setLineWrapMode(QPlainTextEdit::NoWrap);
        bare.show();
        bare.setPlainText(QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())));
        QCoreApplication::processEvents();
    }
    const double grown = static_cast<double>(peakResidentBytes() - before);
    std::printf("%zu MB in one bare QPlainTextEdit: peak memory %.0f MB = %.2f x the text\n",
                megabytes, grown / 1e6, grown / (megabytes * 1e6));
    return 0;
}

// Loads one file through the window and times each command on it.
int oneFile(const char *path)
{
    BenchWindow bench(QString::fromLocal8Bit(path));
    MonosubForm &w = bench.w;
    const auto timed = [](const char *name, QAction *action) {
        QElapsedTimer timer;
        timer.start();
        action->trigger();
        QCoreApplication::processEvents();
        std::printf("  %-8s %.3f s\n", name, static_cast<double>(timer.nsecsElapsed()) / 1e9);
    };
    timed("Laden", w.Laden);
    timed("Zählen", w.Zaehlen);
    timed("Start", w.Start);
    timed("Lösen", w.Loesen);
    w.Codieren->trigger();
    timed("Codieren", w.Start);
    std::printf("  peak memory %.0f MB\n", static_cast<double>(peakResidentBytes()) / 1e6);
    return 0;
}

// The slowest of `count` presses of `key` in the box's line, the cursor set
// into its middle before the first: what the user waits for at worst.
double slowestKey(QPlainTextEdit &box, int key, const QString &text, int count)
{
    box.setFocus();
    QTextCursor cursor(box.document());
    cursor.setPosition(box.document()->characterCount() / 2);
    box.setTextCursor(cursor);
    QCoreApplication::processEvents();
    double slowest = 0;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(&box, &press);
        QApplication::sendEvent(&box, &release);
        QCoreApplication::processEvents();
        slowest = std::max(slowest, static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    return slowest;
}

// One line of text without a break, loaded through the window and put into a
// bare box: how long each waits for a key.
int longLine(std::size_t megabytes)
{
    std::string bytes = germanLikeBytes(megabytes * 1000 * 1000);
    for (char &c : bytes)
        if (c == '\n' || c == '\r')
            c = ' ';
    const QString capitals = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const std::string file = writeTemporaryFile(bytes);
    BenchWindow bench(QString::fromStdString(file));
    MonosubForm &w = bench.w;
    QElapsedTimer timer;
    timer.start();
    w.Laden->trigger();
    QCoreApplication::processEvents();
    const double loaded = static_cast<double>(timer.nsecsElapsed()) / 1e9;

    QPlainTextEdit bare;
    showBare(bare, *w.CodeBox);
    timer.restart();
    bare.setPlainText(capitals);
    QCoreApplication::processEvents();
    const double bareLoaded = static_cast<double>(timer.nsecsElapsed()) / 1e9;

    struct Key
    {
        const char *name;
        int key;
        QString text;
    };
    const Key keys[] = {{"a letter", Qt::Key_X, QStringLiteral("X")},
                        {"Backspace", Qt::Key_Backspace, QString()},
                        {"Right", Qt::Key_Right, QString()},
                        {"End", Qt::Key_End, QString()}};
    std::printf("one line of %zu MB: loaded in %.3f s (window, Laden) and %.3f s (bare box)\n",
                megabytes, loaded, bareLoaded);
    std::printf("  %-10s %12s %12s   (slowest of 5 presses)\n", "key", "window", "bare box");
    for (const Key &key : keys) {
        const double window = slowestKey(*w.CodeBox, key.key, key.text, 5);
        const double alone = slowestKey(bare, key.key, key.text, 5);
        std::printf("  %-10s %10.3f s %10.3f s\n", key.name, window, alone);
    }
    unlink(file.c_str());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--file") == 0)
        return oneFile(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--peak-bare") == 0)
        return peakBare(std::strtoul(argv[2], nullptr, 10));
    if (argc == 3 && std::strcmp(argv[1], "--long-line") == 0)
        return longLine(std::strtoul(argv[2], nullptr, 10));
    if (argc == 3 && std::strcmp(argv[1], "--peak") == 0)
        return peak(std::strtoul(argv[2], nullptr, 10));
    // One size only, against the bare box of the same run: --size 100.
    if (argc == 3 && std::strcmp(argv[1], "--size") == 0) {
        measure(std::strtoul(argv[2], nullptr, 10));
        return 0;
    }
    for (std::size_t megabytes : {1, 10})
        measure(megabytes);
    return 0;
}

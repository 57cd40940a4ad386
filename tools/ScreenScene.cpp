// Sets up the program's windows as a user would leave them, for a look at
// the real windows under Xvfb (scripts/screenshot):
//
//   glyphomat_scene FILE [--solve] [--chart] [--seconds N]
//
// FILE is loaded into the left box as Laden would (a plain text is encoded
// first with start number 4711, so there is something to solve); then Zählen,
// optionally Lösen, and the chart beside the main window.

#include "analysis/Encoding.h"
#include "analysis/language/LinkedLanguages.h"
#include "app/Windows.h"
#include "mainwindow/MonosubForm.h"
#include "mainwindow/PuzzleSession.h"
#include "session/SessionFile.h"
#include "mainwindow/Wortmuster.h"
#include "chartwindow/HaeufigkeitsDiagramm.h"
#include "text/TextFile.h"
#include "platform/QtDialogs.h"
#include "platform/QtText.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QFile>
#include <QTimer>


#include <cstring>
#include <string>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: glyphomat_scene FILE [--solve] [--chart] [--words] [--handbook]\n"
                     "                       [--as-placed] [--file-dialog] [--language ID] [--seconds N]\n"
                     "                       [--save-session OUT.glyphomat | --open-session IN.glyphomat]\n");
        return 2;
    }
    bool solve = false, chart = false, words = false, handbook = false, asPlaced = false;
    bool fileDialog = false;
    std::string languageId;
    int seconds = 6;
    QString saveSession, openSession;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--solve"))
            solve = true;
        else if (!std::strcmp(argv[i], "--chart"))
            chart = true;
        else if (!std::strcmp(argv[i], "--words"))
            words = true;
        else if (!std::strcmp(argv[i], "--handbook"))
            handbook = true;
        else if (!std::strcmp(argv[i], "--language") && i + 1 < argc)
            languageId = argv[++i];
        else if (!std::strcmp(argv[i], "--file-dialog")) // Laden's dialog over the window
            fileDialog = true;
        else if (!std::strcmp(argv[i], "--as-placed")) // where the program puts its windows
            asPlaced = true;
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--save-session") && i + 1 < argc)
            saveSession = QString::fromLocal8Bit(argv[++i]);
        else if (!std::strcmp(argv[i], "--open-session") && i + 1 < argc)
            openSession = QString::fromLocal8Bit(argv[++i]);
    }
    QtDialogs dialogs;
    LinkedLanguages languages;
    Windows windows(dialogs, languages);
    MonosubForm w(windows.Monosub);
    const Text plain = toLower(readTextFile(argv[1]).text);
    const Text coded =
        encodeWithAlphabet(plain, drawCodeAlphabet(4711, letterPool(AlphabetSetting::Standard))).coded;
    w.window.show();
    if (!languageId.empty()) {
        auto *item = w.window.findChild<QAction *>(QStringLiteral("Sprache_")
                                                   + QString::fromStdString(languageId));
        if (languageId == "de" || languageId == "en") // the first two items keep their own names
            item = languageId == "de" ? w.Deutsch : w.Englisch;
        if (!item) {
            std::fprintf(stderr, "no language %s\n", languageId.c_str());
            return 2;
        }
        item->trigger();
    }
    if (!openSession.isEmpty()) {
        // The session another scene saved, as Sitzung öffnen shows it.
        w.window.openSession(openSession);
    } else {
        w.CodeBox->setPlainText(toQString(coded));
        w.Zaehlen->trigger();
        if (solve)
            w.Loesen->trigger();
    }
    if (!saveSession.isEmpty()) {
        QFile file(saveSession);
        if (!file.open(QIODevice::WriteOnly) || file.write(session::write(w.window.session().record())) < 0)
            return 1;
    }
    if (chart) {
        w.Diagramm->trigger();
        QApplication::processEvents();
        if (!asPlaced) {
            w.window.move(20, 60);
            w.window.diagramm()->move(w.window.frameGeometry().right() + 12, 60);
        }
    }
    if (words) {
        // The word-pattern window for the code text's second word.
        QTextCursor cursor = w.CodeBox->textCursor();
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(QTextCursor::NextWord);
        cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        w.CodeBox->setTextCursor(cursor);
        w.Wortmuster->trigger();
        QApplication::processEvents();
        if (!asPlaced) {
            w.window.move(20, 60);
            w.window.wortmuster()->move(w.window.frameGeometry().right() + 12, 60);
        }
    }
    if (handbook) {
        w.Handbuch->trigger();
        QApplication::processEvents();
    }
    if (fileDialog)
        QTimer::singleShot(0, &w.window, [&w] { w.Laden->trigger(); });
    // exit(), not quit(): quit() would close the main window, which asks first.
    QTimer::singleShot(seconds * 1000, &application, [&application] { application.exit(0); });
    return application.exec();
}

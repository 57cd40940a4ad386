#include "app/GermanQt.h"
#include "app/QuitOnSignal.h"
#include "analysis/language/LinkedLanguages.h"
#include "app/Windows.h"
#include "platform/QtDialogs.h"
#include "text/FileAccess.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glyphomat"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.glyphomat"));
    installGermanQtTranslations(application);
    ignoreFileSizeSignal();
    if (!ensureOpenFiles()) {
        // Without them the dialogs stay blank and the signals go unheard.
        QMessageBox::critical(nullptr, QStringLiteral("Fehler"),
                              QStringLiteral("Glyphomat braucht mindestens %1 offene Dateien; "
                                             "erlaubt sind weniger (ulimit -n).")
                                  .arg(fewestOpenFiles));
        return 1;
    }

    // The default language is built while the window opens; the other one
    // when it is first chosen.
    LinkedLanguages languages;
    languages.prepare(Language::Deutsch);
    QtDialogs dialogs;
    Windows windows(dialogs, languages);
    quitOnTerminationSignals(application, [&windows] { windows.Monosub.writeRecovery(); });
    windows.Monosub.show();
    windows.Monosub.offerRecovery();
    return application.exec();
}

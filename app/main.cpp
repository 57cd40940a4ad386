#include "app/GermanQt.h"
#include "app/QuitOnSignal.h"
#include "app/Windows.h"
#include "platform/QtDialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glyphomat"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.glyphomat"));
    installGermanQtTranslations(application);
    quitOnTerminationSignals(application);

    QtDialogs dialogs;
    Windows windows(dialogs);
    windows.Monosub.show();
    return application.exec();
}

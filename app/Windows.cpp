#include "Windows.h"

#include <QApplication>
#include <QIcon>

Windows::Windows(Dialogs &dialogs, Languages &languages)
    : Monosub(dialogs, languages), InfoBox(dialogs, &Monosub), RegelnBox(&Monosub), Autor(&InfoBox)
{
    // Every window, the chart and the dialogs included, shows the program's icon.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/glyphomat/glyphomat.png")));
    Monosub.setInfoWindows(&RegelnBox, &InfoBox);
    InfoBox.setAuthorWindow(&Autor);
}

#include "Windows.h"

#include <QIcon>

Windows::Windows(Dialogs &dialogs)
    : Monosub(dialogs), InfoBox(dialogs, &Monosub), RegelnBox(&Monosub), Autor(&InfoBox)
{
    const QIcon icon(QStringLiteral(":/glyphomat/glyphomat.png"));
    for (QWidget *window : std::initializer_list<QWidget *>{&Monosub, &InfoBox, &RegelnBox, &Autor})
        window->setWindowIcon(icon);
    Monosub.setInfoWindows(&RegelnBox, &InfoBox);
    InfoBox.setAuthorWindow(&Autor);
}

#include "Windows.h"

#include <QIcon>

Windows::Windows(Dialogs &dialogs)
    : Monosub(dialogs), InfoBox(dialogs, &Monosub), RegelnBox(&Monosub), Autor(&InfoBox)
{
    const QIcon icon(QStringLiteral(":/glyphomat/glyphomat.png"));
    for (QWidget *window : {static_cast<QWidget *>(&Monosub), static_cast<QWidget *>(&InfoBox),
                            static_cast<QWidget *>(&RegelnBox), static_cast<QWidget *>(&Autor)})
        window->setWindowIcon(icon);
    Monosub.setInfoWindows(&RegelnBox, &InfoBox);
    InfoBox.setAuthorWindow(&Autor);
}

/*
 * Builds a small fixed window around one picture from the program's resources, with all of its
 * setup done in the constructor.
 */
#include "About.h"

#include "platform/Fonts.h"

#include <QLabel>
#include <QPixmap>

TAutor::TAutor(QWidget *parent)
    : InfoWindow("Autor", QStringLiteral("Der Autor"), {186, 189}, parent)
{
    setFont(sansFont(11, false));

    const QPixmap picture(QStringLiteral(":/glyphomat/zorbel.bmp"));
    ZorbelBild = new QLabel(this);
    ZorbelBild->setObjectName(QStringLiteral("ZorbelBild"));
    ZorbelBild->setPixmap(picture);
    // The label takes the picture's own size, so the pointing hand and tooltip cover just the
    // picture.
    ZorbelBild->setGeometry(16, 16, picture.width(), picture.height());
    ZorbelBild->setCursor(Qt::PointingHandCursor);
    ZorbelBild->setToolTip(QStringLiteral("Zorbel, der Autor, knobelt am liebsten "
                                          "über alten Geheimschriften."));
    ZorbelBild->setAccessibleName(QStringLiteral("Bild des Autors"));
}

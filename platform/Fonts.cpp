/*
 * Builds the fonts through one helper, each from a list of families tried in order and a style
 * hint that steers the choice when none is installed.
 */
#include "Fonts.h"

#include <QStringList>

namespace {

QFont makeFont(const QStringList &families, int pixelSize, bool bold,
               QFont::StyleHint hint)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    // Pixels, not points: the height then does not depend on the screen's DPI setting.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

QFont sansFont(int pixelSize, bool bold)
{
    return makeFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                     QStringLiteral("DejaVu Sans")},
                    pixelSize, bold, QFont::SansSerif);
}

QFont monoFont(int pixelSize, bool bold)
{
    QFont font = makeFont({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                           QStringLiteral("DejaVu Sans Mono")},
                          pixelSize, bold, QFont::Monospace);
    // Asks for equal character widths even if a substitute family is chosen.
    font.setFixedPitch(true);
    return font;
}

QFont kidsFont(int pixelSize, bool bold)
{
    return makeFont({QStringLiteral("Kids"), QStringLiteral("Comic Neue"),
                     QStringLiteral("DejaVu Sans")},
                    pixelSize, bold, QFont::Decorative);
}

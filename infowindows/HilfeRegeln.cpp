/*
 * Builds a fixed window with a red heading and an editable text field in blue, filled with
 * built-in tips. The constructor does all the work: it places the widgets, colours them through
 * their palettes and joins the tip lines into one text at the end.
 */
#include "HilfeRegeln.h"

#include "platform/Fonts.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// One entry for each line of the field; an empty string makes a blank line between paragraphs.
const char *const tipLines[] = {
    "Die codierten Zeichen werden ausgezählt und der Häufigkeit nach sortiert.",
    "Je nach zugeordneter Sprache wird das Codetextalfabet gefüllt.",
    "Bei kurzen Nachrichten wird die Zuordnung oft NICHT stimmen.",
    "Die endgültige Entschlüsselung erfordert nun einen intelligenten user.",
    "",
    "Du kannst im Länderalfabet die Reihenfolge ändern, neu zählen",
    "lassen und dann entschlüsseln.",
    "",
    "Die andere Möglichkeit: du änderst die Zuordnung von Klartext- und ",
    "Codetextalfabet, anschließend wird entschlüsselt.",
};

} // namespace

TRegelnBox::TRegelnBox(QWidget *parent)
    : InfoWindow("RegelnBox", QStringLiteral("Anleitung"), {574, 182}, parent)
{
    setFont(sansFont(11, false));

    Label1 = new QLabel(QStringLiteral("Hinweise zum Verfahren"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(181, 12, 219, 20);
    Label1->setFont(kidsFont(16));
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label1->setPalette(red);

    MemoTip = new QPlainTextEdit(this);
    MemoTip->setObjectName(QStringLiteral("MemoTip"));
    MemoTip->setGeometry(13, 46, 548, 115);
    MemoTip->setFont(sansFont(15));
    QPalette blue = MemoTip->palette();
    // An edit field draws its content in the Text role, whereas the label above uses WindowText.
    blue.setColor(QPalette::Text, QColor(0, 0, 255));
    MemoTip->setPalette(blue);
    MemoTip->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoTip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoTip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without this, Tab would type a tab character and the keyboard could not leave the field that
    // way.
    MemoTip->setTabChangesFocus(true);
    MemoTip->setAccessibleName(Label1->text());

    QStringList lines;
    // The tips are plain char strings with umlauts, so they are decoded as UTF-8 explicitly.
    for (const char *line : tipLines)
        lines << QString::fromUtf8(line);
    MemoTip->setPlainText(lines.join(QLatin1Char('\n')));
}

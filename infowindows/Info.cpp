/*
 * Builds the about box: a yellow bevelled panel of labels, three of which react to a click. The
 * constructor creates the labels and hands them their callbacks; each callback goes through
 * runCommand to one of the handlers at the end. The click handlers open the author window, the web
 * page or a mail through the same Dialogs object, and the mouse handlers restyle the two links
 * through styleLink.
 */
#include "Info.h"

#include "BevelPanel.h"
#include "platform/CommandGuard.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/HoverLabel.h"
#include "platform/Labels.h"

namespace {

// Both texts serve twice, as the label shown and as the core of the address opened, so a change
// here alters both.
const QString webText = QStringLiteral("glyphomat.example.org");
const QString mailText = QStringLiteral("zorbel@example.org");

// The about box's labels sit on the bevelled panel, left-aligned.
template <typename Label>
Label *addPanelLabel(QWidget *parent, const char *name, const QString &text, QRect geometry,
                     const QFont &font)
{
    Label *label = addLabel<Label>(parent, name, text, geometry, font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Lets the panel's yellow show behind the text.
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

void setTextColour(QLabel &label, const QColor &colour)
{
    // The palette is changed as a copy, so it has no effect until it is set on the label again.
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

// 14 points, underlined and coloured while the mouse is over a link;
// 10 points, bold and black otherwise. The label grows with its text from
// its top left corner, so the enlarged link is never cut off.
void styleLink(QLabel &label, bool hovered, const QColor &hoverColour)
{
    QFont font = label.font();
    font.setBold(true);
    font.setUnderline(hovered);
    font.setPointSize(hovered ? 14 : 10);
    label.setFont(font);
    setTextColour(label, hovered ? hoverColour : QColor(0, 0, 0));
    // Comes last because the size depends on the font just set.
    label.adjustSize();
}

HoverLabel *makeClickable(HoverLabel *label, const QString &accessibleName)
{
    label->setCursor(Qt::PointingHandCursor);
    // Lets the label take the focus by Tab as well as by click.
    label->setFocusPolicy(Qt::StrongFocus);
    label->setAccessibleName(accessibleName);
    return label;
}

} // namespace

QUrl TInfoBox::webAddress()
{
    return QUrl(QStringLiteral("https://") + webText + QLatin1Char('/'));
}

QUrl TInfoBox::mailAddress()
{
    // The mail starts with its subject already filled in.
    return QUrl(QStringLiteral("mailto:") + mailText + QStringLiteral("?subject=Probieren"));
}

TInfoBox::TInfoBox(Dialogs &dialogs, QWidget *parent)
    : InfoWindow("InfoBox", QStringLiteral("Über das Programm"), {402, 226}, parent),
      m_dialogs(dialogs)
{
    setFont(sansFont(10, false));

    Panel1 = new BevelPanel(QColor(255, 255, 0), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(16, 16, 369, 193);
    // The panel takes the focus when the box opens, so that Return or Space
    // opens no link by itself; Tab still reaches the links.
    Panel1->setFocusPolicy(Qt::StrongFocus);

    ProductName = addPanelLabel<QLabel>(Panel1, "ProductName", QStringLiteral("Glyphomat"),
                                   {56, 16, 269, 25}, kidsFont(20));
    // Must follow addPanelLabel, which sets left alignment on every label it makes.
    ProductName->setAlignment(Qt::AlignCenter);
    setTextColour(*ProductName, QColor(255, 0, 0));
    // The version macro has to be a string literal, since it is joined to the text before it at
    // compile time.
    Version = addPanelLabel<QLabel>(Panel1, "Version", QStringLiteral("Version " GLYPHOMAT_VERSION),
                               {152, 48, 76, 13}, sansFont(10));
    Copyright = addPanelLabel<HoverLabel>(Panel1, "Copyright", QStringLiteral("© 2004 Zorbel"),
                                     {144, 72, 88, 13}, sansFont(10));
    makeClickable(Copyright, QStringLiteral("Der Autor"));
    Hinweis = addPanelLabel<QLabel>(Panel1, "Hinweis",
                               QStringLiteral("Geschrieben 2004 für den Unterricht in "
                                              "klassischer Kryptologie."),
                               {40, 93, 297, 26}, sansFont(10));
    // The sentence may take two lines within the label's height of 26.
    Hinweis->setWordWrap(true);
    Hinweis->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setTextColour(*Hinweis, QColor(0, 0, 0));
    // This font lasts only until the mouse first enters; from then on styleLink switches between
    // its own two looks. The same holds for MailTo.
    Internet = addPanelLabel<HoverLabel>(Panel1, "Internet", webText, {96, 128, 178, 16},
                                    sansFont(13));
    makeClickable(Internet, QStringLiteral("Webseite öffnen"));
    MailTo = addPanelLabel<HoverLabel>(Panel1, "MailTo", mailText, {112, 160, 148, 16},
                                  sansFont(13));
    makeClickable(MailTo, QStringLiteral("E-Mail schreiben"));

    // Turns a member function into a callback that runs under runCommand. The handler is captured
    // by value because the callback is called long after this lambda has returned; the captured
    // box owns the panel and, through it, the labels.
    const auto guarded = [this](void (TInfoBox::*handler)()) {
        return [this, handler] { runCommand(m_dialogs, [this, handler] { (this->*handler)(); }); };
    };
    Copyright->onClick = guarded(&TInfoBox::CopyrightClick);
    Internet->onClick = guarded(&TInfoBox::InternetClick);
    Internet->onEnter = guarded(&TInfoBox::InternetMouseEnter);
    Internet->onLeave = guarded(&TInfoBox::InternetMouseLeave);
    MailTo->onClick = guarded(&TInfoBox::MailToClick);
    MailTo->onEnter = guarded(&TInfoBox::MailToMouseEnter);
    MailTo->onLeave = guarded(&TInfoBox::MailToMouseLeave);
}

void TInfoBox::CopyrightClick()
{
    // Without an author window set, the click does nothing.
    if (m_autor)
        m_dialogs.showModal(*m_autor);
}

void TInfoBox::InternetClick()
{
    m_dialogs.openUrl(webAddress());
}

void TInfoBox::MailToClick()
{
    m_dialogs.openUrl(mailAddress());
}

void TInfoBox::InternetMouseEnter()
{
    styleLink(*Internet, true, QColor(0, 255, 0));
}

void TInfoBox::InternetMouseLeave()
{
    // The empty colour is not used, since a link that is not hovered is drawn black.
    styleLink(*Internet, false, {});
}

void TInfoBox::MailToMouseEnter()
{
    styleLink(*MailTo, true, QColor(255, 0, 0));
}

void TInfoBox::MailToMouseLeave()
{
    styleLink(*MailTo, false, {});
}

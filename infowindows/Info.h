#pragma once

#include "InfoWindow.h"

#include <QUrl>

class BevelPanel;
class Dialogs;
class HoverLabel;
class QLabel;

// The about box. Its links go to the desktop through Dialogs::openUrl, never
// through a shell command line.
class TInfoBox : public InfoWindow
{
public:
    explicit TInfoBox(Dialogs &dialogs, QWidget *parent = nullptr);

    // The author window, shown by a click on the copyright notice.
    void setAuthorWindow(QDialog *autor) { m_autor = autor; }

    static QUrl webAddress();
    static QUrl mailAddress();

    BevelPanel *Panel1;
    QLabel *ProductName;
    QLabel *Version;
    HoverLabel *Copyright;
    QLabel *Hinweis;
    HoverLabel *Internet;
    HoverLabel *MailTo;

    void CopyrightClick();
    void InternetClick();
    void MailToClick();
    void InternetMouseEnter();
    void InternetMouseLeave();
    void MailToMouseEnter();
    void MailToMouseLeave();

private:
    Dialogs &m_dialogs;
    QDialog *m_autor = nullptr;
};

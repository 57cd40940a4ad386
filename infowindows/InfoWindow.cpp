/*
 * Configures a modal, fixed-size dialog once in the constructor and recentres it at each show
 * event, so a window the user moved comes back to the middle when reopened.
 */
#include "InfoWindow.h"

#include "platform/WindowLook.h"


InfoWindow::InfoWindow(const char *name, const QString &caption, QSize clientSize,
                       QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(clientSize);
    setModal(true);
    paintBackground(*this, 0, 128, 0);
}

void InfoWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

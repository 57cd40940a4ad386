#pragma once

#include <QDialog>

// The frame the three information windows share: a fixed client size, a
// close button only, the green background, centred on the screen.
class InfoWindow : public QDialog
{
public:
    InfoWindow(const char *name, const QString &caption, QSize clientSize, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;
};

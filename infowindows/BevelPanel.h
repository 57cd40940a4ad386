#pragma once

#include <QWidget>

// A coloured panel framed by a lowered outer and a raised inner bevel.
class BevelPanel : public QWidget
{
public:
    BevelPanel(const QColor &colour, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};

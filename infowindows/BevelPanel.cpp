/*
 * Fills a widget with one colour and draws two one-pixel bevels over its edge.
 */
#include "BevelPanel.h"

#include <QPainter>
#include <qdrawutil.h>

BevelPanel::BevelPanel(const QColor &colour, QWidget *parent)
    : QWidget(parent), m_colour(colour)
{
}

void BevelPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
    const QPalette &colours = palette();
    qDrawShadePanel(&painter, rect(), colours, true, 1);
    // Inset by one pixel to leave the outer bevel visible.
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), colours, false, 1);
}

#pragma once

#include <QLabel>

#include <functional>

// A label that reports clicks and the mouse entering and leaving it, for
// the links and the copyright notice of the about box.
class HoverLabel : public QLabel
{
public:
    using QLabel::QLabel;

    std::function<void()> onClick;
    std::function<void()> onEnter;
    std::function<void()> onLeave;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int gap = 8;

// The frame's size beyond the window's own (title bar, borders).
QSize frameExtra(const QWidget &window)
{
    const QSize extra = window.frameGeometry().size() - window.geometry().size();
    return extra.isValid() ? extra : QSize(0, 0);
}

} // namespace

BesidePlacement placeBeside(const QRect &room, const QRect &main, const QSize &outer)
{
    BesidePlacement placed{main.topLeft(), {}};
    const auto within = [&](QPoint at) {
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
        return at;
    };
    const int top = std::min(main.top(), room.bottom() + 1 - outer.height());
    if (main.right() + gap + outer.width() <= room.right() + 1) {
        placed.window = within({main.right() + gap + 1, top});
    } else if (main.left() - gap - outer.width() >= room.left()) {
        placed.window = within({main.left() - gap - outer.width(), top});
    } else if (main.bottom() + gap + outer.height() <= room.bottom() + 1) {
        placed.window = within({main.left(), main.bottom() + gap + 1});
    } else if (main.width() + gap + outer.width() <= room.width()) {
        // Room beside in all: the main window moves to the screen's left edge.
        placed.main.setX(room.left());
        placed.window = within({room.left() + main.width() + gap, top});
    } else {
        // Too small a screen: to the side with more room, over part of the main window.
        const bool right = room.right() - main.right() >= main.left() - room.left();
        placed.window = within({right ? room.right() + 1 - outer.width() : room.left(), top});
    }
    return placed;
}

void placeBeside(QWidget &window, QWidget &owner)
{
    const QScreen *screen = owner.screen() ? owner.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize extra = frameExtra(window);
    // Never larger than the screen.
    const QSize fits(
        std::max(window.minimumWidth(), std::min(window.width(), room.width() - extra.width())),
        std::max(window.minimumHeight(), std::min(window.height(), room.height() - extra.height())));
    if (fits != window.size())
        window.resize(fits);
    const QRect main = owner.frameGeometry();
    const BesidePlacement placed = placeBeside(room, main, window.size() + extra);
    if (placed.main != main.topLeft())
        owner.move(owner.pos() + (placed.main - main.topLeft()));
    window.move(placed.window);
}

void closeOnEscape(QWidget &window)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}

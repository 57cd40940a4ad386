/*
 * Finds a place for a window beside another, on the same screen. The placeBeside that takes
 * rectangles only calculates, on whole frames; the one that takes widgets measures them, adds
 * title bar and borders, calls the first and then moves the owner and the window. The choices are
 * tried in a fixed order, and the first that fits wins.
 */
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

// QRect::right() and bottom() name the last pixel inside, hence the many + 1. With a room from x 0
// to 1919 and a main window from 100 to 899, rightRoom is 1919 - 899 - 8 = 1012; a frame that wide
// starts at 908 and ends at 1919.
BesidePlacement placeBeside(const QRect &room, const QRect &main, const QSize &wanted,
                            const QSize &minimum, int keepTop)
{
    const QSize outer = wanted.boundedTo(room.size()).expandedTo(minimum);
    const auto within = [&](QPoint at, QSize size) {
        // std::clamp needs its upper bound no lower than its lower one; std::max sees to that for
        // a frame larger than the room, which then starts at the room's left or top edge.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
        return QRect(at, size);
    };
    BesidePlacement placed{main.topLeft(), {}};
    const int top = std::min(main.top(), room.bottom() + 1 - outer.height());
    const int rightRoom = room.right() - main.right() - gap;
    const int leftRoom = main.left() - room.left() - gap;
    if (outer.width() <= rightRoom)
        placed.window = within({main.right() + gap + 1, top}, outer);
    else if (outer.width() <= leftRoom)
        placed.window = within({main.left() - gap - outer.width(), top}, outer);
    else if (main.bottom() + gap + outer.height() <= room.bottom() + 1)
        placed.window = within({main.left(), main.bottom() + gap + 1}, outer);
    else if (main.width() + gap + outer.width() <= room.width()) {
        // Room beside in all: the main window moves to the screen's left edge.
        placed.main.setX(room.left());
        placed.window = within({room.left() + main.width() + gap, top}, outer);
    } else if (room.width() - main.width() - gap >= minimum.width()) {
        // Shrunk into the room beside the main window, moved to the left edge.
        placed.main.setX(room.left());
        const QSize narrow(room.width() - main.width() - gap, outer.height());
        placed.window = within({room.left() + main.width() + gap, top}, narrow);
    } else {
        // Too small a screen: over the main window below its rows and boxes,
        // as far as the window may shrink.
        const int below = main.top() + keepTop;
        // The minimum height wins over keepTop: with 150 pixels left below and a minimum of 200,
        // the frame is 200 high and within() lifts it by 50.
        const int height = std::max(minimum.height(), std::min(outer.height(), room.bottom() + 1 - below));
        placed.window = within({main.left(), below}, {outer.width(), height});
    }
    return placed;
}

void placeBeside(QWidget &window, QWidget &owner, const QWidget *keep)
{
    const int keepTop = keep ? owner.frameGeometry().height() - owner.height()
                                   + keep->mapTo(&owner, QPoint(0, keep->height())).y() + gap
                             : 0;
    const QScreen *screen = owner.screen() ? owner.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize extra = frameExtra(window);
    const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize()) + extra;
    const QRect main = owner.frameGeometry();
    const BesidePlacement placed =
        placeBeside(room, main, window.size() + extra, minimum, keepTop);
    if (placed.main != main.topLeft())
        owner.move(owner.pos() + (placed.main - main.topLeft()));
    // resize() takes the size without the frame, so what was added for the calculation comes off
    // again; move() takes the frame's corner as it is.
    window.resize(placed.window.size() - extra);
    window.move(placed.window.topLeft());
}

void closeOnEscape(QWidget &window)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}

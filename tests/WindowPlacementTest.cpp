// Where a window beside the main one goes, on small and large screens: wholly
// on the screen, and beside or below the main window where there is room.
#include "platform/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase
{
    const char *name;
    QRect room;    // the screen's free area
    QRect main;    // the main window's frame
    QSize outer;   // the other window's frame
    QSize minimum; // the smallest it may be
    bool covers;   // whether it may cover the main window below its rows (no room anywhere)
};

constexpr int rowsAndBoxes = 400; // of the main window, from its top

TEST(WindowPlacement, WhollyOnTheScreenAndBesideWhereThereIsRoom)
{
    const QRect centred1024(199, 30, 626, 640);
    const PlacementCase cases[] = {
        {"1024x700, word patterns (main moved left)", {0, 0, 1024, 700}, centred1024, {330, 450}, {200, 200}, false},
        {"1024x700, handbook (shrunk beside)", {0, 0, 1024, 700}, centred1024, {730, 510}, {300, 200}, false},
        {"1024x700, chart (below the rows)", {0, 0, 1024, 700}, centred1024, {870, 560}, {500, 240}, true},
        {"1920x1080, chart", {0, 0, 1920, 1080}, {647, 220, 626, 640}, {870, 560}, {500, 240}, false},
        {"2560x1440 at scale 2 (1280x720), word patterns", {0, 0, 1280, 720}, {327, 40, 626, 640}, {330, 450}, {200, 200}, false},
        {"2560x1440 at scale 2 (1280x720), chart", {0, 0, 1280, 720}, {327, 40, 626, 640}, {870, 560}, {500, 240}, true},
        {"2560x1440 at scale 1, handbook", {0, 0, 2560, 1440}, {967, 400, 626, 640}, {730, 510}, {300, 200}, false},
        {"tall screen, below", {0, 0, 800, 1400}, {87, 20, 626, 640}, {700, 500}, {300, 200}, false},
    };
    for (const PlacementCase &c : cases) {
        SCOPED_TRACE(c.name);
        const BesidePlacement placed = placeBeside(c.room, c.main, c.outer, c.minimum, rowsAndBoxes);
        const QRect &window = placed.window;
        const QRect main(placed.main, c.main.size());
        EXPECT_TRUE(c.room.contains(window)) << "off the screen";
        EXPECT_TRUE(c.room.contains(main)) << "the main window pushed off the screen";
        EXPECT_GE(window.width(), c.minimum.width());
        EXPECT_GE(window.height(), c.minimum.height());
        const QRect rows(main.topLeft(), QSize(main.width(), rowsAndBoxes));
        EXPECT_FALSE(window.intersects(rows)) << "over the main window's rows and boxes";
        if (!c.covers) {
            EXPECT_FALSE(window.intersects(main)) << "over the main window";
        }
    }
}

} // namespace

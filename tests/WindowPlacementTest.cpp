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
    bool covers;   // whether it may cover the main window (no room anywhere)
};

TEST(WindowPlacement, WhollyOnTheScreenAndBesideWhereThereIsRoom)
{
    const QRect centred1024(199, 30, 626, 640);
    const PlacementCase cases[] = {
        {"1024x700, word patterns (main moved left)", {0, 0, 1024, 700}, centred1024, {330, 450}, false},
        {"1024x700, chart", {0, 0, 1024, 700}, centred1024, {870, 560}, true},
        {"1024x700, handbook", {0, 0, 1024, 700}, centred1024, {730, 510}, true},
        {"1920x1080, chart", {0, 0, 1920, 1080}, {647, 220, 626, 640}, {870, 560}, false},
        {"2560x1440 at scale 2 (1280x720), word patterns", {0, 0, 1280, 720}, {327, 40, 626, 640}, {330, 450}, false},
        {"2560x1440 at scale 1, handbook", {0, 0, 2560, 1440}, {967, 400, 626, 640}, {730, 510}, false},
        {"tall screen, below", {0, 0, 800, 1400}, {87, 20, 626, 640}, {700, 500}, false},
    };
    for (const PlacementCase &c : cases) {
        SCOPED_TRACE(c.name);
        const BesidePlacement placed = placeBeside(c.room, c.main, c.outer);
        const QRect window(placed.window, c.outer);
        const QRect main(placed.main, c.main.size());
        EXPECT_TRUE(c.room.contains(window)) << "off the screen";
        EXPECT_TRUE(c.room.contains(main)) << "the main window pushed off the screen";
        if (!c.covers)
            EXPECT_FALSE(window.intersects(main)) << "over the main window";
    }
}

} // namespace

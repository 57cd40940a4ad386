// The windows beside the main one on the screens the program is run with
// (the offscreen platform's screen of 1024×700, and of 2560×1440 at a scale
// factor of 2): wholly on the screen, and clear of the main window's rows
// and boxes.
#include "WindowFixture.h"

#include "chartwindow/HaeufigkeitsDiagramm.h"
#include "infowindows/Handbuch.h"
#include "mainwindow/Wortmuster.h"

#include <QScreen>

namespace {

using SmallScreen = WindowFixture;

TEST_F(SmallScreen, EveryWindowOpensOnTheScreenAndClearOfTheRows)
{
    const QRect room = w().screen()->availableGeometry();
    ui().CodeBox->setPlainText(codedGermanOpening());
    ui().Zaehlen->trigger();
    const auto check = [&](QWidget &window, const char *name) {
        SCOPED_TRACE(name);
        QApplication::processEvents();
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(room.contains(frame)) << "off the screen: " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " main " << w().frameGeometry().x() << "," << w().frameGeometry().y() << " " << w().frameGeometry().width() << "x" << w().frameGeometry().height();
        EXPECT_TRUE(room.contains(w().frameGeometry())) << "the main window off the screen";
        const QRect rows(w().frameGeometry().topLeft(),
                         QPoint(w().frameGeometry().right(),
                                ui().CTA->mapToGlobal(QPoint(0, ui().CTA->height())).y()));
        EXPECT_FALSE(frame.intersects(rows)) << "over the rows and boxes";
        window.close();
    };
    ui().Wortmuster->trigger();
    check(*w().wortmuster(), "Wortmuster");
    ui().Diagramm->trigger();
    check(*w().diagramm(), "Häufigkeitsdiagramm");
    ui().Handbuch->trigger();
    check(*w().handbuch(), "Handbuch");
}

} // namespace

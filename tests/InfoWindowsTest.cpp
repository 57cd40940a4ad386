/*
 * Checks the looks, texts and links of the instructions, about and author windows. What happens
 * inside a modal window is driven by dialogs.whileModal, a hook that must be set before the menu
 * action is triggered, because it runs while the window is up. The fixture's dialogs object
 * records opened addresses and modal windows in order, and the tests read those lists after the
 * action has returned.
 */
#include "WindowFixture.h"

#include "infowindows/BevelPanel.h"
#include "platform/HoverLabel.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTest>

namespace {

using InfoWindows = WindowFixture;

TEST_F(InfoWindows, CreatedHiddenWithTheirCaptionsAndSizes)
{
    const std::tuple<QDialog *, QString, QSize> windowsAndLooks[] = {
        {&windows->RegelnBox, QStringLiteral("Anleitung"), {574, 182}},
        {&windows->InfoBox, QStringLiteral("Über das Programm"), {402, 226}},
        {&windows->Autor, QStringLiteral("Der Autor"), {186, 189}},
    };
    for (const auto &[window, caption, size] : windowsAndLooks) {
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), caption);
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        EXPECT_EQ(window->minimumSize(), size);
        EXPECT_EQ(window->maximumSize(), size);
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0, 128, 0));
        EXPECT_FALSE(window->windowIcon().isNull());
    }
}

TEST_F(InfoWindows, MemoTipHoldsTheTenLinesAndKeepsWhatIsTyped)
{
    QStringList seen;
    // Runs once per opening. It notes the text before typing, so the first entry is the original
    // text and the second must show the note typed during the first opening.
    dialogs.whileModal = [&](QDialog &) {
        seen << windows->RegelnBox.MemoTip->toPlainText();
        QTest::keyClicks(windows->RegelnBox.MemoTip, QStringLiteral(" Notiz"));
    };
    ui().Tips->trigger();
    ui().Tips->trigger();

    // value(0) gives an empty string if the hook never ran; split() then yields one line and the
    // count below fails cleanly.
    const QStringList lines = seen.value(0).split('\n');
    // Must stop the test on a wrong count, because the lines are read by index up to 9.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("Die codierten Zeichen werden ausgezählt und der "
                                       "Häufigkeit nach sortiert."));
    EXPECT_TRUE(lines[4].isEmpty());
    EXPECT_TRUE(lines[7].isEmpty());
    // The space at the end belongs to the text: the sentence runs on in the next line.
    EXPECT_EQ(lines[8], QStringLiteral("Die andere Möglichkeit: du änderst die Zuordnung von "
                                       "Klartext- und "));
    EXPECT_EQ(lines[9], QStringLiteral("Codetextalfabet, anschließend wird entschlüsselt."));
    EXPECT_TRUE(seen.value(1).contains(QStringLiteral("Notiz")));
    EXPECT_FALSE(windows->RegelnBox.MemoTip->isReadOnly());
}

TEST_F(InfoWindows, AboutBoxContent)
{
    TInfoBox &box = windows->InfoBox;
    EXPECT_EQ(box.ProductName->text(), QStringLiteral("Glyphomat"));
    EXPECT_EQ(box.Version->text(), QStringLiteral("Version 3.2.4"));
    EXPECT_EQ(box.ProductName->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    for (QLabel *link : {static_cast<QLabel *>(box.Copyright), static_cast<QLabel *>(box.Internet),
                         static_cast<QLabel *>(box.MailTo)})
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    // grab() draws the panel into an image without the window having to be visible.
    EXPECT_EQ(box.Panel1->grab().toImage().pixelColor(100, 5), QColor(255, 255, 0));
}

TEST_F(InfoWindows, HoverSetsTheLinkFonts)
{
    TInfoBox &box = windows->InfoBox;
    struct Case
    {
        HoverLabel *link;
        QColor hover;
    };
    for (const Case &c : {Case{box.Internet, QColor(0, 255, 0)}, Case{box.MailTo, QColor(255, 0, 0)}}) {
        // Calls the handler directly, so the result does not depend on where the mouse pointer is.
        c.link->onEnter();
        EXPECT_EQ(c.link->font().pointSize(), 14);
        EXPECT_TRUE(c.link->font().underline());
        EXPECT_TRUE(c.link->font().bold());
        EXPECT_EQ(c.link->palette().color(QPalette::WindowText), c.hover);
        // The larger font needs more room, so the label must have grown with it.
        EXPECT_GE(c.link->width(), QFontMetrics(c.link->font()).horizontalAdvance(c.link->text()))
            << "the enlarged link is cut off";
        // Leaving must take back size, underline and colour, while bold stays on in both states.
        c.link->onLeave();
        EXPECT_EQ(c.link->font().pointSize(), 10);
        EXPECT_FALSE(c.link->font().underline());
        EXPECT_TRUE(c.link->font().bold());
        EXPECT_EQ(c.link->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    }
}

TEST_F(InfoWindows, LinksGoToTheDesktopAndCopyrightShowsTheAuthor)
{
    TInfoBox &box = windows->InfoBox;
    dialogs.whileModal = [&](QDialog &window) {
        if (&window != &box)
            return;
        QTest::mouseClick(box.Internet, Qt::LeftButton);
        QTest::mouseClick(box.MailTo, Qt::LeftButton);
        QTest::mouseClick(box.Copyright, Qt::LeftButton);
        EXPECT_TRUE(box.isVisible()); // the about box is still up under the author window
    };
    ui().Info->trigger();

    ASSERT_EQ(dialogs.openedUrls.size(), 2u);
    EXPECT_EQ(dialogs.openedUrls[0].scheme(), QStringLiteral("https"));
    EXPECT_TRUE(dialogs.openedUrls[0].host().endsWith(QStringLiteral("example.org")));
    // In a mailto address the recipient is the path and the subject is the query, so they are
    // checked separately.
    EXPECT_EQ(dialogs.openedUrls[1].scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(dialogs.openedUrls[1].path().endsWith(QStringLiteral("@example.org")));
    EXPECT_EQ(dialogs.openedUrls[1].query(), QStringLiteral("subject=Probieren"));
    // The about box comes first, as the author window is opened out of it.
    EXPECT_EQ(dialogs.modalWindows, (std::vector<QString>{"InfoBox", "Autor"}));
}

TEST_F(InfoWindows, AboutBoxSaysWhenAndOpensWithNoLinkFocused)
{
    TInfoBox &box = windows->InfoBox;
    EXPECT_TRUE(box.Hinweis->text().contains(QStringLiteral("2004")));
    QWidget *focused = nullptr;
    // A failed ASSERT in here leaves only the lambda. focused then stays null, and the comparison
    // with Panel1 after the trigger fails as well.
    dialogs.whileModal = [&](QDialog &window) {
        if (&window != &box)
            return;
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        focused = QApplication::focusWidget();
        // Return and Space would set off a focused link. Sent to whatever has the focus on
        // opening, they must open neither an address nor the author window.
        QTest::keyClick(focused, Qt::Key_Return);
        QTest::keyClick(focused, Qt::Key_Space);
    };
    ui().Info->trigger();
    EXPECT_EQ(focused, box.Panel1);
    EXPECT_TRUE(dialogs.openedUrls.empty());
    EXPECT_EQ(dialogs.modalWindows, std::vector<QString>{"InfoBox"});
}

TEST_F(InfoWindows, AuthorPictureIsOurs)
{
    const QImage picture(QStringLiteral(":/glyphomat/zorbel.bmp"));
    EXPECT_EQ(picture.size(), QSize(150, 156));
    EXPECT_EQ(picture.depth(), 32); // Qt widens 24-bit bitmaps on load; the file check is below
    QFile file(QStringLiteral(":/glyphomat/zorbel.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The 14 bytes of the file header are followed by the info header, which holds the bits per
    // pixel at bytes 28 and 29. Thirty bytes are therefore enough, and as the low byte comes
    // first, byte 28 alone gives 24.
    const QByteArray header = file.read(30);
    EXPECT_EQ(header.left(2), QByteArray("BM"));
    EXPECT_EQ(static_cast<unsigned char>(header[28]), 24u); // bits per pixel
    EXPECT_EQ(windows->Autor.ZorbelBild->size(), picture.size()); // shown whole, unscaled
    EXPECT_FALSE(windows->Autor.ZorbelBild->toolTip().isEmpty());
}

} // namespace

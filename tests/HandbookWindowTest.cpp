// Hilfe → Handbuch: a page a task, searchable, with the row's looks as a
// picture; Esc closes it and the windows beside the main one.
#include "WindowFixture.h"

#include "chartwindow/HaeufigkeitsDiagramm.h"
#include "infowindows/Handbuch.h"
#include "mainwindow/Wortmuster.h"

#include <QListWidget>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

using Handbook = WindowFixture;

// The search hides rows instead of removing them, so count() alone would still include pages that
// do not match.
QStringList shownTitles(const THandbuch &book)
{
    QStringList titles;
    for (int row = 0; row < book.Inhalt->count(); ++row) {
        if (!book.Inhalt->item(row)->isHidden())
            titles << book.Inhalt->item(row)->text();
    }
    return titles;
}

TEST_F(Handbook, F1OpensAPageForEveryTask)
{
    // The key press reaches the handbook action as a shortcut, which Qt only triggers for the
    // active window.
    activateMainWindow();
    QTest::keyClick(&w(), Qt::Key_F1);
    THandbuch *book = w().handbuch();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->isVisible());
    EXPECT_EQ(shownTitles(*book),
              (QStringList{"Von Hand entschlüsseln", "Verschlüsseln", "Automatisch lösen",
                           "Tipps und Wortmuster", "Die Farben der Zellen",
                           "Arbeitsblatt und Lösungsblatt", "Sitzungen", "Tasten", "Sprachen"}));
    // Every menu text it names is the window's own.
    book->showPage(QStringLiteral("Tasten"));
    EXPECT_TRUE(book->Seite->toPlainText().contains(QStringLiteral("Strg+L")));

    // The colours page shows the row as the row draws itself.
    book->showPage(QStringLiteral("Die Farben der Zellen"));
    // The picture is taken from the page's document under the name the page uses for it, so the
    // page must be shown first.
    const QVariant picture =
        book->Seite->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("bild:farben")));
    ASSERT_TRUE(picture.isValid());
    const QImage image = picture.value<QImage>();
    EXPECT_GT(image.width(), 200);
    // Looks for a single orange pixel and stops both loops at the first one.
    bool orange = false;
    for (int y = 0; y < image.height() && !orange; ++y)
        for (int x = 0; x < image.width() && !orange; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The bounds leave room for shades and smoothed edges. A colour such as (200, 80, 0)
            // passes, while pure red has too little green and yellow too much.
            orange = c.red() > 150 && c.green() > 40 && c.green() < 120 && c.blue() < 60;
        }
    EXPECT_TRUE(orange) << "the unsure cells are orange in the picture";
}

TEST_F(Handbook, TheSearchKeepsThePagesThatHoldTheWord)
{
    ui().Handbuch->trigger();
    THandbuch &book = *w().handbuch();
    // No button or Return follows, so changing the text alone must filter the list.
    book.Suche->setText(QStringLiteral("lösungsblatt"));
    EXPECT_EQ(shownTitles(book), (QStringList{"Arbeitsblatt und Lösungsblatt"}));
    EXPECT_TRUE(book.Seite->textCursor().hasSelection()) << "the word found is selected";
    book.Suche->setText(QStringLiteral("gibtesnicht"));
    EXPECT_TRUE(shownTitles(book).isEmpty());
    book.Suche->clear();
    // An empty search brings back all nine pages, including those the last search had hidden.
    EXPECT_EQ(shownTitles(book).size(), 9);
}

// Esc closes the handbook, the word patterns and the chart.
TEST_F(Handbook, EscClosesTheWindowsBesideTheMainOne)
{
    // All three windows are open before the first Esc, and each is then closed in turn.
    ui().Handbuch->trigger();
    ui().Wortmuster->trigger();
    ui().Diagramm->trigger();
    // The three pointers have different types, and the list in the loop needs a common one.
    for (QWidget *window : {static_cast<QWidget *>(w().handbuch()), static_cast<QWidget *>(w().wortmuster()),
                            static_cast<QWidget *>(w().diagramm())}) {
        window->activateWindow();
        // Activation is asynchronous. Without the wait, the key could be sent before the window is
        // ready for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
}

} // namespace

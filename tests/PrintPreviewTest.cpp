#include "platform/QtDialogs.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// On a narrow screen the tool bar's overflow hides its last actions, and
// the print action was the last: it comes first.
TEST(PrintPreview, ThePrintActionComesFirst)
{
    QPrinter printer;
    QPrintPreviewDialog preview(&printer);
    auto *bar = preview.findChild<QToolBar *>();
    ASSERT_NE(bar, nullptr);
    QAction *print = nullptr;
    for (QAction *action : bar->actions()) {
        if (!action->isSeparator())
            print = action;
    }
    ASSERT_NE(print, nullptr);
    fitPreviewToWidth(preview);
    EXPECT_EQ(bar->actions().front(), print);
    EXPECT_EQ(bar->actions().count(print), 1);
}

TEST(PrintPreview, OpensFittingThePageWidth)
{
    QPrinter printer;
    QPrintPreviewDialog preview(&printer);
    fitPreviewToWidth(preview);
    const auto *pages = preview.findChild<QPrintPreviewWidget *>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->zoomMode(), QPrintPreviewWidget::FitToWidth);
}

// The printer's own output into a named pipe would block until a reader
// came: it is refused before anything opens it.
TEST(PrintPreview, APipeAsOutputIsRefusedUnopened)
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("druck"));
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    for (const QPrinter::OutputFormat format : {QPrinter::NativeFormat, QPrinter::PdfFormat}) {
        QPrinter printer;
        printer.setOutputFormat(format);
        printer.setOutputFileName(pipe);
        PrintOutcome outcome;
        bool painted = false;
        drawPrintout(printer, [&](QPagedPaintDevice &) { painted = true; }, outcome);
        EXPECT_EQ(outcome.kind, PrintOutcome::Kind::NotAFile);
        EXPECT_EQ(outcome.fileName, pipe);
        EXPECT_FALSE(painted);
    }
}

} // namespace

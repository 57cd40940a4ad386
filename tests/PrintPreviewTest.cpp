#include "platform/QtDialogs.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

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

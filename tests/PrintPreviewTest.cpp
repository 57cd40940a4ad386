#include "platform/QtDialogs.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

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

} // namespace

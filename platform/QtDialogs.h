#pragma once

#include "Dialogs.h"

class QPrintPreviewDialog;
class QPrinter;

// The preview opens showing a whole page's width, as a sheet is read, and
// with its print action first in its tool bar, where a narrow screen does not
// hide it behind the bar's overflow; the dialog fits the screen.
void fitPreviewToWidth(QPrintPreviewDialog &preview);
// What the preview does when the user prints: the pages drawn on the
// printer, or, for a PDF file, into the outcome; an output file that exists
// and is no regular file is refused without being opened.
void drawPrintout(QPrinter &target, const std::function<void(QPagedPaintDevice &)> &paint,
                  PrintOutcome &outcome);

class QtDialogs : public Dialogs
{
public:
    MessageAnswer messageBox(const QString &text, MessageKind kind,
                             MessageButtons buttons) override;
    std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                    const QString &defaultText) override;
    std::optional<QString> inputBoxWithChoice(const QString &caption, const QString &prompt,
                                              const QString &defaultText, const QString &choice,
                                              bool &checked) override;
    std::optional<QString> openFileName(const FileDialogSettings &settings) override;
    std::optional<QString> saveFileName(const FileDialogSettings &settings) override;
    void errorBox(const QString &message) override;
    void showModal(QDialog &window) override;
    PrintOutcome printWithPreview(
        const std::function<void(QPagedPaintDevice &)> &paint) override;
    void openUrl(const QUrl &url) override;
    std::unique_ptr<Progress> progress(const QString &label) override;
};
